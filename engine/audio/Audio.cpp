/*
 * Registers the audio component under the type name that scene data uses.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"

namespace eng {

void registerAudio(Registry& r) { r.add<AudioSource>("AudioSource"); }

} // namespace eng
