/*
 * Applies `speed` as a Z rotation once per update, unscaled by frame time.
 */
#include "game/movement/RotateHelper.h"

namespace game {

void RotateHelper::update() { object().rotate(eng::Vec3(0, 0, speed)); }

} // namespace game
