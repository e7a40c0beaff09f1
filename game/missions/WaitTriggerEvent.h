#pragma once
// A three-stage mission step that answers the player on foot. Entering runs the stages
// (first hook and the action button hidden, a wait, the middle hook, a wait, the last
// hook, in game time), or with `Interacted` arms the action button so that the press
// runs them. Without `Interacted` anything leaving the volume runs them again. The
// button is the gameplay manager's shared one unless `ModeCar` keeps the authored one.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class WaitTriggerEvent : public eng::Component {
public:
    eng::Hook TriggerEvents, MidEvent, WaitEvent;
    eng::Handle<eng::Button> actionbtn; // replaced by the shared button at start unless ModeCar
    float mideventwait = 0;             // s between the first and the middle hook
    float lasteventwait = 0;            // s between the middle and the last hook
    bool Interacted = false;            // entry arms the action button
    bool ModeCar = false;               // keep the authored button

    void InvokeFunction() { startRoutine(stages()); }
    // The same three stages, leaving the button alone.
    void SimpleInvokeWithOutButton() { startRoutine(stagesWithoutButton()); }

    void start() override;
    void onDisable() override { armed_.release(); }
    void onDestroy() override { armed_.release(); }
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<WaitTriggerEvent>& r) {
        r.hook("TriggerEvents", &WaitTriggerEvent::TriggerEvents)
            .hook("MidEvent", &WaitTriggerEvent::MidEvent)
            .hook("WaitEvent", &WaitTriggerEvent::WaitEvent)
            .field("actionbtn", &WaitTriggerEvent::actionbtn)
            .field("mideventwait", &WaitTriggerEvent::mideventwait)
            .field("lasteventwait", &WaitTriggerEvent::lasteventwait)
            .field("Interacted", &WaitTriggerEvent::Interacted)
            .field("ModeCar", &WaitTriggerEvent::ModeCar)
            .op("InvokeFunction", &WaitTriggerEvent::InvokeFunction)
            .op("SimpleInvokeWithOutButton", &WaitTriggerEvent::SimpleInvokeWithOutButton);
    }

private:
    void takeSharedButton();
    eng::Routine stages();
    eng::Routine stagesWithoutButton();

    ArmedButton armed_;
    bool tookButton_ = false;
};

} // namespace game
