/*
 * Turns trigger entries and exits into runs of a timed coroutine that fires three hooks. Which
 * button it hides or arms is settled once, by start() or an earlier entry.
 */
#include "game/missions/WaitTriggerEvent.h"

#include "engine/physics/Collider.h"

namespace game {

void WaitTriggerEvent::start() { takeSharedButton(); }

void WaitTriggerEvent::takeSharedButton() {
    // The flag makes the second call do nothing, so a button assigned after the first is kept.
    if (tookButton_) return;
    tookButton_ = true;
    if (!ModeCar && hasGameManager()) actionbtn = sharedActionButton();
}

void WaitTriggerEvent::onTriggerEnter(eng::Collider& other) {
    takeSharedButton();
    if (!other.object().compareTag("Player")) return;
    if (!Interacted) {
        startRoutine(stages());
        return;
    }
    if (eng::Button* b = actionbtn.get()) armed_.arm(*b, this, &WaitTriggerEvent::InvokeFunction);
}

void WaitTriggerEvent::onTriggerExit(eng::Collider& other) {
    if (!Interacted) {
        // Whatever leaves, the step runs again.
        startRoutine(stages());
        return;
    }
    if (hasTag(other.object(), {"Player", "PlayerCar"})) disarmButton(actionbtn.get());
}

eng::Routine WaitTriggerEvent::stages() {
    // With mideventwait 2 and lasteventwait 3, the hooks fire 0, 2 and 5 s after the routine
    // starts.
    TriggerEvents();
    hideButton(actionbtn.get());
    co_await eng::seconds(mideventwait);
    MidEvent();
    co_await eng::seconds(lasteventwait);
    WaitEvent();
}

eng::Routine WaitTriggerEvent::stagesWithoutButton() {
    TriggerEvents();
    co_await eng::seconds(mideventwait);
    MidEvent();
    co_await eng::seconds(lasteventwait);
    WaitEvent();
    co_await eng::nextFrame();
}

} // namespace game
