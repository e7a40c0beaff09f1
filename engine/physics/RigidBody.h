#pragma once
// A body that physics moves (dynamic) or that follows its object's transform
// (kinematic, for lifts, doors and carried characters). Its shape is every collider on
// its object and on descendants that have no body of their own; a body with no
// collider still falls.
//
// A dynamic body owns its object's transform: after each fixed step the object is put
// where the body is. Writing the object's transform from code moves the body there
// (its velocity is kept). A kinematic body is put where its object is before each
// step, so a parent that moves carries it, and it pushes dynamic bodies it meets.
//
// Non-finite positions, rotations, velocities and forces are refused with one error
// line naming the object; the body keeps its last valid state.
#include <cstdint>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class PhysicsWorld;
struct BodyRec;

class RigidBody : public Component {
public:
    ~RigidBody() override;

    // From a tenth of a gram to a thousand tonnes: scene data outside fails to load,
    // and setMass refuses it with an error line.
    static constexpr float kMinMass = 1e-4f, kMaxMass = 1e6f;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear drag: each fixed step divides the velocity by (1 + drag x step); scene
    // data and setters take 0 or more, as for angular drag.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    Constraints constraints() const { return constraints_; }
    void setConstraints(Constraints c);
    bool freezeRotation() const { return hasAll(constraints_, Constraints::FreezeRotation); }
    void setFreezeRotation(bool on);

    // World-space velocity (m/s) and angular velocity (rad/s). A kinematic body reports
    // how it moved over the last step; writing to it has no effect.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    // Forces on a kinematic or disabled body are ignored.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // The body's pose: its object's world position and rotation. Setting it moves the
    // object at once (a teleport, velocity kept).
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    // Where a kinematic body goes during the next fixed step, pushing what it meets on
    // the way. On a dynamic body this is a teleport.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    // Bullet's sleeping: a dynamic body that has rested a while stops being simulated
    // until something touches it, a force or velocity is given, or it is moved.
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    bool inWorld() const { return rec_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<RigidBody>& r) {
        r.field("mass", &RigidBody::mass_)
            .range(kMinMass, kMaxMass)
            .field("drag", &RigidBody::drag_)
            .check([](float d) { return d >= 0; }, "drag is 0 or more")
            .field("angularDrag", &RigidBody::angularDrag_)
            .check([](float d) { return d >= 0; }, "angular drag is 0 or more")
            .field("useGravity", &RigidBody::useGravity_)
            .field("isKinematic", &RigidBody::kinematic_)
            .field("constraints", &RigidBody::constraints_)
            .state("velocity", [](const RigidBody& b) { return FieldCodec<Vec3>::write(b.velocity()); })
            .state("angularVelocity", [](const RigidBody& b) { return FieldCodec<Vec3>::write(b.angularVelocity()); })
            .op<bool>("SetKinematic", &RigidBody::setKinematic)
            .op<bool>("SetUseGravity", &RigidBody::setUseGravity)
            .op<float>("SetMass", &RigidBody::setMass)
            .op("WakeUp", &RigidBody::wakeUp)
            .op("Sleep", &RigidBody::sleep);
    }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    bool refuse(const char* what, const Vec3& v) const;
    bool refuse(const char* what, const Quat& q) const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    Constraints constraints_ = Constraints::None;

    // Kept while the body is out of the world, handed to Bullet when it joins.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};

    BodyRec* rec_ = nullptr; // owned by the world while registered
    PhysicsWorld* world_ = nullptr;
};

} // namespace eng
