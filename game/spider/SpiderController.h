#pragma once
// Keeps a spider on whatever surface lies under it (floor, wall or ceiling) and turns
// it to face the way it moves, its up axis along the surface's normal. It sits on the
// spider's root and does not move it: something else carries the root (SpiderMover),
// and every fixed step this measures how far the root went, probes around it with the
// ring of thin sphere casts, pulls it a share of the way onto the averaged surface
// point and turns it the same share towards the new facing.
//
// Velocities are displacements per fixed step. `smoothness` s gives each new value
// 1/(s+1) of the step (a negative one counts as 0). The first step measures from where
// the root stood when the spider started, and a spider that has not moved yet (or
// whose facing has no direction off its up axis) keeps the rotation it has.
//
// With the defaults each step casts 24 spheres: 8 for the orientation probe (4
// directions, origins shifted 0.3 either way) and 16 for the position probe.
#include <vector>

#include "engine/core/Registry.h"
#include "game/spider/SurfaceProbe.h"

namespace game {

class SpiderController : public eng::Component {
public:
    float smoothness = 5;
    int raysNb = 8;
    float raysEccentricity = 0.2f;
    float outerRaysOffset = 2;  // hundredths of a unit
    float innerRaysOffset = 25; // hundredths of a unit

    // Run-time state (shown in the dump).
    eng::Vec3 velocity{0};
    eng::Vec3 lastVelocity{0};
    eng::Vec3 lastPosition{0};
    eng::Vec3 forward{0, 0, 1};
    eng::Vec3 upward{0, 1, 0};
    eng::Quat lastRot{1, 0, 0, 0};
    std::vector<eng::Vec3> pn{eng::Vec3(0), eng::Vec3(0, 1, 0)}; // last orientation probe: point, normal

    static void reflect(eng::Reflect<SpiderController>& r) {
        r.field("smoothness", &SpiderController::smoothness)
            .field("raysNb", &SpiderController::raysNb)
            .field("raysEccentricity", &SpiderController::raysEccentricity)
            .field("outerRaysOffset", &SpiderController::outerRaysOffset)
            .field("innerRaysOffset", &SpiderController::innerRaysOffset)
            .field("velocity", &SpiderController::velocity)
            .field("lastVelocity", &SpiderController::lastVelocity)
            .field("lastPosition", &SpiderController::lastPosition)
            .field("forward", &SpiderController::forward)
            .field("upward", &SpiderController::upward)
            .field("lastRot", &SpiderController::lastRot)
            .field("pn", &SpiderController::pn);
    }

    void start() override;
    void fixedUpdate() override;
};

// The share of the way a smoothed value moves per step: 1/(s+1), a negative s
// counting as 0.
float smoothingShare(float smoothness);

} // namespace game
