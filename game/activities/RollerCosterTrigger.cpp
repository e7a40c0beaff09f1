/*
 * Sorts what enters the volume by tag: the car starts the ending routine, a sound volume plays a
 * random clip, and anything else is ignored.
 */
#include "game/activities/RollerCosterTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"

namespace game {

void RollerCosterTrigger::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("RollerCoster")) {
        ActivityComplete();
        eng::Log::info("enter");
    } else if (other.object().compareTag("Sound")) {
        eng::Log::info("enter1");
        SoundPlay();
    }
}

void RollerCosterTrigger::SoundPlay() {
    if (happysound.empty()) return;
    const size_t pick = static_cast<size_t>(eng::Random::range(0, static_cast<int>(happysound.size())));
    // The source found here is kept in asource, so later calls skip the lookup.
    if (!asource) asource = object().getComponent<eng::AudioSource>();
    eng::AudioSource* source = asource.get();
    // An empty clip entry can be picked too; that call then plays nothing and leaves the current
    // clip in place.
    if (!source || pick >= happysound.size() || !happysound[pick]) return;
    source->setClip(happysound[pick]);
    source->Play();
}

eng::Routine RollerCosterTrigger::rideComplete() {
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
    co_await eng::seconds(kCompleteSeconds);
    RideCompleteEvents();
}

} // namespace game
