/*
 * Measures the distance to the player each frame and attacks while it is short enough. Attack
 * works as a latch: Idle() sets it to hold attacks back, and update() clears it once the player is
 * out of range. SharkMarker and SharkPosition drive the same shark from outside, through Target,
 * agent() and animator().
 */
#include "game/combat/SharkAI.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace game {

eng::NavAgent* SharkAI::agent() {
    // After start a null handle stays null, so an object without an agent is not searched again on
    // each call.
    if (!myNavMeshAgent.get() && !started()) myNavMeshAgent = object().getComponent<eng::NavAgent>();
    return myNavMeshAgent.get();
}

eng::Animator* SharkAI::animator() const { return object().getComponentInChildren<eng::Animator>(true); }

eng::Animator* SharkAI::playerAnimator() {
    eng::SceneObject* p = Player.get();
    if (!p) return nullptr;
    // Player can be re-pointed at another kid, so the cached animator counts only for the object
    // it was found on.
    if (!(animatedPlayer_ == eng::Handle<eng::SceneObject>(p)) || !playerAnimator_.get()) {
        animatedPlayer_ = p;
        playerAnimator_ = p->getComponentInChildren<eng::Animator>(true);
    }
    return playerAnimator_.get();
}

void SharkAI::start() {
    myNavMeshAgent = object().getComponent<eng::NavAgent>();
    eng::SceneObject* p = Player.get();
    if (!p) return;
    SharkDistance = glm::length(p->position() - object().position());
    char line[96];
    std::snprintf(line, sizeof line, "Shark: the player is %.2f m away", SharkDistance);
    eng::Log::info(line);
}

void SharkAI::update() {
    eng::SceneObject* p = Player.get();
    if (!p) return;
    SharkDistance = glm::length(p->position() - object().position());
    // Both comparisons are strict: at exactly 6 the shark neither attacks nor drops its calm.
    if (SharkDistance < kAttackRange && !Attack) {
        if (eng::Animator* a = animator()) a->setBool("Attack", true);
        if (eng::Image* overlay = BloodImage.get()) overlay->object().setActive(true);
        if (eng::Animator* a = playerAnimator()) a->play("TakeHit");
    }
    if (SharkDistance > kAttackRange) Attack = false;
}

void SharkAI::Idle() {
    if (!Target.empty())
        if (eng::SceneObject* first = Target[0].get()) first->setActive(true);
    if (eng::NavAgent* a = agent()) {
        a->stoppingDistance = kIdleStoppingDistance;
        a->speed = kIdleSpeed;
    }
    if (eng::Animator* a = animator()) {
        a->speed = 1;
        a->setBool("Attack", false);
    }
    Attack = true;
}

eng::Routine SharkAI::Timer() { co_await eng::seconds(nextAttackTimer); }

} // namespace game
