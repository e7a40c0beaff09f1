#pragma once
// Pointer events as event hooks: authored calls in the scene, and handlers that code
// adds at run time (add this component to any UI object, then addListener). It accepts
// only the events whose hook has something to call, so it does not swallow the
// others on their way to a parent.
#include "engine/ui/PointerHandler.h"

namespace eng {

class PointerEvents : public PointerHandler {
public:
    Hook pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag, drop;

    Hook& hookFor(PointerEventType t);
    // The event being delivered (or the last one), for handlers that want the
    // position or the delta.
    const PointerEvent& lastEvent() const { return last_; }

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override { fire(PointerEventType::Down, e); }
    void onPointerUp(const PointerEvent& e) override { fire(PointerEventType::Up, e); }
    void onPointerClick(const PointerEvent& e) override { fire(PointerEventType::Click, e); }
    void onBeginDrag(const PointerEvent& e) override { fire(PointerEventType::BeginDrag, e); }
    void onDrag(const PointerEvent& e) override { fire(PointerEventType::Drag, e); }
    void onEndDrag(const PointerEvent& e) override { fire(PointerEventType::EndDrag, e); }
    void onDrop(const PointerEvent& e) override { fire(PointerEventType::Drop, e); }

    static void reflect(Reflect<PointerEvents>& r) {
        r.hook("onPointerDown", &PointerEvents::pointerDown)
            .hook("onPointerUp", &PointerEvents::pointerUp)
            .hook("onPointerClick", &PointerEvents::pointerClick)
            .hook("onBeginDrag", &PointerEvents::beginDrag)
            .hook("onDrag", &PointerEvents::drag)
            .hook("onEndDrag", &PointerEvents::endDrag)
            .hook("onDrop", &PointerEvents::drop);
    }

private:
    void fire(PointerEventType t, const PointerEvent& e);
    PointerEvent last_;
};

} // namespace eng
