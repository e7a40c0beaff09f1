#pragma once
#include "engine/core/Registry.h"

namespace game {
// The shared game pieces: stored values.
void registerCommon(eng::Registry& r);
// The activity sequence and the screens of the game's flow.
void registerFlow(eng::Registry& r);
// Dialogue, cutscenes and the mission steps.
void registerMissions(eng::Registry& r);
// Every game subsystem, for the runner.
void registerGame(eng::Registry& r);
} // namespace game
