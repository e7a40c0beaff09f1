/*
 * Decides whether a control reacts and which tint it shows; the disabled colour wins over a press
 * still held.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Selectable::isInteractable() const { return interactable && groupStateOf(object()).interactable; }

Vec4 Selectable::tint() const {
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

// A press on a control that is switched off is not remembered, so switching it on mid-press does
// not show it pressed.
void Selectable::onPointerDown(const PointerEvent&) { pressed_ = isInteractable(); }

} // namespace eng
