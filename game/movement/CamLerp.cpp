#include "game/movement/CamLerp.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/movement/ClimbMath.h"

namespace game {

void CamLerp::update() {
    if (!move) return;
    const eng::SceneObject* to = target.get();
    if (!to) {
        move = false;
        return;
    }
    float scale = eng::Time::timeScale();
    eng::SceneObject& cam = object();
    eng::Vec3 from = cam.position();
    eng::Vec3 goal = to->position();
    eng::Vec3 next = climb::slerpVector(from, goal, scale * 0.1f);
    // Far from the origin floats cannot settle within the arrival distance: once a
    // step no longer moves the camera, it has arrived.
    if (scale > 0 && next == from) next = goal;
    cam.setPosition(next);
    cam.setRotation(glm::slerp(cam.rotation(), to->rotation(), std::min(scale * 0.5f, 1.f)));
    eng::Vec3 d = next - goal;
    if (glm::dot(d, d) < 1e-10f) move = false;
}

} // namespace game
