#pragma once
// The horse's hooves: each call plays one of the first five `horseStepSound` clips,
// picked at random (the game's seeded generator), on the AudioSource of this object.
// The horse's run clip calls it at each footfall. A pick past the end of the list, or
// an object without an AudioSource, plays nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace game {

class HorseFootSound : public eng::Component {
public:
    eng::Handle<eng::AudioSource> asource; // taken from this object at each play
    std::vector<eng::ClipRef> horseStepSound;

    static constexpr int kSounds = 5; // the picks run 0..4

    void SoundPlay();

    static void reflect(eng::Reflect<HorseFootSound>& r) {
        r.field("asource", &HorseFootSound::asource)
            .field("horseStepSound", &HorseFootSound::horseStepSound)
            .op("SoundPlay", &HorseFootSound::SoundPlay);
    }
};

} // namespace game
