#pragma once
// The audio's scene components, for the game's registration: "AudioSource".
#include "engine/core/Registry.h"

namespace eng {

void registerAudio(Registry& r);

} // namespace eng
