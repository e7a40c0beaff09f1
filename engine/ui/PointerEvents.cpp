/*
 * Gives each pointer event type its hook, and builds the accepted mask from the hooks that have
 * something to call.
 */
#include "engine/ui/PointerEvents.h"

namespace eng {

Hook& PointerEvents::hookFor(PointerEventType t) {
    switch (t) {
    case PointerEventType::Down: return pointerDown;
    case PointerEventType::Up: return pointerUp;
    case PointerEventType::Click: return pointerClick;
    case PointerEventType::BeginDrag: return beginDrag;
    case PointerEventType::Drag: return drag;
    case PointerEventType::EndDrag: return endDrag;
    case PointerEventType::Drop: return drop;
    }
    return pointerDown;
}

uint32_t PointerEvents::pointerEvents() const {
    uint32_t m = 0;
    // The order must match PointerEventType, because the index becomes the bit: a lone click hook,
    // at index 2, gives mask 4.
    const Hook* hooks[] = {&pointerDown, &pointerUp, &pointerClick, &beginDrag, &drag, &endDrag, &drop};
    for (uint32_t i = 0; i < 7; ++i)
        if (!hooks[i]->empty()) m |= 1u << i;
    return m;
}

void PointerEvents::fire(PointerEventType t, const PointerEvent& e) {
    // Stored first, since invoke() passes no event and handlers read it through lastEvent().
    last_ = e;
    hookFor(t).invoke();
}

} // namespace eng
