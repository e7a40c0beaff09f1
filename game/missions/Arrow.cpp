#include "game/missions/Arrow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void Arrow::start() {
    // The renderer's own copy, so each arrow scrolls on its own.
    if (auto* r = object().getComponent<eng::MeshRenderer>(); r && r->material()) mat = r->sharedMaterial();
    if (mat) y = mat->getTextureOffset("_MainTex").y;
}

void Arrow::update() {
    if (y < -2) y = 0;
    y -= eng::Time::deltaTime() * speed;
    if (mat) mat->setTextureOffset("_MainTex", eng::Vec2(x, y));
}

} // namespace game
