/*
 * Holds back finished loads until tick() has counted down their delay, or finishes them inside the
 * call when there is none.
 */
#include "game/services/ads/SimulatedNetwork.h"

#include <utility>

namespace game {

void SimulatedNetwork::afterLoadDelay(std::function<void()> finish) {
    if (!finish) return;
    if (loadDelay <= 0) {
        finish();
        return;
    }
    timers_.push_back({loadDelay, std::move(finish)});
}

void SimulatedNetwork::tick(float dt) {
    if (timers_.empty()) return;
    std::vector<std::function<void()>> due;
    for (size_t i = 0; i < timers_.size();) {
        timers_[i].remaining -= dt;
        // Subtracting frame times can leave a tiny remainder such as 0.000004, which would
        // otherwise cost one more tick.
        if (timers_[i].remaining <= 1e-5f) {
            due.push_back(std::move(timers_[i].finish));
            timers_.erase(timers_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Answers may start further loads; those wait for the next tick.
    for (auto& f : due) f();
}

} // namespace game
