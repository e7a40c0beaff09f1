#pragma once
#include "engine/core/Registry.h"

namespace game {
// Choosing and dressing the player, and the two-choice showroom.
void registerCustomization(eng::Registry& r);
} // namespace game
