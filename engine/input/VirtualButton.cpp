/*
 * Counts the fingers on the button, so the input layer hears the first press and the last lift,
 * both under the name stored at press time and this component's source.
 */
#include "engine/input/VirtualButton.h"

#include "engine/input/InputSystem.h"

namespace eng {

void VirtualButton::onPointerDown(const PointerEvent&) {
    if (fingers_++ > 0) return;
    heldName_ = buttonName;
    if (InputSystem* in = InputSystem::current()) in->pressButton(heldName_, InputSystem::sourceOf(*this));
}

void VirtualButton::onPointerUp(const PointerEvent&) {
    if (fingers_ == 0 || --fingers_ > 0) return;
    if (InputSystem* in = InputSystem::find()) in->releaseButton(heldName_, InputSystem::sourceOf(*this));
}

void VirtualButton::onDisable() {
    // With no finger down there is nothing to release; zeroing the count makes later lifts do
    // nothing.
    if (fingers_ == 0) return;
    fingers_ = 0;
    if (InputSystem* in = InputSystem::find()) in->releaseButton(heldName_, InputSystem::sourceOf(*this));
}

} // namespace eng
