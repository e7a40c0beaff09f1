// Joints on Bullet's constraints: hinges and cone-twists as Bullet has them, and a
// distance joint of our own (one row along the line between the anchors).
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace {

// A rod or a rope between a point on each body: one constraint row along the line
// between them. A rope only pulls, and only while it is taut.
class DistanceConstraint : public btTypedConstraint {
public:
    DistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB,
                       btScalar length, bool ropeOnly)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b), pivotA_(pivotA), pivotB_(pivotB), length_(length),
          rope_(ropeOnly) {}

    void getInfo1(btConstraintInfo1* info) override {
        btVector3 d;
        const btScalar len = span(d);
        const bool slack = rope_ && len < length_;
        info->m_numConstraintRows = (len < btScalar(1e-6) || slack) ? 0 : 1;
        info->nub = 5;
    }

    void getInfo2(btConstraintInfo2* info) override {
        const btTransform& ta = m_rbA.getCenterOfMassTransform();
        const btTransform& tb = m_rbB.getCenterOfMassTransform();
        const btVector3 a1 = ta.getBasis() * pivotA_;
        const btVector3 a2 = tb.getBasis() * pivotB_;
        btVector3 d = (tb.getOrigin() + a2) - (ta.getOrigin() + a1);
        const btScalar len = d.length();
        if (len < btScalar(1e-6)) return;
        const btVector3 n = d / len;
        // J v = n . (velocity of A's point - velocity of B's point) = -(rate the span grows).
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[k] = n[k];
            info->m_J2linearAxis[k] = -n[k];
        }
        const btVector3 ja = a1.cross(n), jb = -a2.cross(n);
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[k] = ja[k];
            info->m_J2angularAxis[k] = jb[k];
        }
        info->m_constraintError[0] = info->fps * info->erp * (len - length_);
        if (rope_) {
            info->m_lowerLimit[0] = 0; // pulls A towards B, never pushes
            info->m_upperLimit[0] = SIMD_INFINITY;
        } else {
            info->m_lowerLimit[0] = -SIMD_INFINITY;
            info->m_upperLimit[0] = SIMD_INFINITY;
        }
    }

    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    btScalar span(btVector3& d) const {
        const btVector3 pa = m_rbA.getCenterOfMassTransform() * pivotA_;
        const btVector3 pb = m_rbB.getCenterOfMassTransform() * pivotB_;
        d = pb - pa;
        return d.length();
    }

private:
    btVector3 pivotA_, pivotB_;
    btScalar length_;
    bool rope_;
};

Vec3 unitOr(const Vec3& v, const Vec3& fallback) {
    const float l = glm::length(v);
    return (isFinite(v) && l > 1e-6f) ? v / l : fallback;
}

// A basis whose first column is `x` and second the part of `y` square to it.
Quat basisFrom(const Vec3& x, const Vec3& yHint) {
    Vec3 y = yHint - x * glm::dot(x, yHint);
    if (glm::length(y) < 1e-4f) {
        // Any axis square to x will do.
        y = std::fabs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    }
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// The frame a Bullet hinge turns about (its Z axis) or a cone-twist twists about (X).
Quat jointBasis(Joint::Kind kind, const Vec3& axis, const Vec3& swing) {
    if (kind == Joint::Kind::Hinge) {
        // Columns x, y, axis: the hinge's Z is our axis.
        const Quat b = basisFrom(axis, swing);
        const glm::mat3 m = glm::mat3_cast(b);
        return glm::normalize(glm::quat_cast(glm::mat3(m[1], m[2], m[0])));
    }
    return basisFrom(axis, swing);
}

btTransform frame(const Vec3& origin, const Quat& basis) { return btTransform(toBt(basis), toBt(origin)); }

float radians(float degrees) { return glm::radians(isFinite(degrees) ? degrees : 0.0f); }

} // namespace

// ---- the world's side ---------------------------------------------------------------------

void PhysicsWorld::Impl::addJoint(Joint& j) {
    if (j.rec_) return;
    auto rec = std::make_unique<JointRec>();
    rec->owner = &j;
    rec->slot = joints.size();
    j.rec_ = rec.get();
    j.world_ = &self;
    joints.push_back(std::move(rec));
}

void PhysicsWorld::Impl::removeJoint(Joint& j) {
    JointRec* r = j.rec_;
    if (!r) return;
    dropConstraint(*r);
    j.rec_ = nullptr;
    j.world_ = nullptr;
    const size_t slot = r->slot;
    if (slot >= joints.size() || joints[slot].get() != r) return;
    if (slot + 1 != joints.size()) {
        joints[slot] = std::move(joints.back());
        joints[slot]->slot = slot;
    }
    joints.pop_back();
}

void PhysicsWorld::Impl::dropConstraint(JointRec& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    // The bodies may sleep with the joint holding them up; let them feel it is gone.
    if (j.self && j.self->inWorld) j.self->rb->activate(true);
    if (j.other && j.other->inWorld) j.other->rb->activate(true);
    j.self = j.other = nullptr;
}

void PhysicsWorld::Impl::dropJoints(BodyRec& b) {
    for (auto& j : joints)
        if (j->self == &b || j->other == &b) dropConstraint(*j);
}

void PhysicsWorld::Impl::buildJoints() {
    for (auto& j : joints)
        if (!j->constraint) buildJoint(*j);
}

