#include "engine/physics/Geometry.h"

#include <algorithm>

namespace eng {

float boxSignedDistance(const Vec3& half, const Vec3& p) {
    Vec3 q = glm::abs(p) - half;
    float outside = glm::length(glm::max(q, Vec3(0)));
    float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.f);
    return outside + inside;
}

float sphereSignedDistance(float radius, const Vec3& p) { return glm::length(p) - radius; }

float capsuleSignedDistance(float radius, float halfSegment, int axis, const Vec3& p) {
    if (axis < 0 || axis > 2) axis = 1;
    Vec3 onSegment(0);
    onSegment[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    return glm::length(p - onSegment) - radius;
}

float capsuleHalfSegment(float radius, float height) { return std::max(0.f, height * 0.5f - radius); }

} // namespace eng
