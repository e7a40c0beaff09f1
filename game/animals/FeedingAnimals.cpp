/*
 * Starts the feeding sequence when the food touches the dog.
 */
#include "game/animals/FeedingAnimals.h"

#include "engine/physics/Collider2D.h"

namespace game {

void FeedingAnimals::onTriggerEnter2D(eng::Collider2D& other) {
    if (feeding_ || other.object().tag() != kDogTag) return;
    // Set before the routine starts; further touches are ignored until onEnable clears it.
    feeding_ = true;
    startRoutine(EventsInvoke());
}

eng::Routine FeedingAnimals::EventsInvoke() { return endThenGo(Events, EventWait, MidEvents, MidWait, WaitEvents); }

} // namespace game
