#pragma once
// A countdown that loses the activity when it runs out. The label shows minutes and
// seconds ("1:30"); it counts scaled game time, so a stopped world stops the clock.
// When `OnTimeUp` is authored (a cutscene that shows the loss, which opens the lose
// panel at its end), running out fires it instead of opening the lose panel at once.
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace game {

// "m:s" for `secondsLeft`: whole minutes, then the rest rounded to whole seconds, no
// padding (59.7 reads "0:60", 65.2 reads "1:5"). Time that has run out reads "0:0".
std::string countdownLabel(float secondsLeft);

class MyTimer : public eng::Component {
public:
    eng::Handle<eng::Text> timerText;
    float textCount = 0; // seconds left
    float levelTime = 0; // the start value
    bool setval = true;  // the countdown runs
    float maxValue = 0;  // copy of the start value
    eng::Hook OnTimeUp;  // how the loss is shown; empty: the lose panel at once

    void onEnable() override {
        textCount = levelTime;
        maxValue = levelTime;
    }
    void update() override;

    void boolenbabled(bool flag) { setval = flag; }
    // Time is up: the lose panel (or OnTimeUp), once; the countdown then stays off.
    void checkTime();

    static void reflect(eng::Reflect<MyTimer>& r) {
        r.field("timerText", &MyTimer::timerText)
            .field("textCount", &MyTimer::textCount)
            .field("levelTime", &MyTimer::levelTime)
            .range(0, eng::kLongestWait)
            .field("setval", &MyTimer::setval)
            .field("maxValue", &MyTimer::maxValue)
            .hook("OnTimeUp", &MyTimer::OnTimeUp)
            .op<bool>("boolenbabled", &MyTimer::boolenbabled)
            .op("checkTime", &MyTimer::checkTime);
    }
};

} // namespace game
