#pragma once
// The on-screen stick. Put it on the stick's base (an object with a graphic that
// catches touches); the finger's offset from the base's centre, in canvas units,
// divided by movementRange and held to [-1, 1] on each axis, is the value of the two
// axes, and the knob (`handle`) follows the finger. Letting go, or the stick being
// switched off, puts both back to 0. One finger at a time. (Canvas units: the stick's
// own units, which are canvas units unless the stick or a parent is scaled.)
#include <string>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Joystick : public PointerHandler {
public:
    enum class Axes { Both, OnlyHorizontal, OnlyVertical };

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float movementRange = 100; // canvas units for a full deflection
    Axes axes = Axes::Both;
    Handle<RectTransform> handle;

    Vec2 value() const { return value_; }

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    bool useDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override { release(); }

    static void reflect(Reflect<Joystick>& r) {
        r.field("horizontalAxis", &Joystick::horizontalAxis)
            .field("verticalAxis", &Joystick::verticalAxis)
            .field("movementRange", &Joystick::movementRange)
            .enumField("axes", &Joystick::axes, {"Both", "OnlyHorizontal", "OnlyVertical"})
            .field("handle", &Joystick::handle);
    }

private:
    void follow(Vec2 screenPoint);
    void publish();
    void release();

    int pointer_ = 0;
    bool held_ = false;
    Vec2 value_{0, 0};
};

} // namespace eng
