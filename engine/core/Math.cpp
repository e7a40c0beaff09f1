#include "engine/core/Math.h"

#include <cmath>

namespace eng {

Quat lookRotation(const Vec3& forward, const Vec3& up, const Quat& current) {
    float len = glm::length(forward);
    if (!(len > 1e-6f)) return current;
    Vec3 f = forward / len;
    Vec3 r = cross(up, f);
    float rl = glm::length(r);
    if (!(rl > 1e-6f)) return current;
    r /= rl;
    Vec3 u = cross(f, r);
    // Columns are where the local axes land: X -> r, Y -> u, Z -> f.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat eulerDegrees(const Vec3& d) {
    Vec3 r = glm::radians(d);
    Quat qy = glm::angleAxis(r.y, kUp);
    Quat qx = glm::angleAxis(r.x, kRight);
    Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row].
    float sx = -m[2][1];
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.f;
        if (deg[i] >= 360.f) deg[i] -= 360.f;
    }
    return deg;
}

} // namespace eng
