#pragma once
// Rectangles of the user interface and the arithmetic of anchored layout, as plain
// values. Screen space is in pixels, x right, y up, origin at the bottom-left corner
// of the screen; canvas units are screen pixels divided by the canvas scale factor.
#include "engine/core/Math.h"

namespace eng {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so a point on the edge shared by two neighbours belongs to one only.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool empty() const { return !(max.x > min.x) || !(max.y > min.y); }
};

// How a rectangle sits in its parent: anchors are fractions of the parent rectangle,
// the pivot a fraction of the rectangle itself; the anchored position moves the pivot
// away from the anchor point, and the size delta is added to the anchors' span.
struct Anchoring {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

struct Placement {
    Rect rect;       // in the parent's units
    Vec2 pivotPoint; // the pivot, in the parent's units
};

Placement placeInParent(const Rect& parent, const Anchoring& a);

// An element's frame: screen = origin + scale * local. `local` is the element's own
// rectangle with its pivot at the local origin.
struct UiFrame {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Rect local;

    Vec2 toScreen(Vec2 p) const { return origin + scale * p; }
    // The rectangle on the screen (a negative scale flips it; min stays below max).
    Rect screenRect() const;
    // The frame of a child placed by `a`, whose own scale is `childScale`.
    UiFrame child(const Anchoring& a, Vec2 childScale) const;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How many screen pixels one canvas unit covers.
// With ScaleWithScreenSize the factor blends, in log space, the width ratio (match 0)
// and the height ratio (match 1) of the screen to the reference resolution.
float canvasScaleFactor(ScaleMode mode, Vec2 screen, Vec2 reference, float matchWidthOrHeight, float constantFactor);

} // namespace eng
