/*
 * Turns a facing towards a direction by a capped angle: it measures the angle to the target
 * rotation and slerps only the allowed fraction.
 */
#include "engine/nav/Steering.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat turnTowards(const Quat& from, const Vec3& direction, float maxDegrees) {
    Vec3 flat(direction.x, 0, direction.z);
    if (glm::length(flat) < 1e-5f || !(maxDegrees > 0)) return from;
    Quat to = lookRotation(flat, kUp, from);
    // q and -q are the same rotation, so the absolute value picks the shorter angle; the clamp
    // keeps rounding above 1 out of acos.
    float d = std::clamp(std::fabs(glm::dot(from, to)), 0.0f, 1.0f);
    float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

} // namespace eng
