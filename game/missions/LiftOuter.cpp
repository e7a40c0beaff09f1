/*
 * Cross-fades the lift's clip player to the open or close clip as a Player-tagged collider enters
 * or leaves, and does nothing without a lift or clip player.
 */
#include "game/missions/LiftOuter.h"

#include "engine/anim/ClipPlayer.h"

namespace game {

void LiftOuter::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player")) fadeTo("Door_Open");
}

void LiftOuter::onTriggerExit(eng::Collider& other) {
    if (other.object().compareTag("Player")) fadeTo("Door_Close");
}

void LiftOuter::fadeTo(const char* clip) {
    eng::SceneObject* lift = LiftSystem.get();
    if (!lift) return;
    if (auto* p = lift->getComponent<eng::ClipPlayer>()) p->crossFade(clip);
}

} // namespace game
