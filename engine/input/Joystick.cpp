/*
 * Follows one finger on the stick: press and drag both go through follow(), which measures the
 * finger from the base's centre, moves the knob and publishes both axes. The values are filed
 * under this component's own source, so letting go withdraws just this stick's share of an axis.
 */
#include "engine/input/Joystick.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace eng {

void Joystick::onPointerDown(const PointerEvent& e) {
    if (held_) return;
    held_ = true;
    pointer_ = e.pointerId;
    follow(e.position);
}

void Joystick::onDrag(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) release();
}

void Joystick::follow(Vec2 p) {
    UiFrame f;
    if (!uiFrameOf(object(), f)) return;
    const Vec2 centre = f.screenRect().center();
    // A zero or negative range would spoil the clamp and the division below, so it counts as 1.
    const float range = movementRange > 0 ? movementRange : 1;
    // In the stick's own units (canvas units unless the stick is scaled), which are
    // also the units of the knob's anchored position.
    auto units1 = [](float px, float scale) { return scale != 0 ? px / scale : 0; };
    Vec2 units(units1(p.x - centre.x, f.scale.x), units1(p.y - centre.y, f.scale.y));
    // Each axis is clamped by itself: with range 100, an offset of (150, -40) becomes (100, -40)
    // and the value (1, -0.4).
    units = glm::clamp(units, Vec2(-range), Vec2(range));
    if (axes == Axes::OnlyVertical) units.x = 0;
    if (axes == Axes::OnlyHorizontal) units.y = 0;
    value_ = units / range;
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = units;
    publish();
}

void Joystick::publish() {
    // Letting go has nothing to clear if no service exists, so it doesn't make one.
    InputSystem* in = held_ ? InputSystem::current() : InputSystem::find();
    if (!in) return;
    in->setAxis(horizontalAxis, InputSystem::sourceOf(*this), value_.x);
    in->setAxis(verticalAxis, InputSystem::sourceOf(*this), value_.y);
}

void Joystick::release() {
    const bool was = held_;
    held_ = false;
    value_ = Vec2(0, 0);
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vec2(0, 0);
    if (was) publish();
}

} // namespace eng
