/*
 * Fires the hook directly from the contact callback, ignoring other tags.
 */
#include "game/activities/boxtrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void boxtrigger::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Box")) OnEnter();
}

} // namespace game
