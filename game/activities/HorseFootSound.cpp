/*
 * Draws a clip index and plays that clip on the object's own AudioSource; with three clips listed,
 * draws of 3 and 4 stay silent.
 */
#include "game/activities/HorseFootSound.h"

#include "engine/core/Random.h"

namespace game {

void HorseFootSound::SoundPlay() {
    const size_t pick = static_cast<size_t>(eng::Random::range(0, kSounds));
    asource = object().getComponent<eng::AudioSource>();
    eng::AudioSource* source = asource.get();
    if (!source || pick >= horseStepSound.size() || !horseStepSound[pick]) return;
    source->setClip(horseStepSound[pick]);
    source->Play();
}

} // namespace game
