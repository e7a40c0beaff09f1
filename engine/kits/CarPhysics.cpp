/*
 * Turns held driving inputs into steering, motor and brake values for four wheels. drive() stores
 * clamped inputs and applies them at once; the fixed step applies them again because the result
 * depends on the current speed. The wheels exist only after attachChassis() has found a rigid
 * body, on enabling or in a later fixed step, and until then inputs are just stored. The late step
 * copies the simulated wheel poses to the wheel objects.
 */
#include "engine/kits/CarPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {

constexpr float kKmh = 3.6f;
// Below this forward speed (m/s) the foot brake reverses instead of braking, and the
// throttle drives instead of braking a reversing car.
constexpr float kStandstill = 0.5f;

// std::clamp lets NaN through, so any non-finite value becomes 0 here; infinity gives 0 too, not
// the limit.
float clampInput(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f; }
float nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }

} // namespace

void CarPhysics::onEnable() { attachChassis(); }

// Layout and tuning fields are read only here, so changes made while attached wait until the car
// is disabled and enabled again. The fixed step retries this while there is no body, hence the
// error is logged once.
void CarPhysics::attachChassis() {
    RigidBody* rb = object().getComponent<RigidBody>();
    body_ = rb;
    if (!rb) {
        if (!missingReported_) Log::error("car: '" + object().path() + "' has no rigid body to drive");
        missingReported_ = true;
        return;
    }
    // Without fabs a negative track would swap the left and right mounts.
    float halfTrack = std::fabs(track) * 0.5f, halfBase = std::fabs(wheelBase) * 0.5f;
    std::vector<WheelSpec> wheels(4);
    wheels[kFrontLeft].mount = Vec3(-halfTrack, wheelHeight, axleCenter + halfBase);
    wheels[kFrontRight].mount = Vec3(halfTrack, wheelHeight, axleCenter + halfBase);
    wheels[kRearLeft].mount = Vec3(-halfTrack, wheelHeight, axleCenter - halfBase);
    wheels[kRearRight].mount = Vec3(halfTrack, wheelHeight, axleCenter - halfBase);
    for (WheelSpec& w : wheels) {
        w.radius = wheelRadius;
        w.suspensionRest = suspensionRest;
    }
    VehicleTuning t;
    t.suspensionStiffness = nonNegative(suspensionStiffness);
    t.dampingCompression = nonNegative(suspensionDamping);
    t.dampingRelaxation = 2 * t.dampingCompression;
    t.frictionSlip = nonNegative(grip);
    t.rollInfluence = clampInput(rollInfluence, 0, 1);
    if (vehicle_.attach(*rb, wheels, t)) applyInputs();
}

void CarPhysics::onDisable() {
    // The inputs are not cleared, so enabling the car again resumes with the last ones.
    vehicle_.detach();
    body_ = nullptr;
}

void CarPhysics::drive(float steering, float accel, float footbrake, float handbrake) {
    steer_ = clampInput(steering, -1, 1);
    accel_ = clampInput(accel, 0, 1);
    footbrake_ = clampInput(footbrake, -1, 0);
    handbrake_ = clampInput(handbrake, 0, 1);
    applyInputs();
}

void CarPhysics::fixedUpdate() {
    // A chassis may come after the car (added from code).
    if (!vehicle_.attached() || !body_) attachChassis();
    // Again each step: the motor lets go at top speed, and the brake turns to reverse
    // once the car has stopped.
    applyInputs();
}

// At 10 m/s a half-pressed foot brake gives 12000 * 0.5 = 6000 N, 1500 per wheel. At 0.2 m/s the
// same pedal gives a motor force of -1500 N instead.
void CarPhysics::applyInputs() {
    if (!vehicle_.attached()) return;
    const float fwd = forwardSpeed();
    const float braking = -footbrake_; // 0..1
    float motor = 0, brake = 0;
    if (braking > 0) {
        if (fwd > kStandstill)
            brake = brakeForce * braking;
        else if (engineRunning_ && -fwd * kKmh < reverseSpeed)
            motor = -reverseForce * braking;
    }
    if (accel_ > 0) {
        if (fwd < -kStandstill)
            brake = std::max(brake, brakeForce * accel_);
        else if (engineRunning_ && fwd * kKmh < topSpeed)
            motor += motorForce * accel_;
    }
    // Also reached at full throttle beyond top speed, where the motor is 0, so the car slows back
    // toward the limit.
    if (motor == 0 && brake == 0) brake = engineBraking;

    const bool frontDriven = driveType != DriveType::RearWheelDrive;
    const bool rearDriven = driveType != DriveType::FrontWheelDrive;
    const int driven = (frontDriven ? 2 : 0) + (rearDriven ? 2 : 0);
    const float steerRad = glm::radians(maxSteerAngle) * steer_;
    for (int i = 0; i < 4; ++i) {
        const bool front = i == kFrontLeft || i == kFrontRight;
        // The divisor counts all driven wheels, so a rear share dropped by the hand brake is not
        // passed to the front.
        float wheelMotor = (front ? frontDriven : rearDriven) ? motor / driven : 0.f;
        float wheelBrake = nonNegative(brake) / 4;
        if (!front && handbrake_ > 0) {
            // A locked rear axle: no drive reaches it.
            wheelMotor = 0;
            // Adds to the foot brake: with both full, a rear wheel gets 3000 + 4000 = 7000 N.
            wheelBrake += nonNegative(handbrakeForce) * handbrake_ / 2;
        }
        vehicle_.setSteering(i, front ? steerRad : 0.f);
        vehicle_.setMotorForce(i, wheelMotor);
        vehicle_.setBrakeForce(i, wheelBrake);
    }
}

float CarPhysics::forwardSpeed() const {
    RigidBody* rb = body_.get();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), object().forward());
}

// Uses the whole velocity, including sideways and vertical motion, so it is never negative, unlike
// forwardSpeed().
float CarPhysics::currentSpeed() const {
    RigidBody* rb = body_.get();
    return rb ? glm::length(rb->velocity()) * kKmh : 0.f;
}

namespace {
constexpr float kStandingSpeed = 0.1f; // m/s
} // namespace

// Scaling keeps the direction, so a reversing car goes on reversing: at 5 m/s, a request for 36
// km/h (10 m/s) doubles the velocity.
void CarPhysics::setCurrentSpeed(float kmh) {
    RigidBody* rb = body_.get();
    if (!rb || !std::isfinite(kmh)) return;
    const float target = std::max(0.f, kmh) / kKmh;
    Vec3 v = rb->velocity();
    const float now = glm::length(v);
    // A parked car jitters on its springs by a hair in any direction: below a walking
    // pace it counts as standing, and goes forward.
    rb->setVelocity(now > kStandingSpeed ? v * (target / now) : object().forward() * target);
}

void CarPhysics::lateUpdate() {
    if (!vehicle_.attached()) return;
    poseWheel(wheelFrontLeft, kFrontLeft);
    poseWheel(wheelFrontRight, kFrontRight);
    poseWheel(wheelRearLeft, kRearLeft);
    poseWheel(wheelRearRight, kRearRight);
}

void CarPhysics::poseWheel(const Handle<SceneObject>& wheel, int index) {
    SceneObject* w = wheel.get();
    if (!w) return;
    w->setPosition(vehicle_.wheelPosition(index));
    w->setRotation(vehicle_.wheelRotation(index));
}

} // namespace eng
