/*
 * Raises hitdone for a while when an enemy enters the volume.
 */
#include "game/combat/Playerhit.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void Playerhit::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Enemy")) return;
    eng::Log::info("hit working");
    startRoutine(Delayhit());
}

// Each contact runs its own timer: entries at 0 and 0.3 s clear the flag at 0.5 and 0.8 s.
eng::Routine Playerhit::Delayhit() {
    hitdone = true;
    co_await eng::seconds(kHitSeconds);
    hitdone = false;
}

} // namespace game
