#pragma once
// Aiming at things and pulling them in. A ray through the middle of the screen looks
// for something of `targetLayer`: while it finds one the action button shows and the
// cross-hair turns red, and the action button (`PressButton`) yanks the first thing
// aimed at towards the kid's hand with a flash of the rope. Standing at an "Item"
// shows the pick-up button; a "thief" in range shows the character-pull button.
//
//   { "type": "ObjectInteractionController", "playerHand": "Boy/Model/Hips/Spine/ArmR/Fist",
//     "lineRenderer": "Boy/Rope", "button": "Canvas/HUD/Pull", "Characterpull": "Canvas/HUD/PullThief",
//     "pickUpButton": "Canvas/HUD/PickUp", "CrossHair": "Canvas/HUD/CrossHair",
//     "targetLayer": ["Props"], "animator": "Boy/Model", "Player": "Boy", "Sound": "Boy/PullSound",
//     "CharacterEvent": [...], "InteractEvent": [...] }
//
// Both kids sit in the gameplay scene and the HUD's buttons call both; the one out of
// play (or with this component switched off) does nothing.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"

namespace game {

// The impulse that pulls a thing at `target` towards `hand`: the whole offset times
// `force`, so a pull from twice as far is twice as hard.
eng::Vec3 pullImpulse(const eng::Vec3& hand, const eng::Vec3& target, float force);
// The spin that goes with it: about the axis across the pull and the world's up, of
// size `force`; none when the pull is straight up or down (or nothing).
eng::Vec3 pullSpin(const eng::Vec3& hand, const eng::Vec3& target, float force);

class ObjectInteractionController : public eng::Component {
public:
    float interactionForce = 10;
    eng::Handle<eng::SceneObject> interactableObject; // the first thing aimed at; receives the pull
    eng::Handle<eng::SceneObject> playerHand;         // pulls end here
    eng::Vec3 targetPosition{0, 0, 0};                // the point under the cross-hair
    eng::Handle<eng::LineRenderer> lineRenderer;      // the rope, shown for a pull
    eng::Handle<eng::SceneObject> button;             // the action button
    eng::Handle<eng::SceneObject> Characterpull;      // the thief-pull button
    eng::Handle<eng::SceneObject> pickUpButton;
    eng::Handle<eng::Image> CrossHair;
    float raycastDistance = eng::kInfinity;
    eng::LayerMask targetLayer;
    eng::Handle<eng::Animator> animator; // "Pick" trigger, "Punch" bool
    eng::Handle<eng::SceneObject> Player;
    eng::Handle<eng::SceneObject> Sound;
    eng::Hook CharacterEvent;
    eng::Hook InteractEvent;

    static constexpr float kPunchPoseSeconds = 1.0f;

    void PressButton();
    void OnPressCharacterPull();
    void StartPunchAnimation();
    void PickUpObject();
    void PlayPickAnimation(eng::SceneObject* item);

    static void reflect(eng::Reflect<ObjectInteractionController>& r) {
        r.field("interactionForce", &ObjectInteractionController::interactionForce)
            .field("interactableObject", &ObjectInteractionController::interactableObject)
            .field("playerHand", &ObjectInteractionController::playerHand)
            .field("targetPosition", &ObjectInteractionController::targetPosition)
            .field("lineRenderer", &ObjectInteractionController::lineRenderer)
            .field("button", &ObjectInteractionController::button)
            .field("Characterpull", &ObjectInteractionController::Characterpull)
            .field("pickUpButton", &ObjectInteractionController::pickUpButton)
            .field("CrossHair", &ObjectInteractionController::CrossHair)
            .field("raycastDistance", &ObjectInteractionController::raycastDistance)
            .field("targetLayer", &ObjectInteractionController::targetLayer)
            .field("animator", &ObjectInteractionController::animator)
            .field("Player", &ObjectInteractionController::Player)
            .field("Sound", &ObjectInteractionController::Sound)
            .hook("CharacterEvent", &ObjectInteractionController::CharacterEvent)
            .hook("InteractEvent", &ObjectInteractionController::InteractEvent)
            .op("PressButton", &ObjectInteractionController::PressButton)
            .op("OnPressCharacterPull", &ObjectInteractionController::OnPressCharacterPull)
            .op("StartPunchAnimation", &ObjectInteractionController::StartPunchAnimation)
            .op("PickUpObject", &ObjectInteractionController::PickUpObject)
            .op<eng::SceneObject*>("PlayPickAnimation", &ObjectInteractionController::PlayPickAnimation);
    }

    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    eng::Routine Delay();
    eng::Routine PlayPunchAnimation();
    void rope(bool on);
    void tint(const eng::Vec4& c);
    void clearPickUp();
};

} // namespace game
