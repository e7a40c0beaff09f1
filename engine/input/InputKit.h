#pragma once
// The touch-control kit, for the game's registration and the runner.
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

namespace eng {

// The kit's scene components: "Joystick", "VirtualButton", "KeyButton", "TouchLookArea".
void registerInput(Registry& r);

// Adds the UI and input services to the runtime (once), and, when the runtime has a
// scripted input, makes its steps act through the input layer.
void installUiInput(Runtime& rt);

} // namespace eng
