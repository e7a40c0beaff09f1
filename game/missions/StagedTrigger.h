#pragma once
// What the staged mission triggers share: two channels of three hooks, each fired in
// turn with a wait between (in game time, so a task panel that stops time holds it),
// the gameplay manager's action button taken at start, and with `Interacted` the
// player leaving hides that button and clears its handlers. Who starts which channel
// on entry is each trigger's own.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class StagedTrigger : public eng::Component {
public:
    eng::Hook TriggerEvents, MidEvent, WaitEvent;    // main channel: the player
    eng::Hook TriggerEvents1, MidEvent1, WaitEvent1; // second channel: someone else
    eng::Handle<eng::Button> actionbtn;              // the gameplay manager's, from start
    float eventmidwait = 0;                          // s between the first and the middle hook
    float eventwait = 0;                             // s between the middle and the last hook
    bool Interacted = false;

    void InvokeFunction() { startRoutine(stages(0)); }

    void start() override { takeSharedButton(); }
    void onTriggerExit(eng::Collider& other) override;

protected:
    template <class T> static void reflectStaged(eng::Reflect<T>& r) {
        r.hook("TriggerEvents", &T::TriggerEvents)
            .hook("MidEvent", &T::MidEvent)
            .hook("WaitEvent", &T::WaitEvent)
            .hook("TriggerEvents1", &T::TriggerEvents1)
            .hook("MidEvent1", &T::MidEvent1)
            .hook("WaitEvent1", &T::WaitEvent1)
            .template field<eng::Handle<eng::Button>>("actionbtn", &T::actionbtn)
            .template field<float>("eventmidwait", &T::eventmidwait)
            .template field<float>("eventwait", &T::eventwait)
            .template field<bool>("Interacted", &T::Interacted)
            .op("InvokeFunction", &T::InvokeFunction);
    }
    // The volume may hear its first entry in the fixed step before its start callback.
    void takeSharedButton();
    eng::Routine stages(int channel);

private:
    bool tookButton_ = false;
};

} // namespace game
