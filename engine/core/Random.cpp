#include "engine/core/Random.h"

namespace eng {
namespace {
// splitmix64 seeding a xoshiro256**: small, fast and identical on every platform.
uint64_t s_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::seed(uint64_t s) {
    for (auto& w : s_state) {
        s += 0x9E3779B97F4A7C15ull;
        uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        w = z ^ (z >> 31);
    }
}

uint64_t Random::next() {
    uint64_t* s = s_state;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift: unbiased enough for game draws, and no modulo skew on small spans.
    uint64_t r = static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * span) >> 64);
    return static_cast<int>(lo + static_cast<int64_t>(r));
}

float Random::value() { return static_cast<float>((next() >> 40) * (1.0 / 16777215.0)); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

} // namespace eng
