#include "game/movement/HumanoidController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/spider/SurfaceProbe.h"

namespace game {

void HumanoidController::start() {
    upward = object().up();
    lastRot = object().rotation();
}

void HumanoidController::fixedUpdate() {
    eng::SceneObject& o = object();
    const eng::Vec3 forward = o.forward();
    const SurfacePoint surface = GetClosestPoint(o.position(), forward, o.up(), 0.5f, raysEccentricity, innerRaysOffset,
                                                 outerRaysOffset, raysNb);
    upward = surface[1];
    // Up along the averaged normal, facing the way it faces laid onto the surface: a
    // forward kept as it is would never pitch with a slope ahead, and a lean would turn
    // into a pitch for good once the driver turned the character about its leaning up.
    const eng::Vec3 normal = normalizedOrZero(upward);
    const eng::Vec3 heading = forward - normal * glm::dot(normal, forward);
    // From the rotation it has now, so the driver's turns since the last step stay.
    const eng::Quat now = o.rotation();
    const eng::Quat target = eng::lookRotation(heading, upward, now);
    o.setRotation(nlerp(now, target, std::clamp(eng::Time::fixedDeltaTime(), 0.0f, 1.0f)));
    lastRot = o.rotation();
}

} // namespace game
