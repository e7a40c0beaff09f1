/*
 * Steps a camera's field of view towards one of two limits while a zoom flag is set. A press sets
 * the flag and locks its own button; update() moves the angle and, at the limit, clears the flag
 * and unlocks the opposite button.
 */
#include "game/movement/ZoomInOut.h"

#include "engine/core/Time.h"

namespace game {

namespace {
void setInteractable(const eng::Handle<eng::Button>& b, bool on) {
    if (eng::Button* x = b.get()) x->interactable = on;
}
} // namespace

void ZoomInOut::start() {
    if (eng::Camera* cam = ContentZoom.get()) CurrentZoom = cam->fieldOfView;
}

void ZoomInOut::zoomIn() {
    ZoomIn = true;
    setInteractable(ZoomInBtn, false);
}

void ZoomInOut::zoomOut() {
    ZoomOut = true;
    setInteractable(ZoomOutBtn, false);
}

void ZoomInOut::showZoom() {
    if (eng::Camera* cam = ContentZoom.get()) cam->fieldOfView = CurrentZoom;
}

void ZoomInOut::update() {
    float step = eng::Time::deltaTime() * speed;
    if (ZoomIn) {
        // Both tests include the limit, so a press at exactly 45 still takes one step and finishes
        // in the same update. From 60 at 30 degrees per second the zoom takes about 0.5 s.
        if (CurrentZoom >= kCloseFieldOfView) {
            CurrentZoom -= step;
            showZoom();
        }
        if (CurrentZoom <= kCloseFieldOfView) {
            ZoomIn = false;
            setInteractable(ZoomOutBtn, true);
        }
    }
    if (ZoomOut) {
        if (CurrentZoom <= kWideFieldOfView) {
            CurrentZoom += step;
            showZoom();
        }
        if (CurrentZoom >= kWideFieldOfView) {
            ZoomOut = false;
            setInteractable(ZoomInBtn, true);
        }
    }
}

} // namespace game
