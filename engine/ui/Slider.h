#pragma once
// A slider: a value held inside [minValue, maxValue] (whichever of the two is
// smaller is the bottom), shown by a fill rectangle and a handle, set by code or by
// the finger. Its change listeners are an event hook (authored calls plus handlers
// from code, which removeAllListeners replaces); they run after the value changed
// and read it with value(). Setting the value it already has calls nobody.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;   // stretched from the start to the value
    Handle<RectTransform> handleRect; // anchored at the value
    Hook onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding keeps the value inside it, and tells listeners
    // when that moved the value.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return clampValue(value_); }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at the start of the range, 1 at its end.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void SetValue(float v) { setValue(v); }

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    bool useDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onCreate() override;

    static void reflect(Reflect<Slider>& r) {
        reflectSelectable(r);
        r.enumField("direction", &Slider::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
            .field("fillRect", &Slider::fillRect)
            .field("handleRect", &Slider::handleRect)
            .field("minValue", &Slider::minValue_)
            .field("maxValue", &Slider::maxValue_)
            .field("wholeNumbers", &Slider::wholeNumbers_)
            .field("value", &Slider::value_)
            .hook("onValueChanged", &Slider::onValueChanged)
            .op<float>("SetValue", &Slider::SetValue);
    }

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void rangeChanged(float before);
    void followPointer(const PointerEvent& e);
    void updateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

} // namespace eng
