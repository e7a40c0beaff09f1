#pragma once
#include "engine/core/Registry.h"

namespace game {
// Hazards and weapons: the deadly and race hurdles, the damage overlay, the shark and
// its route, the crossbow.
void registerCombat(eng::Registry& r);
} // namespace game
