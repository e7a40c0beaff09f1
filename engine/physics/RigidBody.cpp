/*
 * Turns calls on a body component into changes to its Bullet body. Setters check their input,
 * store it in the component's fields, and pass it on only while a record (rec_) ties the component
 * to a world. Velocities live in Bullet while that record exists and in the fields otherwise.
 * Continuous forces are summed in the record for the world's step, while impulses and velocity
 * changes reach Bullet at once. Pose setters write the object's transform, except for kinematic
 * move targets, which wait in the record.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace {

std::string describe(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

RigidBody::~RigidBody() {
    if (world_) world_->impl().removeBody(*this);
}

void RigidBody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::get()) w->impl().addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->impl().removeBody(*this);
}

bool RigidBody::refuse(const char* what, const Vec3& v) const {
    if (isFinite(v)) return false;
    Log::error(std::string("physics: refused a non-finite ") + what + " " + describe(v) + " for '" + object().path() +
               "'");
    return true;
}

bool RigidBody::refuse(const char* what, const Quat& q) const {
    // The length test also turns away a quaternion such as (0, 0, 0, 0), which has no direction
    // and could not be normalized in moveRotation.
    if (isFinite(q) && glm::length(q) > 1e-6f) return false;
    Log::error(std::string("physics: refused a non-finite ") + what + " for '" + object().path() + "'");
    return true;
}

void RigidBody::setMass(float kg) {
    // The range is written as a negated "inside" test, so NaN fails it too. Zero must stay out
    // because Bullet treats a body of mass 0 as static.
    if (!isFinite(kg) || !(kg >= kMinMass && kg <= kMaxMass)) {
        Log::error("physics: refused a mass of " + std::to_string(kg) + " for '" + object().path() +
                   "'; a mass is from 0.0001 to 1000000 kg");
        return;
    }
    mass_ = kg;
    if (rec_ && world_) world_->impl().updateMass(*rec_);
}

void RigidBody::setDrag(float d) {
    if (!isFinite(d) || d < 0) return;
    drag_ = d;
    if (rec_) rec_->dampingStep = -1;
}

void RigidBody::setAngularDrag(float d) {
    if (!isFinite(d) || d < 0) return;
    angularDrag_ = d;
    if (rec_) rec_->dampingStep = -1;
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    if (rec_ && world_) {
        world_->impl().updateGravity(*rec_);
        // A sleeping body is not simulated, so without waking it the new gravity setting would
        // show no effect until something else touched it.
        if (rec_->dynamic) rec_->rb->activate(true);
    }
}

void RigidBody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (rec_ && world_) {
        // A target left by movePosition or moveRotation belongs to the kinematic mode being left
        // or entered, so it is dropped before the body is restructured.
        rec_->hasTarget = false;
        world_->impl().bodyStructureChanged(*rec_);
    }
}

void RigidBody::setConstraints(Constraints c) {
    constraints_ = c & Constraints::FreezeAll;
    if (rec_ && world_) world_->impl().updateFactors(*rec_);
}

void RigidBody::setFreezeRotation(bool on) {
    // Sets or clears just the rotation bits, so frozen position axes survive the call.
    setConstraints(on ? (constraints_ | Constraints::FreezeRotation) : (constraints_ & ~Constraints::FreezeRotation));
}

Vec3 RigidBody::velocity() const { return rec_ ? fromBt(rec_->rb->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(const Vec3& v) {
    if (refuse("velocity", v)) return;
    if (!rec_) {
        velocity_ = v;
        return;
    }
    if (kinematic_) return;
    btRigidBody& rb = *rec_->rb;
    // Bullet does not apply the linear factor in setLinearVelocity, so it is multiplied in here: a
    // factor of (1, 0, 1) turns (3, 2, 0) into (3, 0, 0).
    rb.setLinearVelocity(toBt(v) * rb.getLinearFactor());
    rb.activate(true);
}

Vec3 RigidBody::angularVelocity() const { return rec_ ? fromBt(rec_->rb->getAngularVelocity()) : angularVelocity_; }

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (refuse("angular velocity", w)) return;
    if (!rec_) {
        angularVelocity_ = w;
        return;
    }
    if (kinematic_) return;
    btRigidBody& rb = *rec_->rb;
    rb.setAngularVelocity(toBt(w) * rb.getAngularFactor());
    rb.activate(true);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (refuse("force", force)) return;
    if (!rec_ || kinematic_) return;
    btRigidBody& rb = *rec_->rb;
    // Force and Acceleration add up until the world's step. Impulse is divided by mass inside
    // Bullet and VelocityChange is not: on a 2 kg body, 10 adds 5 m/s as an impulse and 10 m/s as
    // a velocity change.
    switch (mode) {
    case ForceMode::Force: rec_->force += force; break;
    case ForceMode::Acceleration: rec_->acceleration += force; break;
    case ForceMode::Impulse: rb.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange:
        rb.setLinearVelocity(rb.getLinearVelocity() + toBt(force) * rb.getLinearFactor());
        break;
    }
    rb.activate(true);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (refuse("torque", torque)) return;
    if (!rec_ || kinematic_) return;
    btRigidBody& rb = *rec_->rb;
    switch (mode) {
    case ForceMode::Force: rec_->torque += torque; break;
    case ForceMode::Acceleration: rec_->angularAcceleration += torque; break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + toBt(torque) * rb.getAngularFactor());
        break;
    }
    rb.activate(true);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (refuse("force", force) || refuse("force position", worldPoint)) return;
    if (!rec_ || kinematic_) return;
    btRigidBody& rb = *rec_->rb;
    // The lever arm runs from the centre of mass, so a push exactly there gives no spin.
    btVector3 arm = toBt(worldPoint) - rb.getCenterOfMassPosition();
    btVector3 f = toBt(force);
    switch (mode) {
    // Mass turns the per-kilogram modes into plain force or impulse: 2 m/s^2 on 1000 kg becomes
    // 2000 N.
    case ForceMode::Acceleration: f *= mass_; [[fallthrough]];
    case ForceMode::Force:
        rec_->force += fromBt(f);
        // The linear factor is applied before the cross product, as Bullet's applyImpulse does, so
        // a push along a frozen axis adds no torque.
        rec_->torque += fromBt(arm.cross(f * rb.getLinearFactor()));
        break;
    case ForceMode::VelocityChange: f *= mass_; [[fallthrough]];
    case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
    }
    rb.activate(true);
}

Vec3 RigidBody::position() const { return object().position(); }

void RigidBody::setPosition(const Vec3& p) {
    if (refuse("position", p)) return;
    object().setPosition(p);
}

Quat RigidBody::rotation() const { return object().rotation(); }

void RigidBody::setRotation(const Quat& q) {
    if (refuse("rotation", q)) return;
    object().setRotation(q);
}

void RigidBody::movePosition(const Vec3& p) {
    if (refuse("position", p)) return;
    if (!rec_ || !kinematic_) {
        object().setPosition(p);
        return;
    }
    // The first move call of a step fills in the half it was not given from the current pose.
    // Calling movePosition and moveRotation in either order therefore combines both targets.
    if (!rec_->hasTarget) rec_->targetRotation = object().rotation();
    rec_->hasTarget = true;
    rec_->targetPosition = p;
}

void RigidBody::moveRotation(const Quat& q) {
    if (refuse("rotation", q)) return;
    if (!rec_ || !kinematic_) {
        object().setRotation(q);
        return;
    }
    if (!rec_->hasTarget) rec_->targetPosition = object().position();
    rec_->hasTarget = true;
    rec_->targetRotation = glm::normalize(q);
}

bool RigidBody::isSleeping() const {
    return rec_ && rec_->inWorld && !kinematic_ && rec_->rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
    if (!rec_ || kinematic_) return;
    btRigidBody& rb = *rec_->rb;
    // Speed is cleared first so the body does not carry on with its old motion when it wakes.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (rec_ && !kinematic_) rec_->rb->activate(true);
}

} // namespace eng
