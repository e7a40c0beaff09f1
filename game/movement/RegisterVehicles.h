#pragma once
#include "engine/core/Registry.h"

namespace game {
// The game's cars: stick driving, flights to a landing point, car health, pulling.
void registerVehicles(eng::Registry& r);
} // namespace game
