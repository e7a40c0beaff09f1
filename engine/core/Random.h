#pragma once
// One seedable generator for the whole game, so a seeded run is repeatable.
#include <cstdint>

namespace eng {

class Random {
public:
    static void seed(uint64_t s);
    // Uniform int in [minInclusive, maxExclusive); returns min when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static uint64_t next();
};

} // namespace eng
