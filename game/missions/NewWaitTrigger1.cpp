#include "game/missions/NewWaitTrigger1.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

void NewWaitTrigger1::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Inside a contact callback the frame time is the physics step.
    eng::Time::setTimeScale(eng::Time::deltaTime());
    slowScale_ = eng::Time::timeScale();
    if (eng::Button* b = actionbtn.get()) armed_.arm(*b, this, &NewWaitTrigger1::InvokeFunction);
}

void NewWaitTrigger1::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    hideButton(actionbtn.get());
    normalSpeed();
}

void NewWaitTrigger1::normalSpeed() {
    eng::Time::setTimeScale(1);
    slowScale_ = -1;
}

// Switched off while the player is still waiting inside: the world must not stay
// slow. A speed someone else set since (a task panel stopping time) is left alone.
void NewWaitTrigger1::onDisable() {
    armed_.release();
    if (slowScale_ >= 0 && eng::Time::timeScale() == slowScale_) normalSpeed();
    slowScale_ = -1;
}

eng::Routine NewWaitTrigger1::work() {
    normalSpeed();
    Beforework();
    hideButton(actionbtn.get());
    co_await eng::seconds(mideventwait);
    afterwork();
}

} // namespace game
