/*
 * Keeps the kid in play as a scene binding rather than a pointer here, so without a runtime or
 * scene get() reads null.
 */
#include "game/common/PlayerInPlay.h"

#include "engine/core/Runtime.h"

namespace game {

eng::SceneObject* PlayerInPlay::get() {
    eng::Runtime* rt = eng::Runtime::current();
    eng::Scene* scene = rt ? rt->activeScene() : nullptr;
    return scene ? scene->bindings().bound(kBinding) : nullptr;
}

void PlayerInPlay::set(eng::SceneObject* kid) {
    eng::Scene* scene = kid ? kid->scene() : nullptr;
    // A kid that belongs to no scene falls back here too.
    if (!scene)
        if (eng::Runtime* rt = eng::Runtime::current()) scene = rt->activeScene();
    if (scene) scene->bindings().bind(kBinding, kid);
}

} // namespace game
