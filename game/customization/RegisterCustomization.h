#pragma once
#include "engine/core/Registry.h"

namespace game {
// The character screen, the dressing screen, quick play and the changes of clothes.
void registerCustomization(eng::Registry& r);
} // namespace game
