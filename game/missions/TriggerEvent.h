#pragma once
// A one-press step that also brings a flying player down: the player entering is
// remembered, its flight-cancel switch is set and the action button is armed; the
// press clears the switch, runs `TriggerEvents` and hides the button. Leaving hides
// the button and clears its handlers but keeps the switch set.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class TriggerEvent : public eng::Component {
public:
    eng::Hook TriggerEvents;
    eng::Hook AfterTriggerEvent; // authored for the scene; the step itself never fires it
    eng::Handle<eng::Button> actionbtn;
    eng::Handle<eng::SceneObject> player; // the player that came in

    void InvokeFunction();

    void onDisable() override { armed_.release(); }
    void onDestroy() override { armed_.release(); }
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<TriggerEvent>& r) {
        r.hook("TriggerEvents", &TriggerEvent::TriggerEvents)
            .hook("AfterTriggerEvent", &TriggerEvent::AfterTriggerEvent)
            .field("actionbtn", &TriggerEvent::actionbtn)
            .field("player", &TriggerEvent::player)
            .op("InvokeFunction", &TriggerEvent::InvokeFunction);
    }

private:
    ArmedButton armed_;
};

} // namespace game
