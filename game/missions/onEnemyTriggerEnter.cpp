/*
 * Filters trigger entries by tag, so a collider tagged neither Enemy nor thief fires nothing.
 */
#include "game/missions/onEnemyTriggerEnter.h"

#include "engine/physics/Collider.h"
#include "game/missions/TriggerSteps.h"

namespace game {

void onEnemyTriggerEnter::onTriggerEnter(eng::Collider& other) {
    if (hasTag(other.object(), {"Enemy", "thief"})) OnEnemyEnter();
}

} // namespace game
