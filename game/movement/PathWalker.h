#pragma once
// Walks a townsperson round a loop of waypoints on the ground: `speed` metres a second
// along the way it faces (taken level), turning towards the current waypoint at most
// `turnSpeed` degrees a second, and standing its feet on whatever ground lies below
// (a ray from `climb` above the feet down to `drop` below them, on `groundLayers`).
// It turns the character about its own up axis only, so a lean that HumanoidController
// gives it stays. The object's position is at the feet. The character's Animator (the
// one given, else the first below it) gets the walking speed in `speedParameter`.
//
//   { "type": "PathWalker", "speed": 1.2, "waypoints": ["Park/Walk/A", "Park/Walk/B"] }
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

class PathWalker : public eng::Component {
public:
    float speed = 1.2f;    // metres per second
    float turnSpeed = 120; // degrees per second, at most
    float reachDistance = 0.8f;
    bool loop = true;
    std::vector<eng::Handle<eng::SceneObject>> waypoints;
    float climb = 1;   // how far above the feet the ground ray starts
    float drop = 1.5f; // how far below the feet it still finds ground
    eng::LayerMask groundLayers = eng::LayerMask::defaultRaycast();
    eng::Handle<eng::Animator> animator;
    std::string speedParameter = "Speed";

    // Run-time state (shown in the dump).
    int waypoint = 0;
    bool walking = false;

    static void reflect(eng::Reflect<PathWalker>& r) {
        r.field("speed", &PathWalker::speed)
            .field("turnSpeed", &PathWalker::turnSpeed)
            .field("reachDistance", &PathWalker::reachDistance)
            .field("loop", &PathWalker::loop)
            .field("waypoints", &PathWalker::waypoints)
            .field("climb", &PathWalker::climb)
            .field("drop", &PathWalker::drop)
            .field("groundLayers", &PathWalker::groundLayers)
            .field("animator", &PathWalker::animator)
            .field("speedParameter", &PathWalker::speedParameter)
            .field("waypoint", &PathWalker::waypoint)
            .field("walking", &PathWalker::walking);
    }

    void start() override;
    void fixedUpdate() override;
    void update() override;
};

} // namespace game
