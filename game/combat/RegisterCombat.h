#pragma once
#include "engine/core/Registry.h"

namespace game {
// The fights: enemies' health and attacks, and the kid's contact note.
void registerCombat(eng::Registry& r);
} // namespace game
