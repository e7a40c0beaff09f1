/*
 * Checks the player each fixed step, first against the sides and then against the floor height.
 * The side check may move the player, and the floor check works on the corrected position.
 */
#include "game/movement/WorldBounds.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"
#include "game/flow/GameManager.h"

namespace game {

void WorldBounds::fixedUpdate() {
    GameManager* gm = GameManager::Instance.get();
    eng::SceneObject* p = gm ? gm->player.get() : nullptr;
    if (!p || !p->activeInHierarchy()) return;
    eng::RigidBody* body = p->getComponent<eng::RigidBody>();

    eng::Vec3 at = p->position();
    // `min.y` and `max.y` bound world z, not height. With the default box, x = 125 is held at 120.
    const eng::Vec3 held(std::clamp(at.x, min.x, max.x), at.y, std::clamp(at.z, min.y, max.y));
    if (held.x != at.x || held.z != at.z) {
        p->setPosition(held);
        if (body) {
            eng::Vec3 v = body->velocity();
            // Only outward speed is removed, so the player can still slide along the edge or turn
            // back.
            if ((at.x < min.x && v.x < 0) || (at.x > max.x && v.x > 0)) v.x = 0;
            if ((at.z < min.y && v.z < 0) || (at.z > max.y && v.z > 0)) v.z = 0;
            body->setVelocity(v);
        }
        at = held;
    }

    if (at.y >= floorY) {
        // Being at or above the floor re-arms the hook for the next fall.
        fallen_ = false;
        return;
    }
    if (fallen_) return;
    if (!OnFallenOut.empty()) {
        fallen_ = true; // the activity loses once; the player stays where it fell
        OnFallenOut();
        return;
    }
    if (body) body->setVelocity(eng::Vec3(0));
    gm->PlayerPositionAndRotation(respawn ? respawn.get() : nullptr);
    if (!respawn) p->setPosition(eng::Vec3(at.x, floorY + 30, at.z)); // nowhere better: drop back in
}

} // namespace game
