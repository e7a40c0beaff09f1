#pragma once
// A raycast vehicle: a dynamic RigidBody (the chassis) carried on wheels. Each wheel is
// a ray cast down from a mount point on the chassis, with a spring and damper, rolling
// and sideways grip, a motor force, a brake and a steering angle. The world steps its
// vehicles after the components' fixed callbacks and before its own step, so controls
// set in a fixed callback act in that step. The car kit (engine/kits/CarPhysics) drives
// one; game code uses the kit, not this.
//
// The vehicle follows its chassis: while the body is out of the world (disabled, its
// object inactive), kinematic or asleep, the wheels push nothing, and they take hold
// again when it is back. A motor force or a steering angle wakes the chassis. The rays
// pass through the chassis's own colliders, everything that moves with it and
// triggers, and see only the layers the chassis's layer collides with.
//
// Axes are the chassis object's: +X right, +Y up, +Z forward. A positive steering
// angle turns the wheel's front towards +X (a right turn).
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class RigidBody;
struct VehicleRec;

struct WheelSpec {
    Vec3 mount{0, 0, 0};         // where the spring is mounted, in the chassis object's space
    float radius = 0.4f;         // m
    float suspensionRest = 0.3f; // the spring's length with no load, m
};

struct VehicleTuning {
    // Spring force per metre of compression, per kg of chassis.
    float suspensionStiffness = 20;
    // Damper force per m/s, per kg of chassis, while compressing and while extending.
    float dampingCompression = 2.3f;
    float dampingRelaxation = 4.4f;
    // Tyre grip: the most a wheel holds sideways (and brakes) as a multiple of its load.
    float frictionSlip = 2;
    // 0 puts the sideways tyre forces at the chassis's height (no body roll), 1 at
    // the ground.
    float rollInfluence = 0.1f;
    // How far a spring may compress below its rest length, m.
    float suspensionTravel = 0.3f;
    // The most one spring pushes, per kg of chassis (m/s^2): a car landing from a jump
    // is stopped over a few steps, not in one.
    float maxSuspensionAcceleration = 200;
};

class Vehicle {
public:
    Vehicle() = default;
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    // Puts wheels under `chassis` in the current runtime's world, replacing an earlier
    // attachment. False when there is no world.
    bool attach(RigidBody& chassis, const std::vector<WheelSpec>& wheels, const VehicleTuning& tuning);
    // Takes the wheels away; the chassis stays as it is.
    void detach();
    bool attached() const { return rec_ != nullptr; }

    int wheelCount() const;
    // Controls, held until changed. A wheel index out of range is ignored; non-finite
    // values count as 0.
    void setSteering(int wheel, float radians);
    void setMotorForce(int wheel, float newtons); // along the wheel's rolling direction
    void setBrakeForce(int wheel, float newtons); // the most the wheel's rolling grip brakes
    float steering(int wheel) const;
    float motorForce(int wheel) const;
    float brakeForce(int wheel) const;

    // The wheel touched the ground in the last step.
    bool wheelGrounded(int wheel) const;
    // Where the wheel's centre is now and how it is turned (steered and rolled), for
    // the wheel the player sees. With no wheel, the chassis's own pose.
    Vec3 wheelPosition(int wheel) const;
    Quat wheelRotation(int wheel) const;
    // Wheels on the ground in the last step.
    int groundedWheels() const;

private:
    friend struct PhysicsWorld::Impl;
    VehicleRec* rec_ = nullptr; // owned by the world while attached
    PhysicsWorld* world_ = nullptr;
};

} // namespace eng
