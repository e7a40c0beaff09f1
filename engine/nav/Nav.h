#pragma once
// What game code includes for navigation, and the registration of its components:
// "NavSurface", "NavAgent", "AICharacterControl".
#include "engine/core/Registry.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace eng {

void registerNav(Registry& r);

} // namespace eng
