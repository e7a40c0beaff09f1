#pragma once
// The shooting gallery's clock: counts down from `ShootingTime` each time it is
// enabled, shows minutes and seconds ("1:5"), can be paused and resumed from hooks,
// and when it runs out starts the gameplay manager's fade and switches itself off
// 0.75 s later. Whatever wins or loses the gallery is wired in the scene (a MyTimer
// of the same length gives the loss); the two target hooks are never fired here.
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace game {

class ShootingGameTimer : public eng::Component {
public:
    eng::Handle<eng::Text> timerText;
    float textCount = 0;    // seconds left
    float ShootingTime = 0; // the countdown's length
    bool setval = true;     // the countdown runs
    eng::Hook TargetAcheivedEvents;
    eng::Hook TargetNotAchevied;
    float maxValue = 0; // copy of the length; not read

    static constexpr float kOffAfterSeconds = 0.75f; // from the end to switching off

    // False pauses the countdown, true resumes it. A finished and re-enabled timer
    // stays paused until this is called with true.
    void boolenbabled(bool setbool) { setval = setbool; }
    // Ends the countdown if it runs.
    void checkTime();

    void onEnable() override {
        textCount = ShootingTime;
        maxValue = ShootingTime;
    }
    void update() override;

    static void reflect(eng::Reflect<ShootingGameTimer>& r) {
        r.field("timerText", &ShootingGameTimer::timerText)
            .field("textCount", &ShootingGameTimer::textCount)
            .field("ShootingTime", &ShootingGameTimer::ShootingTime)
            .field("setval", &ShootingGameTimer::setval)
            .hook("TargetAcheivedEvents", &ShootingGameTimer::TargetAcheivedEvents)
            .hook("TargetNotAchevied", &ShootingGameTimer::TargetNotAchevied)
            .field("maxValue", &ShootingGameTimer::maxValue)
            .op<bool>("boolenbabled", &ShootingGameTimer::boolenbabled)
            .op("checkTime", &ShootingGameTimer::checkTime);
    }

private:
    // The ending: the fade, then off.
    eng::Routine TargetAcheived();
};

} // namespace game
