#pragma once
// The renderer's scene components, for the game's registration: "Camera", "Light",
// "RenderSettings", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
// "LineRenderer", "ParticleSystem"; also the checks that UI sprite and font names lead
// to files.
#include "engine/core/Registry.h"

namespace eng {

void registerRender(Registry& r);

} // namespace eng
