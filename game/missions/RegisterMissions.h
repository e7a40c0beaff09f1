#pragma once
#include "engine/core/Registry.h"

namespace game {
// Dialogue, cutscenes, the trigger volumes that advance a mission, and the mission
// world's interactive pieces: doors, lifts, the bus stop and guide arrows.
void registerMissions(eng::Registry& r);
} // namespace game
