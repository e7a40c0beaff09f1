/*
 * Derives the scale, size and root frame from the current screen size on each call, and registers
 * the canvas with the UI system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::scaleFactor() const {
    return canvasScaleFactor(scaleMode, UiSystem::currentScreenSize(), referenceResolution, matchWidthOrHeight,
                             constantScaleFactor);
}

Vec2 Canvas::size() const { return UiSystem::currentScreenSize() / scaleFactor(); }

UiFrame Canvas::frame() const {
    const float sf = scaleFactor();
    UiFrame f;
    f.scale = Vec2(sf, sf);
    // With the default 1280x720 reference, a 1920x1080 screen gives a factor of 1.5 and a
    // rectangle of 1280x720 units.
    f.local = Rect{Vec2(0, 0), UiSystem::currentScreenSize() / sf};
    return f;
}

bool Canvas::isRoot() const {
    // Starts at the parent, so the canvas's own component never counts against it.
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<const Canvas*>(c.get()) && c->enabled()) return false;
    return true;
}

void Canvas::onEnable() {
    if (UiSystem* ui = UiSystem::current()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::find()) ui->removeCanvas(*this);
}

} // namespace eng
