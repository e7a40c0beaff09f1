#pragma once
// The base of controls the player presses: an interactable switch (combined with the
// groups above), and the tint its picture takes while pressed or switched off.
#include "engine/ui/PointerHandler.h"

namespace eng {

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own switch and every group above it.
    bool isInteractable() const;
    bool pressed() const { return pressed_; }
    // Multiplied into the colour of the first graphic on the same object.
    Vec4 tint() const;

    void SetInteractable(bool on) { interactable = on; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }
    void onDisable() override { pressed_ = false; }

protected:
    template <class T> static void reflectSelectable(Reflect<T>& r) {
        r.template field<bool>("interactable", &T::interactable)
            .template field<Vec4>("normalColor", &T::normalColor)
            .template field<Vec4>("pressedColor", &T::pressedColor)
            .template field<Vec4>("disabledColor", &T::disabledColor)
            .template op<bool>("SetInteractable", &T::SetInteractable);
    }

private:
    bool pressed_ = false;
};

} // namespace eng
