#include "game/movement/ClimbMath.h"

#include <algorithm>
#include <cmath>

namespace game::climb {

using eng::Quat;
using eng::Vec2;
using eng::Vec3;

Vec2 squareToCircle(float x, float y) {
    float s = x * x + y * y;
    if (s < 1) return Vec2(x, y);
    float len = std::sqrt(s);
    if (len > 0.00001f) return Vec2(x / len, y / len);
    return Vec2(0, 0);
}

bool facesSurface(const Vec3& forward, const Vec3& normal) {
    // The tolerance is far below a hundredth of a degree; it only keeps rounding in the
    // physics normal from refusing a wall at exactly the limit.
    return -glm::dot(forward, normal) >= 0.5f - 1e-5f;
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (!(lf > 1e-9f) || !(lt > 1e-9f)) return Quat(1, 0, 0, 0);
    Vec3 f = from / lf, t = to / lt;
    float d = glm::dot(f, t);
    if (d >= 1 - 1e-6f) return Quat(1, 0, 0, 0);
    if (d <= -1 + 1e-6f) {
        Vec3 axis = glm::cross(f, eng::kRight);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(f, eng::kUp);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    Vec3 axis = glm::cross(f, t);
    return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

Vec3 cameraRelativeMove(const Quat& cameraRotation, const Vec2& input) {
    Vec3 onCamera = cameraRotation * Vec3(input.x, 0, input.y);
    Vec3 level = fromToRotation(cameraRotation * eng::kUp, eng::kUp) * onCamera;
    level.y = 0; // rounding only: the turn onto world up leaves no height
    return level;
}

Vec3 blendForward(const Vec3& current, const Vec3& target, float t) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc > 1e-6f && lt > 1e-6f && glm::dot(current / lc, target / lt) < -0.99999f)
        return glm::angleAxis(glm::pi<float>() * t, eng::kUp) * current;
    return glm::mix(current, target, t);
}

ClimbStep climbVelocity(const Quat& characterRotation, const Vec2& input, float climbSpeed) {
    ClimbStep step;
    step.velocity = characterRotation * Vec3(input.x, input.y, 0) * climbSpeed;
    float speed = glm::length(step.velocity);
    // A stick on the rim is full deflection even when the turn into world space rounds
    // its length a hair short.
    if (speed < climbSpeed * (1 - 1e-5f)) {
        step.belowFullSpeed = true;
        step.velocity = speed > 0.00001f ? step.velocity / speed * climbSpeed : Vec3(0, 0, 0);
    }
    return step;
}

float deltaAngle(float from, float to) {
    // fmod keeps the sign of its first argument, so bring negative turns into 0..360
    // before folding the far half back.
    float d = std::fmod(to - from, 360.f);
    if (d < 0) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

Vec3 moveAnglesToward(const Vec3& current, const Vec3& target, float t) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = current[i] + deltaAngle(current[i], target[i]) * t;
    return out;
}

Vec3 slerpVector(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float la = glm::length(a), lb = glm::length(b);
    if (!(la > 1e-6f) || !(lb > 1e-6f)) return a + (b - a) * t;
    Vec3 ua = a / la, ub = b / lb;
    // atan2 keeps small angles exact where acos of a dot product near 1 cannot.
    Vec3 axis = glm::cross(ua, ub);
    float angle = std::atan2(glm::length(axis), glm::dot(ua, ub));
    // Nearly parallel, a straight line is the same path and settles exactly.
    if (angle < 1e-4f) return a + (b - a) * t;
    if (glm::length(axis) < 1e-6f) { // opposite: any axis square to `a` will do
        axis = glm::cross(ua, eng::kUp);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(ua, eng::kRight);
    }
    Vec3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * ua;
    return dir * (la + (lb - la) * t);
}

} // namespace game::climb
