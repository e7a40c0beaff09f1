#pragma once
#include "engine/core/Registry.h"

namespace game {
// The fights and the hazards: enemies' health and attacks, the kid's contact note, the
// deadly and race hurdles, the damage overlay, the shark and its route, the crossbow.
void registerCombat(eng::Registry& r);
} // namespace game
