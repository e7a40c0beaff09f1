/*
 * Keeps enabled sprites in one shared list, joined in onEnable and left in onDisable or the
 * destructor, and computes their half extents.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace eng {

LiveList<SpriteRenderer>& SpriteRenderer::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<SpriteRenderer>();
    return *list;
}
SpriteRenderer::~SpriteRenderer() { live().remove(*this); }
void SpriteRenderer::onEnable() { live().add(*this); }
void SpriteRenderer::onDisable() { live().remove(*this); }
const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return live().items(); }

Vec2 SpriteRenderer::halfSize() const {
    if (!sprite) return Vec2(0);
    // The floor keeps a zero or negative setting from dividing by zero or mirroring the size.
    float ppu = std::max(pixelsPerUnit, 1e-3f);
    // A 200 x 100 picture at 100 pixels per unit gives (1, 0.5).
    return Vec2(static_cast<float>(sprite->width), static_cast<float>(sprite->height)) / (2 * ppu);
}

} // namespace eng
