#pragma once
// Drives one model from hooks: its animator's bools, triggers, layer weights and
// controller, its pose, and whether its body is left to physics. The horse's run and
// the animals' feeding go through it; any scene object may carry one.
//
//   { "type": "ModelsAnimator", "model": "Stables/Horse" }
//   "onClick": [{ "target": "Stables/HorseDriver", "component": "ModelsAnimator",
//                 "call": "Animationtrue", "arg": "Run" }]
//
// A missing model, or a model without an animator or body, makes the operations that
// need them do nothing.
#include <string>

#include "engine/core/Registry.h"

namespace eng {
class Animator;
}

namespace game {

class ModelsAnimator : public eng::Component {
public:
    eng::Handle<eng::SceneObject> model;

    // Seconds a pulse keeps its bool true.
    static constexpr float kPulseSeconds = 0.5f;
    // When the delayed pose call asks to be run.
    static constexpr float kPoseCallSeconds = 0.35f;

    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void AnimationIsTrigger(std::string anim);
    // The bool true, then false again after kPulseSeconds of game time.
    void Animtationtruefalse(std::string anim) { startRoutine(AnimationTrueFalse(std::move(anim))); }
    // The model takes the world position and rotation of `position2`.
    void SetPositionAndRotation(eng::SceneObject* position2);
    void SetRotation(eng::SceneObject* position2);
    // Physics takes over the model's body.
    void PlayerRigidBody();
    // The model stops animating where it stands.
    void NullAnimator();
    void NewAnimator(std::string NewAnim);
    void LayerWaitSetTrue(int index);
    void LayerWaitSetFalse(int index);
    // Asks for "ModelPositionAndRotation" later; no operation of that name exists, so
    // the request is logged and nothing moves.
    void WaitFunctionPosRot() { startRoutine(delayedPoseCall()); }
    void ChangeAITarget(eng::SceneObject*) {}

    static void reflect(eng::Reflect<ModelsAnimator>& r) {
        r.field("model", &ModelsAnimator::model)
            .op<std::string>("Animationtrue", &ModelsAnimator::Animationtrue)
            .op<std::string>("Animationfalse", &ModelsAnimator::Animationfalse)
            .op<std::string>("AnimationIsTrigger", &ModelsAnimator::AnimationIsTrigger)
            .op<std::string>("Animtationtruefalse", &ModelsAnimator::Animtationtruefalse)
            .op<eng::SceneObject*>("SetPositionAndRotation", &ModelsAnimator::SetPositionAndRotation)
            .op<eng::SceneObject*>("SetRotation", &ModelsAnimator::SetRotation)
            .op("PlayerRigidBody", &ModelsAnimator::PlayerRigidBody)
            .op("NullAnimator", &ModelsAnimator::NullAnimator)
            .op<std::string>("NewAnimator", &ModelsAnimator::NewAnimator)
            .op<int>("LayerWaitSetTrue", &ModelsAnimator::LayerWaitSetTrue)
            .op<int>("LayerWaitSetFalse", &ModelsAnimator::LayerWaitSetFalse)
            .op("WaitFunctionPosRot", &ModelsAnimator::WaitFunctionPosRot)
            .op<eng::SceneObject*>("ChangeAITarget", &ModelsAnimator::ChangeAITarget);
    }

private:
    eng::Animator* animator() const;
    eng::Routine AnimationTrueFalse(std::string anim);
    eng::Routine delayedPoseCall();
};

} // namespace game
