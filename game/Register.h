#pragma once
#include "engine/core/Registry.h"

namespace game {
// Every component the game's scenes may name: the engine's, then each game
// subsystem's (game/Register.cpp lists them).
void registerGame(eng::Registry& r);
} // namespace game
