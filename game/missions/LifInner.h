#pragma once
// The lift car's volume. Standing in it shows the lift button and the lift camera;
// a press rides the lift to the other floor (up from the bottom, down from the top),
// carrying the player along for the ride's 6 s. The button stays hidden from the
// press until the player leaves the car and steps in again, and the door volume
// ignores the player during the ride.
//
//   { "type": "LifInner", "LiftSystem": "Tower/Lift", "liftouter": "Tower/LiftDoor",
//     "LiftButton": "Canvas/LiftButton", "Up": "LiftUp", "Down": "LiftDown",
//     "PrimaryCamera": "MainCamera", "LiftCamera": "Tower/LiftCamera" }
#include "engine/anim/AssetRefs.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/missions/LiftOuter.h"

namespace game {

class LifInner : public eng::Component {
public:
    static constexpr float kRideSeconds = 6;

    eng::Handle<eng::SceneObject> LiftSystem; // plays the ride clips
    bool UpState = false;
    bool DownState = true; // the lift starts at the bottom
    eng::Handle<LiftOuter> liftouter;
    eng::Handle<eng::Button> LiftButton;
    eng::AnimClipRef Up, Down;
    eng::Handle<eng::SceneObject> PrimaryCamera, LiftCamera;
    eng::Handle<eng::SceneObject> player; // the gameplay manager's active player, at start

    void Lift_up_down(); // starts a ride

    static void reflect(eng::Reflect<LifInner>& r) {
        r.field("LiftSystem", &LifInner::LiftSystem)
            .field("UpState", &LifInner::UpState)
            .field("DownState", &LifInner::DownState)
            .field("liftouter", &LifInner::liftouter)
            .field("LiftButton", &LifInner::LiftButton)
            .field("Up", &LifInner::Up)
            .field("Down", &LifInner::Down)
            .field("PrimaryCamera", &LifInner::PrimaryCamera)
            .field("LiftCamera", &LifInner::LiftCamera)
            .op("Lift_up_down", &LifInner::Lift_up_down);
    }

    void start() override;
    void onDisable() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    eng::Routine ride();
    void setDoorVolume(bool on);
    void endRide(); // the door volume back on, the player let go

    eng::Handle<eng::SceneObject> rider_;     // whom the running ride carries
    eng::Handle<eng::SceneObject> riderFrom_; // where the rider hung before (Players, say)
    bool riding_ = false;
};

} // namespace game
