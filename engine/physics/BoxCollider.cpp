#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void BoxCollider::setSize(const Vec3& s) {
    if (!isFinite(s)) {
        Log::error("physics: refused a non-finite box size for '" + object().path() + "'");
        return;
    }
    size_ = glm::abs(s);
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace eng
