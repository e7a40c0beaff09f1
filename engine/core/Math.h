#pragma once
// World space is left-handed and Y-up: X right, Y up, Z forward; right = cross(up, forward).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// The usual component formula; with these axes cross(up, forward) = right.
inline Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

// The rotation that turns +Z to `forward` with +Y as close to `up` as possible.
// Undefined inputs (zero forward, forward parallel to up) keep `current`.
Quat lookRotation(const Vec3& forward, const Vec3& up, const Quat& current = Quat(1, 0, 0, 0));

// Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
Quat eulerDegrees(const Vec3& degrees);
Vec3 toEulerDegrees(const Quat& q);

} // namespace eng
