#pragma once
// A picture on the UI that the finger drags and that snaps back home when let go: the
// dog's food, the kennel brush, the cotton pad and the vet's tools.
//
// While dragged, the item's own group lets touches through to what lies below and shows
// it at 0.75 alpha; each drag event moves it by the finger's movement in canvas units
// (pixels divided by the canvas scale factor). Letting go, wherever the finger is, puts
// it back on its slot, opaque and catching touches again (RealPosition). Presses and
// drops reach it and do nothing, so they do not fall through to what is behind.
//
//   { "type": "FeedingAnimals", "slot": "Canvas/Feeding/BowlSlot", "canvas": "Canvas", ... }
//
// The slot is a sibling laid out like the item: RealPosition copies its anchored
// position. The item's CanvasGroup and RectTransform are its own object's.
#include <cstdint>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace game {

class DragSnapItem : public eng::PointerHandler {
public:
    eng::Handle<eng::RectTransform> slot;          // home
    eng::Handle<eng::RectTransform> rectTransform; // the item's own, taken when it is created
    eng::Handle<eng::Canvas> canvas;               // without one, the canvas the item is on

    static constexpr float kDragAlpha = 0.75f;

    // Home, opaque, catching touches.
    void RealPosition();

    uint32_t pointerEvents() const override {
        return eng::kPointerDown | eng::kPointerBeginDrag | eng::kPointerDrag | eng::kPointerEndDrag |
               eng::kPointerDrop;
    }
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;
    void onCreate() override;

    // Pixels per canvas unit for the drag: the canvas's factor, 1 when there is none.
    float dragScale() const;

protected:
    // A drag has begun and the item went see-through (hints hide here).
    virtual void dragBegan() {}

    template <class T> static void reflectDrag(eng::Reflect<T>& r) {
        r.field("slot", &DragSnapItem::slot).field("canvas", &DragSnapItem::canvas);
        r.op("RealPosition", static_cast<void (T::*)()>(&DragSnapItem::RealPosition));
        r.op("SetEnabled", static_cast<void (T::*)(bool)>(&DragSnapItem::setEnabled));
    }

    eng::CanvasGroup* group() const;

    // An item's end: `first`, `firstWait` s later `mid`, `midWait` s after that `last`,
    // and the item's object goes (the fed food, the brush of a clean house).
    eng::Routine endThenGo(eng::Hook& first, float firstWait, eng::Hook& mid, float midWait, eng::Hook& last);
};

} // namespace game
