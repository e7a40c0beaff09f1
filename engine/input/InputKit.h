#pragma once
// The touch-control kit's scene components: "Joystick", "VirtualButton", "KeyButton", "TouchLookArea".
#include "engine/core/Registry.h"

namespace eng {
void registerInputKit(Registry& r);
} // namespace eng
