#pragma once
// A volume along the coaster's track. The car (tagged "RollerCoster") coming in ends
// the ride: the gameplay manager's fade, and `RideCompleteEvents` 1 s of game time
// later. A "Sound" volume passing through it plays one of `happysound`, picked at
// random, on this object's AudioSource. Both log what met them ("enter", "enter1").
// The ending runs again each time the car comes in; an empty sound list plays nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace game {

class RollerCosterTrigger : public eng::Component {
public:
    eng::Handle<eng::AudioSource> asource; // none: the one on this object
    std::vector<eng::ClipRef> happysound;
    eng::Hook RideCompleteEvents;

    static constexpr float kCompleteSeconds = 1.0f; // from the fade to the hook

    // The ride's ending, as the car coming in starts it.
    void ActivityComplete() { startRoutine(rideComplete()); }
    void SoundPlay();

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<RollerCosterTrigger>& r) {
        r.field("asource", &RollerCosterTrigger::asource)
            .field("happysound", &RollerCosterTrigger::happysound)
            .hook("RideCompleteEvents", &RollerCosterTrigger::RideCompleteEvents)
            .op("ActivityComplete", &RollerCosterTrigger::ActivityComplete)
            .op("SoundPlay", &RollerCosterTrigger::SoundPlay);
    }

private:
    eng::Routine rideComplete();
};

} // namespace game
