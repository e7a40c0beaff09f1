#pragma once
// Turning a walking character to face where it goes.
#include "engine/core/Math.h"

namespace eng {

// `from` turned about the vertical towards facing `direction` (its horizontal part),
// by at most `maxDegrees`. A direction with no horizontal length keeps `from`.
Quat turnTowards(const Quat& from, const Vec3& direction, float maxDegrees);

} // namespace eng
