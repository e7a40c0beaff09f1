#pragma once
#include "engine/core/Registry.h"

namespace game {
// The trigger volumes that advance a mission.
void registerTriggers(eng::Registry& r);
} // namespace game
