/*
 * Starts a separate wait() for each matching entry, so overlapping entries run side by side.
 */
#include "game/activities/box1trigger.h"

#include "engine/physics/Collider.h"

namespace game {

void box1trigger::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Box1")) startRoutine(wait());
}

eng::Routine box1trigger::wait() {
    OnEnter();
    co_await eng::seconds(time);
    after();
}

} // namespace game
