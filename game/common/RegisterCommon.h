#pragma once
#include "engine/core/Registry.h"

namespace game {
// The shared game pieces: stored values, small utilities, the player in play.
void registerCommon(eng::Registry& r);
} // namespace game
