#pragma once
#include "engine/core/Registry.h"

namespace game {
// The player's movement and traversal: flying, falling, climbing, the camera movers,
// the cars (stick driving, flights to a landing point, car health, pulling), and
// kicks, punches and pulls, walkers that lean with the ground.
void registerMovement(eng::Registry& r);
} // namespace game
