#pragma once
// A step the player starts with the action button while the world all but stops:
// entering slows the game to the length of one physics step (a small fraction of
// normal speed) and arms the button; the press restores normal speed, runs
// `Beforework`, hides the button and `mideventwait` seconds later runs `afterwork`.
// Leaving hides the button and restores normal speed.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TriggerSteps.h"

namespace game {

class NewWaitTrigger1 : public eng::Component {
public:
    eng::Hook Beforework, afterwork;
    eng::Handle<eng::Button> actionbtn;
    float mideventwait = 0; // s between Beforework and afterwork

    void InvokeFunction() { startRoutine(work()); }

    void onDisable() override;
    void onDestroy() override { armed_.release(); }
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<NewWaitTrigger1>& r) {
        r.hook("Beforework", &NewWaitTrigger1::Beforework)
            .hook("afterwork", &NewWaitTrigger1::afterwork)
            .field("actionbtn", &NewWaitTrigger1::actionbtn)
            .field("mideventwait", &NewWaitTrigger1::mideventwait)
            .op("InvokeFunction", &NewWaitTrigger1::InvokeFunction);
    }

private:
    void normalSpeed();
    eng::Routine work();

    ArmedButton armed_;
    float slowScale_ = -1; // the speed this step slowed the world to; -1 when it did not
};

} // namespace game
