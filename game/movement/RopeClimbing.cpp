/*
 * Runs three hooks in a timed chain and, beside it, pushes the player's body upward once.
 */
#include "game/movement/RopeClimbing.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace game {

void RopeClimbing::start() {
    if (eng::SceneObject* p = palyer.get()) rb = p->getComponent<eng::RigidBody>();
}

void RopeClimbing::InvokeFunction() {
    startRoutine(invokefunction());
    // The player the rope is for may have changed since start (a character switch).
    eng::SceneObject* p = palyer.get();
    // Looks the body up again when it is missing or belongs to another object; without a player
    // the earlier handle stays.
    if (p && (!rb || &rb->object() != p)) rb = p->getComponent<eng::RigidBody>();
    if (eng::RigidBody* body = rb.get()) body->addForce(eng::kUp * kNudge, eng::ForceMode::Force);
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(kNudge));
    eng::Log::info(std::string("force is added") + value);
}

eng::Routine RopeClimbing::invokefunction() {
    TriggerEvents();
    // The waits add up: with 1 and 4, WaitEvent runs 5 s after TriggerEvents.
    co_await eng::seconds(eventmidwait);
    MidEvent();
    co_await eng::seconds(eventwait);
    WaitEvent();
}

} // namespace game
