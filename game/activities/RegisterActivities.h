#pragma once
#include "engine/core/Registry.h"

namespace game {
// The mini-games of the activities: darts, the gallery, ball games, chores, rides.
void registerActivities(eng::Registry& r);
} // namespace game
