#pragma once
// Carries a spider's root: every fixed step it moves the root `speed` metres per
// second along its heading, which starts as the root's forward axis and is laid back
// onto the surface the spider stands on (the plane square to the root's up axis) each
// step, so a spider walking into a wall heads up it as SpiderController tilts it. It
// turns about the root's up axis, at most `turnSpeed` degrees a second: towards the
// current waypoint when there are waypoints (the next one once it is within
// `reachDistance`; after the last, when `loop`, back to waypoint `loopFrom`, so a
// spider can climb to a roof once and then walk round on it), plus a gentle wander of up to
// `wander` degrees a second that drifts to a new seeded value every few seconds.
//
// Put it before SpiderController on the root: components on one object take their
// fixed steps in order, so the controller measures this step's motion.
#include <cstdint>
#include <vector>

#include "engine/core/Registry.h"

namespace game {

class SpiderMover : public eng::Component {
public:
    float speed = 0.75f;  // metres per second
    float turnSpeed = 60; // degrees per second, at most
    float wander = 0;     // degrees per second of seeded meandering
    float reachDistance = 0.6f;
    bool loop = true;
    int loopFrom = 0;
    std::vector<eng::Handle<eng::SceneObject>> waypoints;

    // Run-time state (shown in the dump).
    eng::Vec3 heading{0, 0, 1};
    int waypoint = 0;

    static void reflect(eng::Reflect<SpiderMover>& r) {
        r.field("speed", &SpiderMover::speed)
            .field("turnSpeed", &SpiderMover::turnSpeed)
            .field("wander", &SpiderMover::wander)
            .field("reachDistance", &SpiderMover::reachDistance)
            .field("loop", &SpiderMover::loop)
            .field("loopFrom", &SpiderMover::loopFrom)
            .field("waypoints", &SpiderMover::waypoints)
            .field("heading", &SpiderMover::heading)
            .field("waypoint", &SpiderMover::waypoint);
    }

    void start() override;
    void fixedUpdate() override;

private:
    float nextUnit(); // [-1, 1], from this mover's own seeded sequence

    uint64_t rng_ = 0;
    float wanderNow_ = 0, wanderGoal_ = 0, wanderLeft_ = 0;
};

// The waypoint to head for from `from`: the one at `index`, or (moving `index` on) the
// next one not yet within `reach` of it, skipping gone ones, at most once round, and
// after the last back to `loopFrom` (out of range: the first) when `loop`. Null when
// there is none left. With `level`, only the horizontal distance counts.
eng::SceneObject* nextWaypoint(const std::vector<eng::Handle<eng::SceneObject>>& waypoints, int& index, bool loop,
                               const eng::Vec3& from, float reach, bool level = false, int loopFrom = 0);

// The signed angle in radians that turns `from` onto `to` about unit `axis`, both
// taken across the axis first; 0 when either has no part across it.
float angleAbout(const eng::Vec3& from, const eng::Vec3& to, const eng::Vec3& axis);

} // namespace game
