#pragma once
// The arithmetic of the rope pull, as plain functions so each rule can be checked on
// its own: where the aim ray leaves the screen, one frame's step toward the struck
// point, when a pull has arrived or is stuck against something, and the velocity the
// pull gives back when it ends.
#include "engine/core/Math.h"

namespace game::rope {

// The screen point the cross-hair marks: the integer halves of the screen's size in
// pixels (a screen 1081 pixels wide aims through column 540).
eng::Vec2 screenCentre(const eng::Vec2& screenPixels);

// A velocity as the pull keeps it to give back: its direction times its length, so
// anything shorter than 0.00001 is no velocity at all.
eng::Vec3 keptVelocity(const eng::Vec3& v);

struct PullStep {
    eng::Vec3 position{0, 0, 0}; // where the player is after this frame
    bool arrived = false;        // within the stopping distance: the pull ends
};

// One frame of the pull from `from` toward `target` at `speed` for `dt` seconds. Within
// `stoppingDistance` the pull has arrived and the player stays put. Otherwise it moves
// straight at the target, never farther than the target itself, so a long frame lands
// on the target instead of jumping past it.
PullStep pullStep(const eng::Vec3& from, const eng::Vec3& target, float speed, float dt, float stoppingDistance);

// Whether a pull still gets closer. Each frame it hears the distance left; once that
// has not shrunk by `kMinProgress` for `kStuckSeconds` of pulling, something stands in
// the way (a roof under the feet, a wall) and the pull is stuck. Frames that take no
// time (a paused game) count for nothing.
class PullProgress {
public:
    static constexpr float kMinProgress = 0.01f; // m
    static constexpr float kStuckSeconds = 0.15f;

    void reset();
    // True once the pull is stuck.
    bool stuck(float distanceLeft, float dt);

private:
    bool started_ = false;
    float best_ = 0;  // the least distance left that counted as progress
    float since_ = 0; // seconds of pulling since then
};

} // namespace game::rope
