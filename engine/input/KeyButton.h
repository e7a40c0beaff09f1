#pragma once
// An on-screen button that sends a key code: key down when a finger comes down on it,
// key up when the last one lifts (or the button is switched off). Game code reads it
// with Input::keyDown / key / keyUp, the same as the keyboard.
#include "engine/input/KeyCode.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class KeyButton : public PointerHandler {
public:
    KeyCode keyCode = KeyCode::Space;

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

    static void reflect(Reflect<KeyButton>& r) { r.field("keyCode", &KeyButton::keyCode); }

private:
    int fingers_ = 0;
    KeyCode heldKey_ = KeyCode::None;
};

} // namespace eng
