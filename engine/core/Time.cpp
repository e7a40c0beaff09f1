/*
 * Advances the clocks: a frame length is clamped between 0 and maxDelta_ before scaling, so after
 * a long hitch scaled and unscaled time both drop the excess.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::reset() {
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    fixedDelta_ = 0.02f;
    volume_ = 1;
    time_ = unscaledTime_ = 0;
    frame_ = 0;
    inFixed_ = false;
}

void Time::beginFrame(float frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    if (frameSeconds > maxDelta_) frameSeconds = maxDelta_;
    unscaledDelta_ = frameSeconds;
    delta_ = frameSeconds * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;
}

} // namespace eng
