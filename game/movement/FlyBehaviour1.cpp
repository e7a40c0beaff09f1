/*
 * Supplies the base flight's toggle from the "Space" button's press.
 */
#include "game/movement/FlyBehaviour1.h"

#include "engine/input/Input.h"

namespace game {

bool FlyBehaviour1::togglePressed() const { return eng::Input::buttonDown("Space"); }

} // namespace game
