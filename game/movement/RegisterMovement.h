#pragma once
#include "engine/core/Registry.h"

namespace game {
// The player's movement and traversal components: flying, falling, climbing and the
// camera movers; walkers that lean with the ground.
void registerMovement(eng::Registry& r);
} // namespace game
