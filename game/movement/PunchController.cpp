/*
 * Runs a punch from key press to cooldown. The key arms the hand's collider and sets the animator
 * trigger, then update watches the animator until the punch is over. PunchAnimationEnd closes it,
 * called either through its registered op or by update when the punch state is left early.
 */
#include "game/movement/PunchController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace game {

void PunchController::start() { animator = object().getComponent<eng::Animator>(); }

void PunchController::update() {
    // The countdown may dip below zero for one frame; only a cooldown of exactly zero
    // lets a punch start.
    if (currentCooldown > 0)
        currentCooldown -= eng::Time::deltaTime();
    else
        currentCooldown = 0;

    if (isPunching) {
        // The animator may not have entered the punch yet when this first runs, so leaving counts
        // only after entering was seen.
        if (inPunch())
            punchSeen_ = true;
        else if (punchSeen_)
            PunchAnimationEnd(); // cut short: the end event will never come
    }

    // With 0.01 s left, a 0.016 s frame leaves -0.006 and the key is refused; the next update sets
    // 0 and accepts it.
    if (eng::Input::keyboardKeyDown(eng::KeyCode::P) && !isPunching && currentCooldown == 0) {
        isPunching = true;
        punchSeen_ = false;
        EnableTrigger();
        if (eng::Animator* a = animator.get()) a->setTrigger(kPunchState);
    }
}

bool PunchController::inPunch() const {
    const eng::Animator* a = animator.get();
    if (!a) return false;
    for (int layer = 0; layer < a->layerCount(); ++layer)
        if (a->currentState(layer) == kPunchState || a->nextState(layer) == kPunchState) return true;
    return false;
}

void PunchController::setHand(bool on) {
    if (eng::SceneObject* h = Hand.get())
        if (auto* c = h->getComponent<eng::Collider>()) c->setEnabled(on);
}

void PunchController::EnableTrigger() { setHand(true); }

void PunchController::DisableTrigger() {
    setHand(false);
    // Clears a trigger the animator has not used, which could otherwise start a punch later.
    if (eng::Animator* a = animator.get()) a->resetTrigger(kPunchState);
}

void PunchController::PunchAnimationEnd() {
    isPunching = false;
    punchSeen_ = false;
    DisableTrigger();
    currentCooldown = punchCooldown;
}

} // namespace game
