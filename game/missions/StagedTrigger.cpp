#include "game/missions/StagedTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void StagedTrigger::takeSharedButton() {
    if (tookButton_) return;
    tookButton_ = true;
    if (hasGameManager()) actionbtn = sharedActionButton();
}

void StagedTrigger::onTriggerExit(eng::Collider& other) {
    if (Interacted && isPlayerTag(other.object())) disarmButton(actionbtn.get());
}

eng::Routine StagedTrigger::stages(int channel) {
    const bool main = channel == 0;
    (main ? TriggerEvents : TriggerEvents1)();
    hideButton(actionbtn.get());
    co_await eng::seconds(eventmidwait);
    (main ? MidEvent : MidEvent1)();
    co_await eng::seconds(eventwait);
    (main ? WaitEvent : WaitEvent1)();
}

} // namespace game
