/*
 * Keeps a stored value that value() clamps on every read, so the range and rounding hold even for
 * authored fields. Code and pointer input both end in set(), which stores the value, moves the
 * fill and handle, then calls the listeners if asked to and the value changed. Changes to the
 * limits or rounding go through rangeChanged() instead.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::clampValue(float v) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, so it is clamped again: with limits 0 to 2.5, a value of 2.5
    // rounds to 3 and comes back as 2.5.
    if (wholeNumbers_) v = std::clamp(std::round(v), lo, hi);
    return v;
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return; // keep the last good value
    const float before = value();
    value_ = clampValue(v);
    updateVisuals();
    // Comes after updateVisuals(), so listeners find the fill and handle already at the new value.
    if (notify && value_ != before) onValueChanged();
}

void Slider::rangeChanged(float before) {
    value_ = value();
    updateVisuals();
    if (value_ != before) onValueChanged();
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    if (!std::isfinite(v)) return;
    // Read before the limit changes, because value() clamps against the current limits and would
    // hide the move from rangeChanged().
    const float before = value();
    minValue_ = v;
    rangeChanged(before);
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v)) return;
    const float before = value();
    maxValue_ = v;
    rangeChanged(before);
}

void Slider::setWholeNumbers(bool on) {
    const float before = value();
    wholeNumbers_ = on;
    rangeChanged(before);
}

float Slider::normalizedValue() const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // Equal limits would divide by zero below; the slider then shows its start.
    if (hi - lo <= 0) return 0;
    return (value() - lo) / (hi - lo);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // With limits 0 to 10 and whole numbers on, 0.37 becomes 3.7 and is stored as 4.
    setValue(lo + (hi - lo) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::onCreate() {
    // Authored values arrive raw; hold them to the range from the start.
    value_ = value();
    updateVisuals();
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    followPointer(e);
}

void Slider::onDrag(const PointerEvent& e) { followPointer(e); }

void Slider::followPointer(const PointerEvent& e) {
    // Checked on every move, so a control switched off during a drag stops following the finger.
    if (!isInteractable()) return;
    UiFrame f;
    if (!uiFrameOf(object(), f)) return;
    const Rect r = f.screenRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float span = horizontal ? r.size().x : r.size().y;
    if (!(span > 0)) return;
    float t = horizontal ? (e.position.x - r.min.x) / span : (e.position.y - r.min.y) / span;
    // Pointer positions grow rightwards and upwards, so these directions are mirrored: a quarter
    // of the way from the left gives 0.75 with RightToLeft.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. Only the sliding axis is
        // written; the other keeps its authored anchors.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[axis] = reversed ? 1 - t : t;
        // Equal anchors leave the handle's length on this axis to its size delta alone.
        h->anchorMax[axis] = h->anchorMin[axis];
    }
}

} // namespace eng
