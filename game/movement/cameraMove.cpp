/*
 * Blends the camera's position and angles towards the current view after the frame's updates,
 * using one shared fraction.
 */
#include "game/movement/cameraMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/movement/ClimbMath.h"

namespace game {

void cameraMove::lateUpdate() {
    const eng::SceneObject* view = currentview.get();
    if (!view) return;
    // Capped at 1, so a long frame lands on the view rather than past it.
    float t = std::clamp(eng::Time::deltaTime() * trasitionSpeed, 0.f, 1.f);
    eng::SceneObject& cam = object();
    cam.setPosition(glm::mix(cam.position(), view->position(), t));
    cam.setEulerAngles(climb::moveAnglesToward(cam.eulerAngles(), view->eulerAngles(), t));
}

} // namespace game
