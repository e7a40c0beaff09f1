/*
 * Turns an event type into a call of the matching virtual handler.
 */
#include "engine/ui/PointerHandler.h"

namespace eng {

// Does not consult accepts(), so a disabled component or a type outside its mask still gets the
// call.
void PointerHandler::deliver(PointerEventType t, const PointerEvent& e) {
    switch (t) {
    case PointerEventType::Down: onPointerDown(e); break;
    case PointerEventType::Up: onPointerUp(e); break;
    case PointerEventType::Click: onPointerClick(e); break;
    case PointerEventType::BeginDrag: onBeginDrag(e); break;
    case PointerEventType::Drag: onDrag(e); break;
    case PointerEventType::EndDrag: onEndDrag(e); break;
    case PointerEventType::Drop: onDrop(e); break;
    }
}

} // namespace eng
