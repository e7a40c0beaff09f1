/*
 * Holds a box's edge lengths and describes them to the physics world as a ColliderShape; an
 * accepted size also reports the shape as changed.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void BoxCollider::setSize(const Vec3& s) {
    const Vec3 size = glm::abs(s);
    // A refused size returns before anything is stored, so the old box stays in use.
    if (!isFinite(s) || size.x > kMaxExtent || size.y > kMaxExtent || size.z > kMaxExtent) {
        Log::error("physics: refused a box size that is not finite or too long for '" + object().path() + "'");
        return;
    }
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace eng
