#pragma once
// A step the player starts with the action button, which also brings a flying player
// down: entering sets the player's flight-cancel switch and arms the button; the press
// (or leaving) clears the switch again. The press runs `Beforework`, hides the button,
// and `mideventwait` seconds of game time later runs `afterwork`.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class NewWaitTrigger : public eng::Component {
public:
    eng::Hook Beforework, afterwork;
    eng::Handle<eng::Button> actionbtn;
    float mideventwait = 0;               // s between Beforework and afterwork
    eng::Handle<eng::SceneObject> player; // the flying player that came in, if any

    void InvokeFunction() { startRoutine(work()); }

    void onDisable() override { armed_.release(); }
    void onDestroy() override { armed_.release(); }
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<NewWaitTrigger>& r) {
        r.hook("Beforework", &NewWaitTrigger::Beforework)
            .hook("afterwork", &NewWaitTrigger::afterwork)
            .field("actionbtn", &NewWaitTrigger::actionbtn)
            .field("mideventwait", &NewWaitTrigger::mideventwait)
            .field("player", &NewWaitTrigger::player)
            .op("InvokeFunction", &NewWaitTrigger::InvokeFunction);
    }

private:
    eng::Routine work();

    ArmedButton armed_;
};

} // namespace game
