#pragma once
// Leans a character with the ground under it: every fixed step its up axis turns a
// little (the fixed step's length in seconds of the way: 2% per 0.02 s step) towards
// the averaged normal of the surfaces round its feet, found with the spider's ring
// probe, keeping the way it faces (its forward laid onto the surface), so it pitches
// going over a hump and rolls on a side slope, and stands upright again on the flat
// whichever way it has turned meanwhile. It does not move or steer the character;
// whatever drives it (PathWalker) does, and any turn that driver made since the last
// step is kept, since each step blends from the rotation the character has now.
//
// The probe starts half a metre above the object's position and reaches half a metre
// below it, so the component sits on an object whose position is at the feet. With
// the defaults it casts 16 spheres a step, on the default raycast layers.
#include "engine/core/Registry.h"

namespace game {

class HumanoidController : public eng::Component {
public:
    int raysNb = 8;
    float raysEccentricity = 0.2f;
    float outerRaysOffset = 2;  // hundredths of a unit
    float innerRaysOffset = 25; // hundredths of a unit

    // Run-time state (shown in the dump).
    eng::Vec3 upward{0, 1, 0};
    eng::Quat lastRot{1, 0, 0, 0};

    static void reflect(eng::Reflect<HumanoidController>& r) {
        r.field("raysNb", &HumanoidController::raysNb)
            .field("raysEccentricity", &HumanoidController::raysEccentricity)
            .field("outerRaysOffset", &HumanoidController::outerRaysOffset)
            .field("innerRaysOffset", &HumanoidController::innerRaysOffset)
            .field("upward", &HumanoidController::upward)
            .field("lastRot", &HumanoidController::lastRot);
    }

    void start() override;
    void fixedUpdate() override;
};

} // namespace game
