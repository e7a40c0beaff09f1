#pragma once
#include "engine/core/Registry.h"

namespace game {
// The activity sequence and the screens of the game's flow.
void registerFlow(eng::Registry& r);
} // namespace game
