/*
 * Boards a rider and releases the slide through one button that changes meaning. Entering the
 * trigger binds the button to slide(), whose routine fades, rebinds it to startslide() and seats
 * the rider in the tube. Two flags carry the state: offered_ lets update() take the button back
 * when the visitor goes, and boarding_ makes the trigger handlers, update() and further presses
 * stand aside until the routine ends.
 */
#include "game/waterpark/PlayerSlide.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/GameManager.h"
#include "game/missions/DialogueManager.h"
#include "game/waterpark/SlideRide.h"

namespace game {

void PlayerSlide::start() { player = slide::rider(player.get()); }

void PlayerSlide::showButton(bool on) {
    if (eng::Button* b = SlideButton.get()) b->object().setActive(on);
}

void PlayerSlide::onTriggerEnter(eng::Collider& other) {
    // Entry is ignored while boarding, since binding slide() again here would replace the
    // startslide() listener that the routine has already put on the button.
    if (!other.object().compareTag(kPlayerTag) || boarding_) return;
    eng::Button* b = SlideButton.get();
    if (!b) return;
    showButton(true);
    b->onClick.removeAllListeners();
    b->addClickListener(this, &PlayerSlide::slide);
    visitor_ = &other.object();
    offered_ = true;
}

void PlayerSlide::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag(kPlayerTag) || boarding_) return;
    withdraw();
}

// Shared by the exit handler and update(). Clearing the listeners as well as hiding the button
// leaves no slide() call behind on it.
void PlayerSlide::withdraw() {
    offered_ = false;
    visitor_ = nullptr;
    showButton(false);
    if (eng::Button* b = SlideButton.get()) b->onClick.removeAllListeners();
}

void PlayerSlide::update() {
    if (!offered_ || boarding_) return;
    eng::SceneObject* kid = visitor_.get();
    if (!kid || !kid->activeInHierarchy()) withdraw();
}

void PlayerSlide::slide() {
    if (boarding_) return; // a second press during the fade boards nobody twice
    startRoutine(Slide());
}

eng::Routine PlayerSlide::Slide() {
    boarding_ = true;
    if (eng::Button* b = SlideButton.get()) {
        // The old listener goes before the wait, and the button stays uninteractable until the
        // wait is over, so the second press comes after the fade.
        b->onClick.removeAllListeners();
        b->addClickListener(this, &PlayerSlide::startslide);
        b->interactable = false;
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
    co_await eng::seconds(kBoardSeconds);

    if (DialogueManager* d = DialogueManager::Instance.get()) d->LoadDialogue(Dialogue);
    if (eng::Button* b = SlideButton.get()) b->interactable = true;
    slide::setWalkingControlsAlpha(0);
    eng::SceneObject* tube = Tube.get();
    if (tube && tube->parent()) tube->parent()->setActive(true);
    eng::setActive(primary, false);
    eng::setActive(Secondary, true);

    // Asked again after the wait, because the active player may have changed since start().
    // Without a kid or a tube the seating is skipped, but the flags are still cleared below.
    player = slide::rider(player.get());
    if (eng::SceneObject* kid = player.get(); kid && tube) {
        kid->setParent(tube);
        if (eng::SceneObject* seat = tube->child(0)) {
            kid->setPosition(seat->position());
            kid->setRotation(seat->rotation());
        }
        // Gravity off and kinematic on: the kid is carried as a child of the tube instead of being
        // moved by its own physics.
        slide::setBody(*kid, false, true);
        slide::setAnimator(*kid, slideanimator);
    }
    // Both flags are cleared before the object goes off, so a slide switched on again can make a
    // new offer.
    boarding_ = false;
    offered_ = false;
    object().setActive(false);
}

void PlayerSlide::startslide() {
    // The body released is the tube's parent, not the tube or the kid. If any link is absent, the
    // effects, controls and hook below still run.
    if (eng::SceneObject* tube = Tube.get())
        if (eng::SceneObject* body = tube->parent())
            if (eng::RigidBody* rb = body->getComponent<eng::RigidBody>()) rb->setKinematic(false);
    eng::setActive(splash, true);
    eng::setActive(SlideControls, true);
    eng::setActive(Coins, true);
    showButton(false);
    OnSlide();
}

} // namespace game
