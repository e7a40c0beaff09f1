/*
 * Moves its object to the target's position plus a world-space offset, optionally copying
 * rotation.
 */
#include "engine/kits/CameraFollow.h"

namespace eng {

void CameraFollow::lateUpdate() {
    const SceneObject* t = target.get();
    if (!t) return;
    object().setPosition(t->position() + offset);
    if (matchRotation) object().setRotation(t->rotation());
}

} // namespace eng
