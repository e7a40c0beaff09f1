/*
 * On enable, shows Boy for character preference 0 or Girl for 1; other values show neither.
 */
#include "game/movement/FallingGirlBoy.h"

#include "game/common/PlayerPrefsManager.h"

namespace game {

void FallingGirlBoy::onEnable() {
    const int c = PlayerPrefsManager::CharacterPref();
    eng::SceneObject* figure = c == 0 ? Boy.get() : c == 1 ? Girl.get() : nullptr;
    if (figure) figure->setActive(true);
}

} // namespace game
