#include "game/missions/Onstay.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

// The step the player comes in is its first step inside.
void Onstay::onTriggerEnter(eng::Collider& other) { slow(other); }
void Onstay::onTriggerStay(eng::Collider& other) { slow(other); }

void Onstay::slow(const eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::Time::setTimeScale(kSlowScale);
    slowed_ = true;
}

void Onstay::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::Time::setTimeScale(1);
    slowed_ = false;
}

// Switched off with the player inside: the world must not stay slow. A speed someone
// else set since (a task panel stopping time) is left alone.
void Onstay::onDisable() {
    if (slowed_ && eng::Time::timeScale() == kSlowScale) eng::Time::setTimeScale(1);
    slowed_ = false;
}

} // namespace game
