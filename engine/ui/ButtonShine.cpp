/*
 * Advances a looping clock through sweep plus rest, and turns its position into the band's place
 * across the button.
 */
#include "engine/ui/ButtonShine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace eng {

namespace {
// Floor for a zero or negative sweep, which could otherwise divide by zero in band().
constexpr float kShortest = 0.01f;
}

void ButtonShine::update() {
    const float period = std::max(sweepSeconds, kShortest) + std::max(restSeconds, 0.0f);
    elapsed_ = std::fmod(elapsed_ + Time::unscaledDeltaTime(), period);
}

float ButtonShine::band() const {
    if (!isActiveAndEnabled()) return -1;
    const float sweep = std::max(sweepSeconds, kShortest);
    return elapsed_ < sweep ? elapsed_ / sweep : -1;
}

} // namespace eng
