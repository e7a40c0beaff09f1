/*
 * Counts down in update() and ends in checkTime(), which can also be called directly to end the
 * time early.
 */
#include "game/common/MyTimer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/common/GameplayHub.h"

namespace game {

std::string countdownLabel(float secondsLeft) {
    // The last frame usually overshoots zero; the player sees the clock stop at 0:0.
    const float left = secondsLeft > 0 ? secondsLeft : 0.0f;
    const long minutes = static_cast<long>(left / 60.0f);
    const long seconds = std::lround(std::fmod(left, 60.0f));
    return std::to_string(minutes) + ":" + std::to_string(seconds);
}

void MyTimer::update() {
    if (!setval) return;
    textCount -= eng::Time::deltaTime();
    if (eng::Text* label = timerText.get()) label->text = countdownLabel(textCount);
    if (textCount <= 0) checkTime();
}

void MyTimer::checkTime() {
    if (!setval) return;
    // Cleared before the hook or GameOver() runs, so a call back into checkTime() returns at the
    // guard and the loss is reported once.
    setval = false;
    setEnabled(false);
    if (!OnTimeUp.empty())
        OnTimeUp();
    else if (GameplayHub* hub = GameplayHub::get())
        hub->GameOver();
}

} // namespace game
