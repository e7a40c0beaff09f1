#pragma once
#include "engine/core/Registry.h"

namespace game {
// The player's movement and traversal components: flying, falling, climbing, the
// camera movers, and kicks, punches and pulls.
void registerMovement(eng::Registry& r);
} // namespace game
