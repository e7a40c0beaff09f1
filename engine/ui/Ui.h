#pragma once
// The user interface, for the game's registration: "Canvas", "RectTransform",
// "CanvasGroup", "Image", "Text", "Button", "Slider", "ButtonShine", "PointerEvents".
// The touch controls on it register with the input layer (engine/input/InputKit.h).
#include "engine/core/Registry.h"

namespace eng {

void registerUi(Registry& r);

} // namespace eng
