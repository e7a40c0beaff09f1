#pragma once
// The kid's close-range moves on the HUD's kit keys: K kicks (half a second into the
// kick, whatever physical thing lies ahead of the camera flies off), P punches (the
// fist's hit volume is armed for half a second). `EnableEffect` shows the power
// effect and, in the first activity, pulls the thief in.
//
//   { "type": "KickController", "playerAnimator": "Boy/Model", "MainObj": "Boy",
//     "Sound": "Boy/KickSound", "PunchCollider": "Boy/Model/Hips/Spine/ArmR/Fist",
//     "Particles": "Boy/PowerFx" }
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace game {

class KickController : public eng::Component {
public:
    float kickForce = 1000;  // size of the kick's impulse
    float raycastRange = 10; // how far ahead the kick reaches
    eng::Handle<eng::Animator> playerAnimator;
    eng::Handle<eng::SceneObject> MainObj;       // where the kick ray starts
    eng::Handle<eng::SceneObject> Sound;         // its audio source plays when a kick lands
    eng::Handle<eng::SceneObject> PunchCollider; // its box collider is the punch's hit volume
    eng::Handle<eng::SceneObject> Particles;     // the power effect

    static constexpr float kKickDelaySeconds = 0.5f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kEffectSeconds = 1.2f;

    // The power effect for a moment; in the first activity it also pulls the thief.
    // The HUD calls both kids: the one out of play does nothing.
    void EnableEffect() {
        if (isActiveAndEnabled()) startRoutine(effect());
    }
    // Knocks away what lies ahead of the camera, if physics moves it.
    void Kick();

    static void reflect(eng::Reflect<KickController>& r) {
        r.field("kickForce", &KickController::kickForce)
            .field("raycastRange", &KickController::raycastRange)
            .field("playerAnimator", &KickController::playerAnimator)
            .field("MainObj", &KickController::MainObj)
            .field("Sound", &KickController::Sound)
            .field("PunchCollider", &KickController::PunchCollider)
            .field("Particles", &KickController::Particles)
            .op("EnableEffect", &KickController::EnableEffect)
            .op("Kick", &KickController::Kick);
    }

    void update() override;
    void onDisable() override;

private:
    eng::Routine Delaykick();
    eng::Routine DelayPUNCH();
    eng::Routine effect();
    void armPunch(bool on);

    int punchesRunning_ = 0; // punch routines between arming and disarming the fist
};

} // namespace game
