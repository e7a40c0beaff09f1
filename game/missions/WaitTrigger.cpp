#include "game/missions/WaitTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void WaitTrigger::enter(int channel) {
    if (!Interacted) {
        startRoutine(stages(channel));
        return;
    }
    eng::Button* b = actionbtn.get();
    if (!b) return;
    if (channel == 0)
        armed_.arm(*b, static_cast<StagedTrigger*>(this), &StagedTrigger::InvokeFunction);
    else
        armed_.arm(*b, this, &WaitTrigger::InvokeFunction1);
}

void WaitTrigger::onTriggerEnter(eng::Collider& other) {
    takeSharedButton();
    const eng::SceneObject& o = other.object();
    if (isPlayerTag(o)) enter(0);
    if (o.compareTag("AI2")) enter(1);
}

} // namespace game
