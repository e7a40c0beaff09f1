#pragma once
// A mission step on a trigger volume. The player (on foot, by car or on the horse)
// entering runs the main channel; an "AI2" opponent entering runs the second one. Each
// channel fires its first hook, waits, fires its middle hook, waits and fires its last
// hook, in game time, so a task panel that stops time holds it between stages. With
// `Interacted` the entry only arms the shared action button, and the press runs the
// channel. Every entry runs a new sequence; one-shot steps switch themselves off from
// their hooks.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class WaitTrigger : public eng::Component {
public:
    eng::Hook TriggerEvents, MidEvent, WaitEvent;    // main channel
    eng::Hook TriggerEvents1, MidEvent1, WaitEvent1; // second channel
    eng::Handle<eng::Button> actionbtn;              // the gameplay manager's, from start
    float eventmidwait = 0;                          // s between the first and the middle hook
    float eventwait = 0;                             // s between the middle and the last hook
    bool Interacted = false;                         // entry arms the action button

    void InvokeFunction() { startRoutine(stages(0)); }
    void InvokeFunction1() { startRoutine(stages(1)); }

    void start() override;
    void onDisable() override { armed_.release(); }
    void onDestroy() override { armed_.release(); }
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<WaitTrigger>& r) {
        r.hook("TriggerEvents", &WaitTrigger::TriggerEvents)
            .hook("MidEvent", &WaitTrigger::MidEvent)
            .hook("WaitEvent", &WaitTrigger::WaitEvent)
            .hook("TriggerEvents1", &WaitTrigger::TriggerEvents1)
            .hook("MidEvent1", &WaitTrigger::MidEvent1)
            .hook("WaitEvent1", &WaitTrigger::WaitEvent1)
            .field("actionbtn", &WaitTrigger::actionbtn)
            .field("eventmidwait", &WaitTrigger::eventmidwait)
            .field("eventwait", &WaitTrigger::eventwait)
            .field("Interacted", &WaitTrigger::Interacted)
            .op("InvokeFunction", &WaitTrigger::InvokeFunction)
            .op("InvokeFunction1", &WaitTrigger::InvokeFunction1);
    }

private:
    void takeSharedButton();
    void enter(int channel);
    eng::Routine stages(int channel);

    ArmedButton armed_;
    bool tookButton_ = false;
};

} // namespace game
