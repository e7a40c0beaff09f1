/*
 * Turns drag distance into a speed once a frame: onDrag() adds up movement in moved_, and update()
 * divides it by what a full-deflection drag would cover in that time, publishes the result and
 * clears the sum. With no drag in between, the next update therefore publishes 0.
 */
#include "engine/input/TouchLookArea.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void TouchLookArea::onPointerDown(const PointerEvent& e) {
    if (held_) return;
    held_ = true;
    pointer_ = e.pointerId;
    moved_ = Vec2(0, 0);
}

void TouchLookArea::onDrag(const PointerEvent& e) {
    if (!held_ || e.pointerId != pointer_) return;
    UiFrame f;
    if (!uiFrameOf(object(), f)) return;
    auto units = [](float px, float scale) { return scale != 0 ? px / scale : 0.0f; };
    moved_ += Vec2(units(e.delta.x, f.scale.x), units(e.delta.y, f.scale.y));
}

void TouchLookArea::onPointerUp(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) release();
}

void TouchLookArea::update() {
    if (!held_) return;
    const float dt = Time::unscaledDeltaTime();
    // A frame without time keeps its movement for the next one.
    if (!(dt > 0)) return;
    // At 1000 units per second and a 0.02 s frame, full is 20, so a 10 unit drag gives 0.5. The
    // floor keeps a zero or negative speed setting out of the division.
    const float full = std::max(fullDeflectionSpeed, 1e-3f) * dt;
    value_ = glm::clamp(moved_ / full, Vec2(-1), Vec2(1));
    if (invertVertical) value_.y = -value_.y;
    moved_ = Vec2(0, 0);
    publish();
}

void TouchLookArea::publish() {
    InputSystem* in = held_ ? InputSystem::current() : InputSystem::find();
    if (!in) return;
    in->setAxis(horizontalAxis, InputSystem::sourceOf(*this), value_.x);
    in->setAxis(verticalAxis, InputSystem::sourceOf(*this), value_.y);
}

void TouchLookArea::release() {
    const bool was = held_;
    held_ = false;
    moved_ = value_ = Vec2(0, 0);
    if (was) publish();
}

} // namespace eng
