#pragma once
// A crossbow bolt in flight. Launched, it flies at `speed` straight at its target. From
// its start the game runs at half speed and the aiming camera is held at its follow
// target; 0.85 s of game time later (1.7 s of real time) the camera is let go (a second
// on), the game is back at normal speed and the bolt is gone. Striking the shark (tagged
// "Shark") ends that at once and plays the shark's hit effect.
//
// A bolt that ends any other way (destroyed, switched off, its scene left) gives the
// normal speed back if the game still runs at its half speed, and lets the camera go.
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

class ArrowMover : public eng::Component {
public:
    float speed = 30;               // m/s
    eng::Handle<eng::RigidBody> rb; // the bolt's body (its own when not set)
    eng::Vec3 TargetPosition{0, 0, 0};
    eng::Vec3 direction{0, 0, 0}; // unit flight direction

    static constexpr float kSlowMotion = 0.5f;
    static constexpr float kFlightSeconds = 0.85f;

    // Launches the bolt towards `Target`.
    void MoveArrow(eng::Vec3 Target);
    void CameraChange() {}

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onDisable() override;

    static void reflect(eng::Reflect<ArrowMover>& r) {
        r.field("speed", &ArrowMover::speed)
            .field("rb", &ArrowMover::rb)
            .field("TargetPosition", &ArrowMover::TargetPosition)
            .field("direction", &ArrowMover::direction)
            .op("CameraChange", &ArrowMover::CameraChange);
    }

private:
    eng::Routine ChangeCamera();
    // The shot is over: the camera let go later, normal speed now.
    void endShot();
    eng::RigidBody* body();

    eng::RoutineId changeCamera_;
    bool flying_ = false; // started, and its shot not yet over
};

} // namespace game
