/*
 * Forwards named operations to the model's components. The animator is looked up again on each
 * call instead of being cached, so a change of model takes effect at the next operation. The two
 * delayed operations run as routines on this component, not on the model.
 */
#include "game/activities/ModelsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"

namespace game {

eng::Animator* ModelsAnimator::animator() const { return model ? model->getComponent<eng::Animator>() : nullptr; }

void ModelsAnimator::Animationtrue(std::string anim) {
    if (eng::Animator* a = animator()) a->setBool(anim, true);
}

void ModelsAnimator::Animationfalse(std::string anim) {
    if (eng::Animator* a = animator()) a->setBool(anim, false);
}

void ModelsAnimator::AnimationIsTrigger(std::string anim) {
    if (eng::Animator* a = animator()) a->setTrigger(anim);
}

// Needs both objects and copies the pose once; the model does not follow position2 afterwards.
void ModelsAnimator::SetPositionAndRotation(eng::SceneObject* position2) {
    if (!model || !position2) return;
    model->setPosition(position2->position());
    model->setRotation(position2->rotation());
}

void ModelsAnimator::SetRotation(eng::SceneObject* position2) {
    if (model && position2) model->setRotation(position2->rotation());
}

void ModelsAnimator::PlayerRigidBody() {
    if (eng::RigidBody* b = model ? model->getComponent<eng::RigidBody>() : nullptr) b->setKinematic(false);
}

void ModelsAnimator::NullAnimator() {
    if (eng::Animator* a = animator()) a->clearController();
}

void ModelsAnimator::NewAnimator(std::string NewAnim) {
    if (eng::Animator* a = animator()) a->setController(NewAnim);
}

// Weight 1 gives the layer full influence and LayerWaitSetFalse puts it back to 0, with no blend
// between them.
void ModelsAnimator::LayerWaitSetTrue(int index) {
    if (eng::Animator* a = animator()) a->setLayerWeight(index, 1);
}

void ModelsAnimator::LayerWaitSetFalse(int index) {
    if (eng::Animator* a = animator()) a->setLayerWeight(index, 0);
}

// The name is taken by value so that the routine owns it across the wait; a reference could dangle
// before the bool is cleared.
eng::Routine ModelsAnimator::AnimationTrueFalse(std::string anim) {
    Animationtrue(anim);
    co_await eng::seconds(kPulseSeconds);
    Animationfalse(anim);
}

eng::Routine ModelsAnimator::delayedPoseCall() {
    co_await eng::seconds(kPoseCallSeconds);
    eng::Log::info("ModelsAnimator on " + object().path() + ": no operation \"ModelPositionAndRotation\" to call");
}

} // namespace game
