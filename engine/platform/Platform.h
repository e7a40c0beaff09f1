#pragma once
// The platform's scene components, for the game's registration: "WebLinks".
#include "engine/core/Registry.h"

namespace eng {

void registerPlatform(Registry& r);

} // namespace eng
