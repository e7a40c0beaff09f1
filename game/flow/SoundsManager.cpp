/*
 * Registers an empty click listener on the sound button, if one is set.
 */
#include "game/flow/SoundsManager.h"

namespace game {

void SoundsManager::start() {
    if (eng::Button* b = soundButton.get()) b->onClick.addListener(this, [] {});
}

} // namespace game
