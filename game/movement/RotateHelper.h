#pragma once
// Spins its object about its own Z axis by a fixed angle every rendered frame (wheels,
// fans, signs): the faster the frame rate, the faster the spin.
#include "engine/core/Registry.h"

namespace game {

class RotateHelper : public eng::Component {
public:
    float speed = 1; // degrees per rendered frame

    void update() override;

    static void reflect(eng::Reflect<RotateHelper>& r) { r.field("speed", &RotateHelper::speed); }
};

} // namespace game
