#pragma once
#include "engine/core/Registry.h"

namespace game {
// The player's movement and traversal: flying, falling, climbing, the camera movers,
// and the cars (stick driving, flights to a landing point, car health, pulling).
void registerMovement(eng::Registry& r);
} // namespace game
