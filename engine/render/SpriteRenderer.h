#pragma once
// A flat picture in the world, in its object's XY plane (seen from -Z), tinted by its
// colour; `pixelsPerUnit` texels make one world unit.
#include <cstdint>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteRenderer : public Component {
public:
    TextureRef sprite;
    Vec4 color{1, 1, 1, 1};
    float pixelsPerUnit = 100;
    bool flipX = false;
    bool flipY = false;

    ~SpriteRenderer() override;
    static const std::vector<SpriteRenderer*>& all();

    // Half the picture's size in its object's local units.
    Vec2 halfSize() const;

    void SetColor(const Vec4& c) { color = c; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<SpriteRenderer>& r) {
        r.field("sprite", &SpriteRenderer::sprite)
            .field("color", &SpriteRenderer::color)
            .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY)
            .op<bool>("SetEnabled", &SpriteRenderer::setEnabled);
    }

private:
    friend class LiveList<SpriteRenderer>;
    int32_t liveIndex_ = -1;
    static LiveList<SpriteRenderer>& live();
};

} // namespace eng
