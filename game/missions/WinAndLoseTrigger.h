#pragma once
// A race to a place: the player reaching the volume (on foot, by car or on the horse)
// runs the main channel, and one of the others that can get there first ("AI1", "AI2",
// "Box1", "OtherCar") runs the second one. Both start at once on entry; each fires its
// first hook, waits, its middle hook, waits, and its last hook, in game time. The
// action button is the gameplay manager's and is never armed on entry; with
// `Interacted` the player leaving hides it and clears its handlers.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class WinAndLoseTrigger : public eng::Component {
public:
    eng::Hook TriggerEvents, MidEvent, WaitEvent;    // the player got there
    eng::Hook TriggerEvents1, MidEvent1, WaitEvent1; // someone else did
    eng::Handle<eng::Button> actionbtn;              // the gameplay manager's, from start
    float eventmidwait = 0;                          // s between the first and the middle hook
    float eventwait = 0;                             // s between the middle and the last hook
    bool Interacted = false;

    void InvokeFunction() { startRoutine(stages(0)); }

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<WinAndLoseTrigger>& r) {
        r.hook("TriggerEvents", &WinAndLoseTrigger::TriggerEvents)
            .hook("MidEvent", &WinAndLoseTrigger::MidEvent)
            .hook("WaitEvent", &WinAndLoseTrigger::WaitEvent)
            .hook("TriggerEvents1", &WinAndLoseTrigger::TriggerEvents1)
            .hook("MidEvent1", &WinAndLoseTrigger::MidEvent1)
            .hook("WaitEvent1", &WinAndLoseTrigger::WaitEvent1)
            .field("actionbtn", &WinAndLoseTrigger::actionbtn)
            .field("eventmidwait", &WinAndLoseTrigger::eventmidwait)
            .field("eventwait", &WinAndLoseTrigger::eventwait)
            .field("Interacted", &WinAndLoseTrigger::Interacted)
            .op("InvokeFunction", &WinAndLoseTrigger::InvokeFunction);
    }

private:
    void takeSharedButton();
    eng::Routine stages(int channel);

    bool tookButton_ = false;
};

} // namespace game
