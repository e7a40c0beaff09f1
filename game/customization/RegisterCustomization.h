#pragma once
#include "engine/core/Registry.h"

namespace game {
// The character screen, the dressing screen, quick play, the changes of clothes and the
// two-choice showroom.
void registerCustomization(eng::Registry& r);
} // namespace game
