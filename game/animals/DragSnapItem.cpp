/*
 * Moves a UI item with the finger and returns it to its slot on release. Beginning a drag changes
 * the item's group, each drag event adds a scaled step, and RealPosition undoes both.
 */
#include "game/animals/DragSnapItem.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace game {

void DragSnapItem::onCreate() { rectTransform = object().getComponent<eng::RectTransform>(); }

eng::CanvasGroup* DragSnapItem::group() const { return object().getComponent<eng::CanvasGroup>(); }

float DragSnapItem::dragScale() const {
    const eng::Canvas* c = canvas.get();
    if (!c)
        if (const eng::RectTransform* rt = rectTransform.get()) c = rt->canvas();
    // A zero, negative or non-finite factor counts as 1, because onDrag divides by it. At factor
    // 2, a 30 pixel movement shifts the item 15 units.
    const float f = c ? c->scaleFactor() : 1.0f;
    return std::isfinite(f) && f > 0 ? f : 1.0f;
}

void DragSnapItem::RealPosition() {
    eng::RectTransform* rt = rectTransform.get();
    if (rt && slot) rt->anchoredPosition = slot->anchoredPosition;
    if (eng::CanvasGroup* g = group()) {
        g->blocksRaycasts = true;
        g->alpha = 1;
    }
}

void DragSnapItem::onBeginDrag(const eng::PointerEvent&) {
    if (eng::CanvasGroup* g = group()) {
        g->blocksRaycasts = false;
        g->alpha = kDragAlpha;
    }
    dragBegan();
}

void DragSnapItem::onDrag(const eng::PointerEvent& e) {
    eng::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    const eng::Vec2 step = e.delta / dragScale();
    if (std::isfinite(step.x) && std::isfinite(step.y)) rt->anchoredPosition += step;
}

void DragSnapItem::onEndDrag(const eng::PointerEvent&) { RealPosition(); }

// The hooks are references used again after the waits, so they must outlive the routine; pass the
// item's own fields, not locals.
eng::Routine DragSnapItem::endThenGo(eng::Hook& first, float firstWait, eng::Hook& mid, float midWait,
                                     eng::Hook& last) {
    first();
    co_await eng::seconds(firstWait);
    mid();
    co_await eng::seconds(midWait);
    last();
    object().setActive(false);
}

} // namespace game
