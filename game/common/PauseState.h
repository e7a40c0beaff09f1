#pragma once
// Whether the pause panel holds the game. Pause stops time (scale 0); components that
// set the time scale every frame (the damage overlay, the coaster ride) set it through
// setTimeScale, which leaves it at 0 while the game is paused. A new gameplay scene is
// never paused.
#include "engine/core/Time.h"

namespace game {

class PauseState {
public:
    static bool paused() { return paused_; }
    static void set(bool on) { paused_ = on; }
    // The time scale `scale`, unless the game is paused.
    static void setTimeScale(float scale) { eng::Time::setTimeScale(paused_ ? 0.0f : scale); }

private:
    static inline bool paused_ = false;
};

} // namespace game
