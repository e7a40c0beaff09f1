#include "game/missions/WaitTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void WaitTrigger::start() { takeSharedButton(); }

// The volume may hear its first entry in the fixed step before its start callback.
void WaitTrigger::takeSharedButton() {
    if (tookButton_) return;
    tookButton_ = true;
    if (hasGameManager()) actionbtn = sharedActionButton();
}

void WaitTrigger::enter(int channel) {
    if (!Interacted) {
        startRoutine(stages(channel));
        return;
    }
    eng::Button* b = actionbtn.get();
    if (!b) return;
    if (channel == 0)
        armed_.arm(*b, this, &WaitTrigger::InvokeFunction);
    else
        armed_.arm(*b, this, &WaitTrigger::InvokeFunction1);
}

void WaitTrigger::onTriggerEnter(eng::Collider& other) {
    takeSharedButton();
    const eng::SceneObject& o = other.object();
    if (isPlayerTag(o)) enter(0);
    if (o.compareTag("AI2")) enter(1);
}

void WaitTrigger::onTriggerExit(eng::Collider& other) {
    if (Interacted && isPlayerTag(other.object())) disarmButton(actionbtn.get());
}

eng::Routine WaitTrigger::stages(int channel) {
    const bool main = channel == 0;
    (main ? TriggerEvents : TriggerEvents1)();
    hideButton(actionbtn.get());
    co_await eng::seconds(eventmidwait);
    (main ? MidEvent : MidEvent1)();
    co_await eng::seconds(eventwait);
    (main ? WaitEvent : WaitEvent1)();
}

} // namespace game
