#pragma once
// The keyboard's punch (the physical P key): the fist's hit volume is armed and the
// animator's "Punch" trigger set; the punch animation's end event (`PunchAnimationEnd`)
// disarms it and starts the cooldown, after which the next punch may start.
//
//   { "type": "PunchController", "Hand": "Boy/Model/Hips/Spine/ArmR/Fist", "punchCooldown": 0.5 }
//
// A punch the animator leaves before its end event (a hit taken plays "Hit" over it)
// ends there, as if the event had come.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace game {

class PunchController : public eng::Component {
public:
    float punchCooldown = 0.5f; // seconds between the end of one punch and the next
    bool isPunching = false;
    float currentCooldown = 0;
    eng::Handle<eng::Animator> animator; // the one on this object, at start
    eng::Handle<eng::SceneObject> Hand;  // its collider is the punch's hit volume

    // The animator's state (and trigger) of the punch.
    static constexpr const char* kPunchState = "Punch";

    void EnableTrigger();
    void DisableTrigger();
    void PunchAnimationEnd();

    static void reflect(eng::Reflect<PunchController>& r) {
        r.field("punchCooldown", &PunchController::punchCooldown)
            .field("isPunching", &PunchController::isPunching)
            .field("currentCooldown", &PunchController::currentCooldown)
            .field("Hand", &PunchController::Hand)
            .op("EnableTrigger", &PunchController::EnableTrigger)
            .op("DisableTrigger", &PunchController::DisableTrigger)
            .op("PunchAnimationEnd", &PunchController::PunchAnimationEnd);
    }

    void start() override;
    void update() override;

private:
    // Whether the animator plays (or fades into) the punch on any layer.
    bool inPunch() const;
    void setHand(bool on);

    bool punchSeen_ = false; // the animator has entered the punch since the key
};

} // namespace game
