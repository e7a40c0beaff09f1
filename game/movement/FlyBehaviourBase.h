#pragma once
// What the two flight components share: taking off and landing on a button, flying
// toward where the camera looks (climbing and diving with its pitch), sprinting, and
// lying the capsule along the flight. A flight is one behaviour of the player's
// BehaviourManager; taking off from the default behaviour makes it current, landing
// hands the player back to the default behaviour.
//
// However a flight ends (landing, a cancel, another behaviour becoming current, the
// component switched off) the player gets its gravity and upright capsule back.
// The flight brakes itself by `flyDrag` (per second, a share of the velocity), which
// caps the speed its thrust builds up at flySpeed x 100 / flyDrag m/s (twice that
// sprinting).
#include "engine/anim/Animator.h"
#include "engine/kits/ControllerBehaviour.h"
#include "engine/physics/CapsuleCollider.h"

namespace game {

class FlyBehaviourBase : public eng::ControllerBehaviour {
public:
    float flySpeed = 4;             // flight acceleration scale (x 100)
    float sprintFactor = 2;         // acceleration multiplier while sprinting
    float flyMaxVerticalAngle = 60; // camera pitch limit while flying, degrees
    float flyDrag = 40;             // air resistance while flying, per second
    int flyBool = eng::Animator::stringToHash("Fly");
    bool fly = false;
    eng::Handle<eng::CapsuleCollider> col;
    eng::Hook BeforeFlyEvent; // on take-off
    eng::Hook AfterFlyEvent;  // on landing

    void start() override;
    void update() override;
    void onDisable() override;
    void LocalFixedUpdate() override;
    void OnOverride() override;
    void OnLeaveCurrent() override;

    void FlyManagement(float horizontal, float vertical);
    // The flight direction for the stick, turning the player toward it; its length
    // follows the stick.
    eng::Vec3 Rotating(float horizontal, float vertical);

protected:
    // The take-off / landing button went down this frame.
    virtual bool togglePressed() const = 0;
    // After the frame's own steps (the cancel check of FlyBehaviour).
    virtual void afterFrame() {}

    // Nothing overrides, and the temporary lock is free or the default behaviour's.
    bool mayToggle() const;
    // Take off when grounded, land when flying.
    void toggleFlight();

    template <class T> static void reflectFlight(eng::Reflect<T>& r) {
        reflectBehaviour(r);
        r.template field<float>("flySpeed", &FlyBehaviourBase::flySpeed)
            .template field<float>("sprintFactor", &FlyBehaviourBase::sprintFactor)
            .template field<float>("flyMaxVerticalAngle", &FlyBehaviourBase::flyMaxVerticalAngle)
            .template field<float>("flyDrag", &FlyBehaviourBase::flyDrag)
            .template field<int>("flyBool", &FlyBehaviourBase::flyBool)
            .template field<bool>("fly", &FlyBehaviourBase::fly)
            .template field<eng::Handle<eng::CapsuleCollider>>("col", &FlyBehaviourBase::col)
            .hook("BeforeFlyEvent", &FlyBehaviourBase::BeforeFlyEvent)
            .hook("AfterFlyEvent", &FlyBehaviourBase::AfterFlyEvent);
    }

private:
    void upright(bool yes);
    void holdBody();
    // Gives the body its gravity back; `always` switches it on even when this flight
    // did not take it (the landing toggle).
    void releaseBody(bool always);
    // Ends a flight without the landing's events and camera reset.
    void endFlight();

    bool holdsBody_ = false;
};

} // namespace game
