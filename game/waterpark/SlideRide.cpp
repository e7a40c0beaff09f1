/*
 * Helpers used by both ends of a ride, so boarding and arriving pick the rider and change the
 * body, animator and controls in the same way. Each one passes quietly over a manager or component
 * it cannot find.
 */
#include "game/waterpark/SlideRide.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/GameplayHub.h"
#include "game/missions/TimelineManager.h"

namespace game::slide {

eng::SceneObject* rider(eng::SceneObject* authored) {
    if (GameplayHub* hub = GameplayHub::get())
        if (eng::SceneObject* kid = hub->ActivePlayer.get()) return kid;
    return authored;
}

void setWalkingControlsAlpha(float alpha) {
    TimelineManager* timeline = TimelineManager::Instance.get();
    // Group 2 needs at least three entries in the list; with two, the call does nothing.
    if (!timeline || timeline->Fade.size() <= static_cast<size_t>(kWalkingControlsGroup)) return;
    if (eng::CanvasGroup* g = timeline->Fade[kWalkingControlsGroup].get()) g->alpha = alpha;
}

void setBody(eng::SceneObject& kid, bool gravity, bool kinematic) {
    if (eng::RigidBody* b = kid.getComponent<eng::RigidBody>()) {
        b->setUseGravity(gravity);
        b->setKinematic(kinematic);
    }
}

void setAnimator(eng::SceneObject& kid, const eng::AnimatorControllerRef& controller) {
    // An empty controller reference leaves the animator with the one it has.
    if (!controller.asset) return;
    if (eng::Animator* a = kid.getComponent<eng::Animator>()) a->setController(controller.asset);
}

} // namespace game::slide
