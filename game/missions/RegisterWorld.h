#pragma once
#include "engine/core/Registry.h"

namespace game {
// The mission world's interactive pieces: doors, lifts, the bus stop and guide arrows.
void registerMissionsWorld(eng::Registry& r);
} // namespace game
