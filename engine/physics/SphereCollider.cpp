/*
 * Checks and stores a ball collider's radius, and hands it unscaled to the physics code as a
 * ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void SphereCollider::setRadius(float r) {
    if (!isFinite(r) || std::fabs(r) > kMaxExtent) {
        Log::error("physics: refused a sphere radius that is not finite or too long for '" + object().path() + "'");
        return;
    }
    // A negative radius counts by its size: -2 is stored as 2.
    radius_ = std::fabs(r);
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace eng
