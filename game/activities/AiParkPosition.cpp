/*
 * Handles the trigger that moves a visitor on to its next marker.
 */
#include "game/activities/AiParkPosition.h"

#include "engine/physics/Collider.h"
#include "game/activities/AIPark.h"

namespace game {

void AiParkPosition::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag(AI)) return;
    if (AIPark* park = AiIPark.get()) {
        // The sign is tested before the cast, since -1 would become a huge index.
        if (target >= 0 && static_cast<size_t>(target) < park->Target.size())
            eng::setActive(park->Target[static_cast<size_t>(target)], true);
        if (eng::NavAgent* agent = park->myNavMeshAgent.get()) agent->speed = MoveSpeed;
    }
    // Runs for a matching tag even when no visitor is linked.
    object().setActive(false);
}

void AiParkPosition::reflect(eng::Reflect<AiParkPosition>& r) {
    r.field("AiIPark", &AiParkPosition::AiIPark)
        .field("target", &AiParkPosition::target)
        .field("AI", &AiParkPosition::AI)
        .field("MoveSpeed", &AiParkPosition::MoveSpeed);
}

} // namespace game
