#pragma once
// Flowing water: scrolls the texture of its own mesh upward, wrapping after 10.
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class WaterFlow : public eng::Component {
public:
    eng::Handle<eng::MeshRenderer> mat; // the renderer whose own material scrolls, found at start
    float y = 0;                        // the texture's vertical offset
    float speed = 1;

    static constexpr float kWrapAt = 10;

    void start() override;
    void update() override;

    static void reflect(eng::Reflect<WaterFlow>& r) { r.field("y", &WaterFlow::y).field("speed", &WaterFlow::speed); }
};

} // namespace game
