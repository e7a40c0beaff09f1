#pragma once
// Feeding the dog by hand: the food on the feeding panel is dragged onto the dog's
// picture. The moment it touches the dog (a 2D collider tagged "Dog") the feeding runs:
// `Events`, `EventWait` s later `MidEvents`, `MidWait` s after that `WaitEvents`, and the
// food goes. Letting go always snaps the food home, even over the dog: the touch
// feeds, not the drop.
//
// One delivery runs its hooks once: touching the dog again while the dog eats starts
// nothing, so whatever the hooks pay is paid once. Shown again, the food is a new
// delivery.
#include <vector>

#include "engine/core/Registry.h"
#include "game/animals/DragSnapItem.h"

namespace game {

class FeedingAnimals : public DragSnapItem {
public:
    eng::Hook Events, MidEvents, WaitEvents;
    std::vector<eng::Handle<eng::SceneObject>> Particles; // authored, not read
    float EventWait = 0;                                  // seconds from Events to MidEvents
    float MidWait = 0;                                    // seconds from MidEvents to WaitEvents

    static constexpr const char* kDogTag = "Dog";

    bool feeding() const { return feeding_; }

    void onEnable() override { feeding_ = false; }
    void onTriggerEnter2D(eng::Collider2D& other) override;

    static void reflect(eng::Reflect<FeedingAnimals>& r) {
        reflectDrag(r);
        r.hook("Events", &FeedingAnimals::Events)
            .hook("MidEvents", &FeedingAnimals::MidEvents)
            .hook("WaitEvents", &FeedingAnimals::WaitEvents)
            .field("Particles", &FeedingAnimals::Particles)
            .field("EventWait", &FeedingAnimals::EventWait)
            .range(0, eng::kLongestWait)
            .field("MidWait", &FeedingAnimals::MidWait)
            .range(0, eng::kLongestWait)
            .state("feeding", [](const FeedingAnimals& f) { return f.feeding_; });
    }

private:
    eng::Routine EventsInvoke();
    bool feeding_ = false;
};

} // namespace game
