#include "engine/render/Render.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/WebLinks.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void registerRender(Registry& r) {
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<RenderSettings>("RenderSettings");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<LineRenderer>("LineRenderer");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<AudioSource>("AudioSource");
    r.add<WebLinks>("WebLinks");
}

} // namespace eng
