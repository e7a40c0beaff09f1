/*
 * Passes a click to onClick only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::onPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && isInteractable()) onClick();
}

} // namespace eng
