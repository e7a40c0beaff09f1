/*
 * Counts the player's colliders in the trigger, so a player with two keeps the controls up (1, 2,
 * then 1) until the last one leaves or the component is disabled.
 */
#include "game/movement/NearbyControls.h"

namespace game {

void NearbyControls::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (inside_++ == 0) show(true);
}

void NearbyControls::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player") || inside_ == 0) return;
    if (--inside_ == 0) show(false);
}

void NearbyControls::onDisable() {
    if (inside_ > 0) show(false);
    inside_ = 0;
}

void NearbyControls::show(bool on) {
    for (const auto& c : Controls) eng::setActive(c, on);
}

} // namespace game
