/*
 * Makes a bolt from the named prefab and gives it the spawn point's position and rotation.
 */
#include "game/combat/FireCrossBow.h"

#include "engine/core/Runtime.h"

namespace game {

void FireCrossBow::CrossBowFire() {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt || Bolt.empty()) return;
    eng::SceneObject* bolt = rt->instantiate(Bolt);
    if (!bolt) return;
    // Without a spawn point the bolt keeps its prefab placement.
    if (const eng::SceneObject* spawn = BoltSpawn.get()) {
        bolt->setPosition(spawn->position());
        bolt->setRotation(spawn->rotation());
    }
}

} // namespace game
