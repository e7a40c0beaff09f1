/*
 * Counts the fingers on the button, so the first press and the last lift reach the input layer,
 * and keeps the pressed code so that the release matches it even if keyCode changes meanwhile.
 */
#include "engine/input/KeyButton.h"

#include "engine/input/InputSystem.h"

namespace eng {

void KeyButton::onPointerDown(const PointerEvent&) {
    if (fingers_++ > 0) return;
    heldKey_ = keyCode;
    if (InputSystem* in = InputSystem::current()) in->pressKey(heldKey_, InputSystem::sourceOf(*this));
}

void KeyButton::onPointerUp(const PointerEvent&) {
    // A lift that arrives after onDisable() has zeroed the count is ignored.
    if (fingers_ == 0 || --fingers_ > 0) return;
    if (InputSystem* in = InputSystem::find()) in->releaseKey(heldKey_, InputSystem::sourceOf(*this));
}

void KeyButton::onDisable() {
    if (fingers_ == 0) return;
    fingers_ = 0;
    if (InputSystem* in = InputSystem::find()) in->releaseKey(heldKey_, InputSystem::sourceOf(*this));
}

} // namespace eng
