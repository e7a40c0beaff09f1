#pragma once
// A guide arrow painted on the ground: its texture scrolls along the arrow so the
// stripes seem to run towards where the player should go. The offset wraps back to 0
// once it has passed -2 (a whole number of texture repeats).
//
//   { "type": "Arrow", "x": 0, "speed": 1 }   on an object with a MeshRenderer
#include "engine/core/Registry.h"
#include "engine/render/Material.h"

namespace game {

class Arrow : public eng::Component {
public:
    eng::MaterialRef mat; // the renderer's own material, taken at start
    float y = 0;          // vertical texture offset now
    float x = 0;          // horizontal texture offset, held
    float speed = 1;      // texture lengths per second

    static void reflect(eng::Reflect<Arrow>& r) {
        r.field("y", &Arrow::y).field("x", &Arrow::x).field("speed", &Arrow::speed);
    }

    void start() override;
    void update() override;
};

} // namespace game
