/*
 * Moves the shark one leg along its route: a touched waypoint activates a marker, whose
 * SharkMarker::onEnable re-aims the shark.
 */
#include "game/combat/SharkPosition.h"

namespace game {

void SharkPosition::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Shark")) return;
    SharkAI* shark = sharkAi.get();
    if (!shark) return;
    // The list size is checked at run time because target is authored separately from the list.
    if (target >= 0 && static_cast<size_t>(target) < shark->Target.size())
        if (eng::SceneObject* marker = shark->Target[static_cast<size_t>(target)].get()) marker->setActive(true);
    eng::NavAgent* agent = shark->agent();
    if (agent) agent->speed = MoveSpeed;
    if (eng::Animator* a = shark->animator()) a->speed = AnimSpeed;
    object().setActive(false);
    if (PlayerAttack && agent) agent->stoppingDistance = kAttackStoppingDistance;
}

} // namespace game
