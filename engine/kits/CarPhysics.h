#pragma once
// The drivable car of the car kit: four wheels under its object's RigidBody (the
// chassis, with its colliders), a motor that pushes the driven wheels up to a top
// speed, a foot brake that brakes while the car rolls forward and reverses it once it
// has stopped, a hand brake on the rear wheels, steered front wheels, and an engine
// that can be stopped and started. Whoever drives it calls drive() in its fixed step
// (the player's stick, a script, a bus stop); the last inputs hold until the next call.
//
//   { "name": "Bus", "tag": "PlayerCar", "components": [
//       { "type": "RigidBody", "mass": 4000 },
//       { "type": "BoxCollider", "size": [2.4, 1.6, 8], "center": [0, 0.6, 0] },
//       { "type": "CarPhysics", "wheelBase": 5, "track": 2, "wheelRadius": 0.5, "topSpeed": 70,
//         "wheelFrontLeft": "Bus/WheelFL", "wheelFrontRight": "Bus/WheelFR" } ] }
//
// The wheels sit at (+-track/2, wheelHeight, axleCenter +- wheelBase/2) in the car's
// own space (+Z forward, +X right); their springs hang down from there. The wheel
// objects named here (all optional) are put where the wheels are each frame, steered
// and rolling. Speeds the game sees are in km/h.
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Vehicle.h"

namespace eng {

class CarPhysics : public Component {
public:
    enum class DriveType { FrontWheelDrive, RearWheelDrive, FourWheelDrive };
    // Wheel indices.
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    // ---- layout (read when the car is switched on) ----
    float wheelBase = 2.6f;      // m between the axles
    float track = 1.6f;          // m between the left and right wheels
    float axleCenter = 0;        // local z halfway between the axles
    float wheelHeight = -0.2f;   // local y of the spring mounts
    float wheelRadius = 0.4f;    // m
    float suspensionRest = 0.3f; // m of spring with no load
    float suspensionStiffness = 20;
    float suspensionDamping = 2.3f; // while compressing; it extends at twice this
    float grip = 2;                 // tyre grip, a multiple of each wheel's load
    float rollInfluence = 0.1f;     // 0: no body roll in turns, 1: full

    // ---- driving ----
    DriveType driveType = DriveType::FourWheelDrive;
    float motorForce = 6000;     // N at full throttle, shared by the driven wheels
    float reverseForce = 3000;   // N at full reverse
    float brakeForce = 12000;    // N at full foot brake, shared by all four wheels
    float handbrakeForce = 8000; // N at full hand brake, shared by the rear wheels
    float engineBraking = 1500;  // N that slow a car nobody drives (and one whose engine is off)
    float topSpeed = 120;        // km/h; the motor stops pushing beyond it
    float reverseSpeed = 30;     // km/h
    float maxSteerAngle = 30;    // degrees at full lock
    Handle<SceneObject> wheelFrontLeft, wheelFrontRight, wheelRearLeft, wheelRearRight;

    // steering -1 (left) .. 1 (right); accel 0..1; footbrake -1 (full) .. 0; handbrake
    // 0..1. Values outside are clamped, so one axis may be passed as both accel and
    // footbrake: forward pushes, back brakes and then reverses.
    void drive(float steering, float accel, float footbrake, float handbrake);

    // The chassis's speed in km/h (0 with no chassis). Writing it sets how fast the
    // car goes, in the direction it is going (forward when at rest); below 0 counts as 0.
    float currentSpeed() const;
    void setCurrentSpeed(float kmh);
    // Speed along the car's forward axis, m/s; negative when reversing.
    float forwardSpeed() const;

    // A stopped engine gives no drive, forward or back; the brakes still work and the
    // car rolls to a halt.
    void StopEngine() { engineRunning_ = false; }
    void StartEngine() { engineRunning_ = true; }
    bool engineRunning() const { return engineRunning_; }

    // The inputs of the last drive() call, clamped.
    float steerInput() const { return steer_; }
    float accelInput() const { return accel_; }
    float footbrakeInput() const { return footbrake_; }
    float handbrakeInput() const { return handbrake_; }
    // The wheels, for tests and effects (skid marks, dust).
    const Vehicle& vehicle() const { return vehicle_; }
    RigidBody* chassis() const { return body_.get(); }

    void SetCurrentSpeed(float kmh) { setCurrentSpeed(kmh); }

    static void reflect(Reflect<CarPhysics>& r) {
        r.field("wheelBase", &CarPhysics::wheelBase)
            .field("track", &CarPhysics::track)
            .field("axleCenter", &CarPhysics::axleCenter)
            .field("wheelHeight", &CarPhysics::wheelHeight)
            .field("wheelRadius", &CarPhysics::wheelRadius)
            .field("suspensionRest", &CarPhysics::suspensionRest)
            .field("suspensionStiffness", &CarPhysics::suspensionStiffness)
            .field("suspensionDamping", &CarPhysics::suspensionDamping)
            .field("grip", &CarPhysics::grip)
            .field("rollInfluence", &CarPhysics::rollInfluence)
            .enumField("driveType", &CarPhysics::driveType, {"FrontWheelDrive", "RearWheelDrive", "FourWheelDrive"})
            .field("motorForce", &CarPhysics::motorForce)
            .field("reverseForce", &CarPhysics::reverseForce)
            .field("brakeForce", &CarPhysics::brakeForce)
            .field("handbrakeForce", &CarPhysics::handbrakeForce)
            .field("engineBraking", &CarPhysics::engineBraking)
            .field("topSpeed", &CarPhysics::topSpeed)
            .field("reverseSpeed", &CarPhysics::reverseSpeed)
            .field("maxSteerAngle", &CarPhysics::maxSteerAngle)
            .field("wheelFrontLeft", &CarPhysics::wheelFrontLeft)
            .field("wheelFrontRight", &CarPhysics::wheelFrontRight)
            .field("wheelRearLeft", &CarPhysics::wheelRearLeft)
            .field("wheelRearRight", &CarPhysics::wheelRearRight)
            .field("engineRunning", &CarPhysics::engineRunning_)
            .op("StopEngine", &CarPhysics::StopEngine)
            .op("StartEngine", &CarPhysics::StartEngine)
            .op<float>("SetCurrentSpeed", &CarPhysics::SetCurrentSpeed);
    }

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void attachChassis();
    void applyInputs(); // the wheels' forces for the inputs held and the speed now
    void poseWheel(const Handle<SceneObject>& wheel, int index);

    Vehicle vehicle_;
    Handle<RigidBody> body_;
    bool engineRunning_ = true;
    bool missingReported_ = false;
    float steer_ = 0, accel_ = 0, footbrake_ = 0, handbrake_ = 0;
};

} // namespace eng
