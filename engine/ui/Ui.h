#pragma once
// The user interface and input, for the game's registration and the runner.
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

namespace eng {

// Every UI and touch-control component under its scene name: "Canvas",
// "RectTransform", "CanvasGroup", "Image", "Text", "Button", "Slider", "ButtonShine",
// "PointerEvents", "Joystick", "VirtualButton", "KeyButton".
void registerUi(Registry& r);

// Adds the UI and input services to the runtime (once), and, when the runtime has a
// scripted input, makes its steps act through the input layer.
void installUiInput(Runtime& rt);

} // namespace eng
