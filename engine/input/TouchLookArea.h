#pragma once
// A part of the screen that turns the view: a finger (or the mouse, which is a finger
// too) dragged across it sets the two look axes ("Mouse X", "Mouse Y") from the speed
// of the drag, in the frames where the finger moves: `fullDeflectionSpeed` canvas units
// per second is a full deflection, right and up are positive (`invertVertical` flips
// up and down). A camera that turns by axis x degrees-per-second x frame time then
// turns by the same angle for the same drag at any frame rate, up to the full
// deflection. A resting finger, a lift, or the area switched off takes the values off
// the axes again. One finger at a time; the area needs a graphic that catches touches
// (a clear Image) and lies under the other controls, so their touches stay theirs.
#include <string>

#include "engine/ui/PointerHandler.h"

namespace eng {

class TouchLookArea : public PointerHandler {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float fullDeflectionSpeed = 1000; // canvas units per second
    bool invertVertical = false;

    // The axes' values this frame.
    Vec2 value() const { return value_; }
    bool held() const { return held_; }

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    bool useDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override;
    void onDisable() override { release(); }

    static void reflect(Reflect<TouchLookArea>& r) {
        r.field("horizontalAxis", &TouchLookArea::horizontalAxis)
            .field("verticalAxis", &TouchLookArea::verticalAxis)
            .field("fullDeflectionSpeed", &TouchLookArea::fullDeflectionSpeed)
            .field("invertVertical", &TouchLookArea::invertVertical);
    }

private:
    void publish();
    void release();

    int pointer_ = 0;
    bool held_ = false;
    Vec2 moved_{0, 0}; // canvas units since the last frame's update
    Vec2 value_{0, 0};
};

} // namespace eng
