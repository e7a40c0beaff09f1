#include "game/missions/WinAndLoseTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void WinAndLoseTrigger::start() { takeSharedButton(); }

void WinAndLoseTrigger::takeSharedButton() {
    if (tookButton_) return;
    tookButton_ = true;
    if (hasGameManager()) actionbtn = sharedActionButton();
}

void WinAndLoseTrigger::onTriggerEnter(eng::Collider& other) {
    takeSharedButton();
    const eng::SceneObject& o = other.object();
    if (isPlayerTag(o)) startRoutine(stages(0));
    // The others that can get there before the player.
    if (hasTag(o, {"AI1", "AI2", "Box1", "OtherCar"})) startRoutine(stages(1));
}

void WinAndLoseTrigger::onTriggerExit(eng::Collider& other) {
    if (Interacted && isPlayerTag(other.object())) disarmButton(actionbtn.get());
}

eng::Routine WinAndLoseTrigger::stages(int channel) {
    const bool main = channel == 0;
    (main ? TriggerEvents : TriggerEvents1)();
    hideButton(actionbtn.get());
    co_await eng::seconds(eventmidwait);
    (main ? MidEvent : MidEvent1)();
    co_await eng::seconds(eventwait);
    (main ? WaitEvent : WaitEvent1)();
}

} // namespace game
