/*
 * Swaps a marker's two effects on contact; the tag test is shared with the pickups, so changing it
 * affects both.
 */
#include "game/activities/ParticlesItem.h"

#include "engine/physics/Collider.h"

namespace game {

bool reachesPickups(const eng::SceneObject& o) {
    return o.compareTag("Player") || o.compareTag("Horse") || o.compareTag("PlayerCar");
}

void ParticlesItem::onTriggerEnter(eng::Collider& other) {
    if (!reachesPickups(other.object())) return;
    eng::setActive(FirstParticle, false);
    eng::setActive(SecondParticle, true);
}

} // namespace game