bool PhysicsWorld::Impl::buildJoint(JointRec& j) {
    Joint& joint = *j.owner;
    SceneObject& o = joint.object();
    RigidBody* own = o.getComponent<RigidBody>();
    if (!own) {
        if (!j.reportedNoBody) Log::error("physics: the joint on '" + o.path() + "' has no rigid body to hold");
        j.reportedNoBody = true;
        return false;
    }
    BodyRec* self = own->rec_;
    if (!self || !self->inWorld) return false;
    RigidBody* connected = joint.connectedBody.get();
    if (connected == own) connected = nullptr;
    if (!connected && joint.builtWithBody_) return false; // its other body is gone for good
    BodyRec* other = connected ? connected->rec_ : nullptr;
    if (connected && (!other || !other->inWorld)) return false;

    const btTransform selfWorld = self->rb->getWorldTransform();
    const btTransform otherWorld = other ? other->rb->getWorldTransform() : btTransform::getIdentity();

    if (!joint.restKnown_) {
        // The rest pose: the joint's frame where the bodies stand now.
        const Vec3 scale = o.lossyScale();
        const Vec3 anchor = isFinite(joint.anchor) ? joint.anchor * scale : Vec3(0);
        const Vec3 axis = unitOr(joint.axis, Vec3(1, 0, 0));
        Vec3 swing(0, 1, 0);
        if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) swing = unitOr(cone->swingAxis, Vec3(0, 1, 0));
        const Quat basis = jointBasis(joint.kind(), axis, swing);
        const btTransform inSelf = frame(anchor, basis);
        const btTransform world = selfWorld * inSelf;
        btTransform inOther = otherWorld.inverse() * world;
        float rest = 0;
        if (auto* d = dynamic_cast<DistanceJoint*>(&joint)) {
            const Vec3 ca = isFinite(d->connectedAnchor) ? d->connectedAnchor : Vec3(0);
            const Vec3 otherScale = connected ? connected->object().lossyScale() : Vec3(1);
            inOther = frame(ca * otherScale, Quat(1, 0, 0, 0));
            const btVector3 a = world.getOrigin(), b = otherWorld * inOther.getOrigin();
            rest = (isFinite(d->distance) && d->distance >= 0) ? d->distance : static_cast<float>((b - a).length());
        }
        joint.restSelfOrigin_ = fromBt(inSelf.getOrigin());
        joint.restSelfBasis_ = fromBt(inSelf.getRotation());
        joint.restOtherOrigin_ = fromBt(inOther.getOrigin());
        joint.restOtherBasis_ = fromBt(inOther.getRotation());
        joint.restDistance_ = rest;
        joint.builtWithBody_ = connected != nullptr;
        joint.restKnown_ = true;
    }

    const btTransform fSelf = frame(joint.restSelfOrigin_, joint.restSelfBasis_);
    const btTransform fOther = frame(joint.restOtherOrigin_, joint.restOtherBasis_);
    btRigidBody& a = other ? *other->rb : btTypedConstraint::getFixedBody();
    btRigidBody& b = *self->rb;
    std::unique_ptr<btTypedConstraint> c;
    switch (joint.kind()) {
    case Joint::Kind::Hinge: {
        auto& h = static_cast<HingeJoint&>(joint);
        auto hinge = std::make_unique<btHingeConstraint>(a, b, fOther, fSelf, false);
        if (h.useLimits) {
            // Bullet's hinge angle grows as the own body turns the other way round.
            const float lo = std::min(h.minAngle, h.maxAngle), hi = std::max(h.minAngle, h.maxAngle);
            hinge->setLimit(-radians(hi), -radians(lo), 0.9f, 0.3f, 1.0f);
        }
        c = std::move(hinge);
        break;
    }
    case Joint::Kind::ConeTwist: {
        auto& k = static_cast<ConeTwistJoint&>(joint);
        auto cone = std::make_unique<btConeTwistConstraint>(a, b, fOther, fSelf);
        // Bullet's swing 1 turns about its frame's Z, swing 2 about its Y (our swing axis).
        auto span = [](float deg) { return std::max(0.0f, radians(deg)); };
        cone->setLimit(span(k.swing2Limit), span(k.swing1Limit), span(k.twistLimit), 1.0f, 0.3f, 1.0f);
        c = std::move(cone);
        break;
    }
    case Joint::Kind::Distance: {
        auto& d = static_cast<DistanceJoint&>(joint);
        c = std::make_unique<DistanceConstraint>(b, a, fSelf.getOrigin(), fOther.getOrigin(), joint.restDistance_,
                                                 d.maxDistanceOnly);
        break;
    }
    }
    world.addConstraint(c.get(), !joint.enableCollision);
    j.constraint = std::move(c);
    j.self = self;
    j.other = other;
    self->rb->activate(true);
    if (other) other->rb->activate(true);
    return true;
}

// ---- the component's side ---------------------------------------------------------------

Joint::~Joint() {
    if (world_) world_->impl().removeJoint(*this);
}

void Joint::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::get()) w->impl().addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->impl().removeJoint(*this);
}

bool Joint::holding() const { return rec_ && rec_->constraint; }

float Joint::angle() const {
    if (!holding() || kind_ != Kind::Hinge) return 0;
    auto* h = static_cast<btHingeConstraint*>(rec_->constraint.get());
    return -glm::degrees(static_cast<float>(h->getHingeAngle()));
}

float Joint::currentDistance() const {
    if (!holding()) return 0;
    const btTransform s = rec_->self->rb->getWorldTransform();
    const btTransform t = rec_->other ? rec_->other->rb->getWorldTransform() : btTransform::getIdentity();
    const btVector3 a = s * toBt(restSelfOrigin_), b = t * toBt(restOtherOrigin_);
    return static_cast<float>((b - a).length());
}

} // namespace eng
