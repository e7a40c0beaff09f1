/*
 * Works out a pull from plain values. pullStep keeps nothing between calls, while PullProgress
 * remembers the best distance across frames and needs a reset before each new pull.
 */
#include "game/movement/RopePull.h"

#include <algorithm>
#include <cmath>

namespace game::rope {

eng::Vec2 screenCentre(const eng::Vec2& screenPixels) {
    const int w = static_cast<int>(screenPixels.x), h = static_cast<int>(screenPixels.y);
    return eng::Vec2(static_cast<float>(w / 2), static_cast<float>(h / 2));
}

eng::Vec3 keptVelocity(const eng::Vec3& v) {
    const float len = glm::length(v);
    return len > 0.00001f ? v / len * len : eng::Vec3(0);
}

PullStep pullStep(const eng::Vec3& from, const eng::Vec3& target, float speed, float dt, float stoppingDistance) {
    PullStep s;
    s.position = from;
    const eng::Vec3 to = target - from;
    const float distance = glm::length(to);
    // Written as a negation so that a NaN distance also ends the pull.
    if (!(distance > stoppingDistance)) {
        s.arrived = true;
        return s;
    }
    if (distance <= 0.00001f) return s;
    // At speed 20 and dt 0.1 the step would be 2; with 1.5 left it is cut to 1.5.
    const float step = std::clamp(speed * dt, 0.0f, distance);
    s.position = from + to / distance * step;
    return s;
}

void PullProgress::reset() {
    started_ = false;
    best_ = 0;
    since_ = 0;
}

bool PullProgress::stuck(float distanceLeft, float dt) {
    // Small gains add up: from 5, 4.994 is no progress, but 4.988 is and restarts the clock.
    if (!started_ || distanceLeft < best_ - kMinProgress) {
        started_ = true;
        best_ = distanceLeft;
        since_ = 0;
        return false;
    }
    if (dt > 0) since_ += dt;
    return since_ >= kStuckSeconds;
}

} // namespace game::rope
