#pragma once
// An on-screen virtual button: held while a finger is down on it, under its name in
// the input layer ("Jump", "Fly", ...). Switching it off lets go.
#include <string>

#include "engine/ui/PointerHandler.h"

namespace eng {

class VirtualButton : public PointerHandler {
public:
    std::string buttonName = "Jump";

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

    static void reflect(Reflect<VirtualButton>& r) { r.field("buttonName", &VirtualButton::buttonName); }

private:
    int fingers_ = 0;
    std::string heldName_; // the name it pressed, should buttonName change meanwhile
};

} // namespace eng
