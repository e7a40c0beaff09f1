#pragma once
// Pointer events: what a finger (or the mouse, or a scripted tap) does to the UI.
//
// A press goes to the topmost graphic under the finger that catches rays (see
// Graphic.h and CanvasGroup.h); each event then goes to the nearest object, from the
// hit upwards, with an enabled component that accepts it, and to every such component
// on that object. The object that takes the drag is chosen at the press and keeps
// receiving drag and end-drag events for the rest of the gesture, even when its group
// stops catching rays. On release: up to the pressed object; click when the finger
// is still over the object that would take a click; drop to what lies under the
// finger when a drag was under way; then end drag.
#include <cstdint>

#include "engine/core/Registry.h"

namespace eng {

enum class PointerEventType : uint32_t { Down, Up, Click, BeginDrag, Drag, EndDrag, Drop };

constexpr uint32_t pointerBit(PointerEventType t) { return 1u << static_cast<uint32_t>(t); }
constexpr uint32_t kPointerDown = pointerBit(PointerEventType::Down);
constexpr uint32_t kPointerUp = pointerBit(PointerEventType::Up);
constexpr uint32_t kPointerClick = pointerBit(PointerEventType::Click);
constexpr uint32_t kPointerBeginDrag = pointerBit(PointerEventType::BeginDrag);
constexpr uint32_t kPointerDrag = pointerBit(PointerEventType::Drag);
constexpr uint32_t kPointerEndDrag = pointerBit(PointerEventType::EndDrag);
constexpr uint32_t kPointerDrop = pointerBit(PointerEventType::Drop);
constexpr uint32_t kAllPointerEvents = (1u << 7) - 1;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};      // screen pixels, x right, y up, origin bottom-left
    Vec2 pressPosition{0, 0}; // where the finger came down
    // Pixels moved since this pointer's previous event; summed over a gesture's drag
    // events it is the whole movement since the press. Divide by the canvas scale
    // factor for canvas units.
    Vec2 delta{0, 0};
    bool dragging = false;
    Handle<SceneObject> hit;     // the graphic under the finger now (may be null)
    Handle<SceneObject> pressed; // the object that took the press
    Handle<SceneObject> dragged; // the object that takes the drag (drop: what was dragged)
};

class PointerHandler : public Component {
public:
    // The events this component accepts, as a mask of pointerBit values.
    virtual uint32_t pointerEvents() const = 0;
    // False: the drag starts with the first movement instead of after a few pixels
    // (sticks and sliders follow the finger at once).
    virtual bool useDragThreshold() const { return true; }

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onDrop(const PointerEvent&) {}

    bool accepts(PointerEventType t) const { return isActiveAndEnabled() && (pointerEvents() & pointerBit(t)); }
    void deliver(PointerEventType t, const PointerEvent& e);
};

} // namespace eng
