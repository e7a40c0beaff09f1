#pragma once
#include "engine/core/Registry.h"

namespace game {
// Animal care: feeding the dog and the panda, cleaning a kennel, treating the hurt dog.
void registerAnimals(eng::Registry& r);
} // namespace game
