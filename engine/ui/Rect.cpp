/*
 * Computes anchored layout and canvas scale as pure arithmetic. placeInParent() resolves anchors
 * inside the parent's rectangle, UiFrame::child() turns the result into a frame, and chaining
 * child() from a root frame carries a nested item to screen pixels.
 */
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

Placement placeInParent(const Rect& parent, const Anchoring& a) {
    const Vec2 psize = parent.size();
    // Anchors 0 to 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors leave
    // the size delta as the whole size.
    const Vec2 size = (a.anchorMax - a.anchorMin) * psize + a.sizeDelta;
    // The anchor reference point slides between the two anchors with the pivot, so a
    // stretched rectangle keeps its margins whatever its pivot.
    const Vec2 ref = parent.min + (a.anchorMin + (a.anchorMax - a.anchorMin) * a.pivot) * psize;
    Placement out;
    out.pivotPoint = ref + a.anchoredPosition;
    out.rect.min = out.pivotPoint - a.pivot * size;
    out.rect.max = out.rect.min + size;
    return out;
}

Rect UiFrame::screenRect() const {
    Vec2 a = toScreen(local.min), b = toScreen(local.max);
    return Rect{glm::min(a, b), glm::max(a, b)};
}

UiFrame UiFrame::child(const Anchoring& a, Vec2 childScale) const {
    Placement p = placeInParent(local, a);
    UiFrame f;
    f.origin = toScreen(p.pivotPoint);
    f.scale = scale * childScale;
    // Measured from the pivot, so the frame's scale grows the rectangle around it.
    f.local = Rect{p.rect.min - p.pivotPoint, p.rect.max - p.pivotPoint};
    return f;
}

float canvasScaleFactor(ScaleMode mode, Vec2 screen, Vec2 reference, float match, float constantFactor) {
    constexpr float kSmallest = 1e-4f;
    if (mode == ScaleMode::ConstantPixelSize)
        return std::isfinite(constantFactor) && constantFactor > kSmallest ? constantFactor : 1.0f;
    // Written as a negated test so that NaN sizes also fall back to 1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Opposite ratios cancel in log space: width doubled and height halved at match 0.5 give 1,
    // where a plain average would give 1.25.
    const float f = std::exp2(logW + (logH - logW) * m);
    return std::isfinite(f) && f > kSmallest ? f : 1.0f;
}

} // namespace eng
