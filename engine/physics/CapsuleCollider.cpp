/*
 * Holds a capsule's radius, height and axis and describes them to the physics world as a
 * ColliderShape; each accepted change is also reported through shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void CapsuleCollider::setRadius(float r) {
    if (!isFinite(r) || std::fabs(r) > kMaxExtent) {
        Log::error("physics: refused a capsule radius that is not finite or too long for '" + object().path() + "'");
        return;
    }
    // A negative radius counts as its size: -0.5 is stored as 0.5.
    radius_ = std::fabs(r);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (!isFinite(h) || std::fabs(h) > kMaxExtent) {
        Log::error("physics: refused a capsule height that is not finite or too long for '" + object().path() + "'");
        return;
    }
    height_ = std::fabs(h);
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis a) {
    // An enum can carry a number cast from elsewhere; one outside X, Y and Z would reach shape()
    // as a bad axis index.
    if (a != Axis::X && a != Axis::Y && a != Axis::Z) return;
    direction_ = a;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    // The enumerators' order X, Y, Z gives the 0, 1, 2 that ColliderShape::axis expects, so it
    // must not change.
    s.axis = static_cast<int>(direction_);
    return s;
}

} // namespace eng
