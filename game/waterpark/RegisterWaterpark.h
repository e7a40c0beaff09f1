#pragma once
#include "engine/core/Registry.h"

namespace game {

// The water park: the slides, their tubes and the ring and boat shop.
void registerWaterpark(eng::Registry& r);

} // namespace game
