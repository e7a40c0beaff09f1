#pragma once
// A car that leaves the ground (off a ramp, over an edge) flies level and straight at
// its landing target once it has been in the air for a quarter of a second, and lands
// under its own physics when it gets within 4 m; then this component switches off.
// However it is switched off mid-flight (DisableCarController, the landing, the car
// put away), the rotation the flight froze is released, so the car tumbles and lands
// as a car again.
//
//   { "type": "CarController", "speed": 10, "target": "Ramp/Landing" }
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace game {

class CarController : public eng::Component {
public:
    static constexpr float kGroundRay = 1;       // m, straight down from the car
    static constexpr float kFlightDelay = 0.25f; // s airborne before the flight takes over
    static constexpr float kLandingDistance = 4; // m from the target

    float speed = 10; // m/s in flight
    eng::Handle<eng::SceneObject> target;
    eng::Handle<eng::RigidBody> rb; // this object's body, at start
    bool isGrounded = true;
    float airTime = 0;

    void DisableCarController() { setEnabled(false); }

    static void reflect(eng::Reflect<CarController>& r) {
        r.field("speed", &CarController::speed)
            .field("target", &CarController::target)
            .field("isGrounded", &CarController::isGrounded)
            .field("airTime", &CarController::airTime)
            .op("DisableCarController", &CarController::DisableCarController);
    }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    // Gives back the rotation the flight froze, if it froze it.
    void releaseRotation();

    bool froze_ = false;
};

} // namespace game
