/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destruction
 * takes it out, and changes made in between are passed on to its record there.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

Collider::~Collider() {
    // Normally gone already: disabling comes before destruction.
    if (world_) world_->impl().removeCollider(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::get()) w->impl().addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->impl().removeCollider(*this);
}

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    // It joins again as another kind of collider: contacts start afresh.
    if (PhysicsWorld* w = world_) {
        // The flag is already switched, so the collider rejoins with its new kind. The local w
        // keeps the world at hand for the second call, whatever removal does to world_.
        w->impl().removeCollider(*this);
        w->impl().addCollider(*this);
    }
}

void Collider::setCenter(const Vec3& c) {
    if (!isFinite(c)) {
        Log::error("physics: refused a non-finite collider center for '" + object().path() + "'");
        return;
    }
    center_ = c;
    shapeChanged();
}

RigidBody* Collider::attachedBody() const {
    // Nearest first, starting at the collider's own object; a body that is not in the world is
    // passed over and the search goes on upwards.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* rb = o->getComponent<RigidBody>(); rb && rb->inWorld()) return rb;
    return nullptr;
}

void Collider::shapeChanged() {
    // Without a record there is nothing to update; the new values simply stay in the fields.
    if (rec_ && world_) world_->impl().colliderChanged(*rec_);
}

} // namespace eng
