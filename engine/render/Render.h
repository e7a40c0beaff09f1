#pragma once
// The renderer's, the audio's and the platform's scene components, for the game's
// registration: "Camera", "Light", "RenderSettings", "MeshRenderer",
// "SkinnedMeshRenderer", "SpriteRenderer", "LineRenderer", "ParticleSystem",
// "AudioSource", "WebLinks".
#include "engine/core/Registry.h"

namespace eng {

void registerRender(Registry& r);

} // namespace eng
