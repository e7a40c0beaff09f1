#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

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

glm::mat4 localMatrix(const SceneObject& o, const Quat& rotation) {
    return glm::translate(glm::mat4(1), o.localPosition()) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1), o.localScale());
}

// What lies strictly between an object and one of its ancestors: the product of the
// local frames of the objects in between.
struct Chain {
    glm::mat4 matrix{1};
    Quat rotation{1, 0, 0, 0};
};

// False when `above` is not an ancestor of `o`.
bool between(const SceneObject& above, const SceneObject& o, Chain& chain) {
    chain = Chain{};
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        if (p == &above) return true;
        chain.matrix = localMatrix(*p, p->localRotation()) * chain.matrix;
        chain.rotation = p->localRotation() * chain.rotation;
    }
    return false;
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
    Chain rj, je;
    if (!between(*r, *j, rj) || !between(*j, *e, je)) return; // not one limb: left alone

    // Worked out from the rest pose every time, so the answer depends on the target
    // alone and the bones never drift in twist from frame to frame. The root's parent's
    // frame is taken once; the limb's own frames follow from it.
    const SceneObject* above = r->parent();
    const glm::mat4 parent = above ? above->localToWorld() : glm::mat4(1);
    const Quat parentRot = above ? above->rotation() : Quat(1, 0, 0, 0);
    auto pose = [&](const Quat& rootRot, const Quat& jointRot, Vec3& a, Vec3& b, Vec3& c) {
        const glm::mat4 mr = parent * localMatrix(*r, rootRot);
        a = Vec3(mr[3]);
        const glm::mat4 mj = mr * rj.matrix;
        b = Vec3(mj * Vec4(j->localPosition(), 1));
        c = Vec3(mj * localMatrix(*j, jointRot) * je.matrix * Vec4(e->localPosition(), 1));
    };
    Quat rootRot = restRoot_, jointRot = restJoint_;
    auto finish = [&] {
        r->setLocalRotation(rootRot);
        j->setLocalRotation(jointRot);
    };

    // Targets and poles usually sit beside the root, under the same parent.
    auto placeOf = [&](const SceneObject& o) {
        return o.parent() == above ? Vec3(parent * Vec4(o.localPosition(), 1)) : o.position();
    };

    Vec3 a, b, c;
    pose(rootRot, jointRot, a, b, c);
    const Vec3 goal = placeOf(*t);
    if (!std::isfinite(goal.x) || !std::isfinite(goal.y) || !std::isfinite(goal.z)) return finish();
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    const float d = glm::length(goal - a);
    if ((!(l1 > kTiny) && !(l2 > kTiny)) || !(d > kTiny)) return finish(); // nothing to turn, or nowhere

    // Towards the pole; with none (or one on the line to the target), the way the
    // rest pose bends.
    SceneObject* p = pole.get();
    Vec3 bend = p ? placeOf(*p) - a : Vec3(0);
    if (across(bend, (goal - a) / d) == Vec3(0)) bend = b - a;

    Vec3 reach;
    const Vec3 knee = twoBoneJoint(a, l1, l2, goal, bend, &reach);
    if (l1 > kTiny)
        rootRot = glm::normalize(glm::inverse(parentRot) * rotationBetween(b - a, knee - a) * parentRot * rootRot);
    pose(rootRot, jointRot, a, b, c);
    if (l2 > kTiny) {
        const Quat jointParent = parentRot * rootRot * rj.rotation;
        jointRot =
            glm::normalize(glm::inverse(jointParent) * rotationBetween(c - b, reach - b) * jointParent * jointRot);
    }
    finish();
}

} // namespace eng
