#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTiny = 1e-6f;

// Some unit vector square to unit vector `v`.
Vec3 anyPerpendicular(const Vec3& v) {
    Vec3 other = std::fabs(v.x) < 0.9f ? kRight : kUp;
    return glm::normalize(cross(v, other));
}

// The part of `v` square to unit vector `axis`, normalized; zero when there is none.
Vec3 across(const Vec3& v, const Vec3& axis) {
    Vec3 p = v - axis * glm::dot(v, axis);
    float len = glm::length(p);
    return len > kTiny ? p / len : Vec3(0);
}

} // namespace

Quat rotationBetween(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (!(lf > kTiny) || !(lt > kTiny)) return Quat(1, 0, 0, 0);
    Vec3 f = from / lf, t = to / lt;
    float c = glm::dot(f, t);
    if (c < -0.999999f) return glm::angleAxis(glm::pi<float>(), anyPerpendicular(f));
    Vec3 axis = cross(f, t);
    // Half-angle form: q = (1 + cos, sin * axis), normalized.
    return glm::normalize(Quat(1 + c, axis.x, axis.y, axis.z));
}

Vec3 twoBoneJoint(const Vec3& a, float l1, float l2, const Vec3& target, const Vec3& bend, Vec3* reach) {
    Vec3 toTarget = target - a;
    float d = glm::length(toTarget);
    Vec3 dir = d > kTiny ? toTarget / d : anyPerpendicular(bend == Vec3(0) ? kUp : glm::normalize(bend));
    Vec3 side = across(bend, dir);
    if (side == Vec3(0)) side = anyPerpendicular(dir);
    // The tip cannot get nearer the root than |l1 - l2| nor farther than l1 + l2.
    float reachable = std::clamp(d, std::fabs(l1 - l2), l1 + l2);
    if (reach) *reach = a + dir * reachable;
    if (!(l1 > kTiny)) return a;
    float cosA = reachable > kTiny ? (l1 * l1 + reachable * reachable - l2 * l2) / (2 * l1 * reachable) : 0;
    cosA = std::clamp(cosA, -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    return a + dir * (l1 * cosA) + side * (l1 * sinA);
}

void TwoBoneIK::start() {
    SceneObject* r = root.get();
    SceneObject* j = joint.get();
    if (!r || !j) return;
    restRoot_ = r->localRotation();
    restJoint_ = j->localRotation();
    rested_ = true;
}

void TwoBoneIK::solve() {
    SceneObject* r = root.get();
    SceneObject* j = joint.get();
    SceneObject* e = tip.get();
    SceneObject* t = target.get();
    if (!r || !j || !e || !t) return;
    if (!rested_) start();
    // From the rest pose every time, so the answer depends on the target alone and the
    // bones never drift in twist from frame to frame.
    r->setLocalRotation(restRoot_);
    j->setLocalRotation(restJoint_);

    const Vec3 a = r->position(), b = j->position(), c = e->position(), goal = t->position();
    if (!std::isfinite(goal.x) || !std::isfinite(goal.y) || !std::isfinite(goal.z)) return;
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    if (!(l1 > kTiny) && !(l2 > kTiny)) return;
    const float d = glm::length(goal - a);
    if (!(d > kTiny)) return; // no direction to reach in

    // Towards the pole; with none (or one on the line to the target), the way the
    // rest pose bends.
    SceneObject* p = pole.get();
    Vec3 bend = p ? p->position() - a : Vec3(0);
    if (across(bend, (goal - a) / d) == Vec3(0)) bend = b - a;

    Vec3 reach;
    Vec3 knee = twoBoneJoint(a, l1, l2, goal, bend, &reach);
    if (l1 > kTiny) r->setRotation(rotationBetween(b - a, knee - a) * r->rotation());
    const Vec3 b2 = j->position(), c2 = e->position();
    if (l2 > kTiny) j->setRotation(rotationBetween(c2 - b2, reach - b2) * j->rotation());
}

} // namespace eng
