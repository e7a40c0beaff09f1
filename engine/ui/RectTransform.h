#pragma once
// The layout rectangle of a UI item, anchored to its parent's rectangle.
//
// What the rest of the game can rely on (2D trigger colliders on UI items use it):
// whenever layout runs (at the start of every frame, before the fixed steps, again
// after the frame's pointer events, at the end of every frame, and when the screen
// size changes), every object under a canvas gets
//   - world position = the centre of its rectangle in screen pixels (x right, y up,
//     origin at the bottom-left of the screen), z = 0;
//   - lossyScale x, y = its scale on the screen: the canvas scale factor times the
//     local scales of the canvas's descendants down to it.
// So a rectangle of `size()` canvas units covers size() * lossyScale pixels. The
// canvas's own object is put at the screen centre with local scale = scale factor.
// UI items are not rotated; their authored object position is replaced by layout.
// An object under a canvas without a RectTransform fills its parent's rectangle.
#include "engine/core/Registry.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    Anchoring anchoring() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    // The rectangle on the screen now, in pixels; empty when not under a canvas.
    Rect screenRect() const;
    // Width and height in canvas units, before any scale.
    Vec2 size() const;
    // The canvas that lays this item out (the outermost one above it), or nullptr.
    Canvas* canvas() const;

    static void reflect(Reflect<RectTransform>& r) {
        r.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }
};

// The frame of any object under a canvas, computed now from the canvas down.
// Returns false when the object has no enabled canvas above it (or is one that is not
// the outermost).
bool uiFrameOf(const SceneObject& o, UiFrame& out);
// The anchoring of an object: its RectTransform's, or "fill the parent".
Anchoring anchoringOf(const SceneObject& o);

} // namespace eng
