#include "game/missions/OnTriggerEnterEvent.h"

#include "engine/physics/Collider.h"

namespace game {

void OnTriggerEnterEvent::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player")) OnEnemyEnter();
}

} // namespace game
