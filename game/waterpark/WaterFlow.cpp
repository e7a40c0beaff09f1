/*
 * Scrolls a texture by adding speed times the frame time to its vertical offset, starting from the
 * offset the material already has.
 */
#include "game/waterpark/WaterFlow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void WaterFlow::start() {
    mat = object().getComponent<eng::MeshRenderer>();
    if (eng::MeshRenderer* r = mat.get())
        if (eng::Material* m = r->material()) y = m->getTextureOffset("_MainTex").y;
}

void WaterFlow::update() {
    // Checked before advancing, so a value just past 10 is shown for one frame and the next starts
    // again from 0.
    if (y > kWrapAt) y = 0;
    y += speed * eng::Time::deltaTime();
    if (eng::MeshRenderer* r = mat.get())
        if (eng::Material* m = r->material()) m->setTextureOffset("_MainTex", eng::Vec2(1, y));
}

} // namespace game
