#pragma once
// An obstacle of the ball run. The rider (tagged "Player") running into it costs a
// heart and plays `before`, then `after` `time` seconds later; the third hit, or the
// pushed body (tagged "Box") touching it, loses the run: `before`, then `lose` 1 s
// later. A run is lost once: contacts after that change nothing.
#include "engine/core/Registry.h"

namespace game {

class BallMovement;

class Player_hit : public eng::Component {
public:
    eng::Hook before, after, lose;
    eng::Handle<BallMovement> ballmovement; // whose hearts go
    float time = 0;

    static constexpr int kHearts = 3;
    static constexpr float kLoseSeconds = 1.0f;

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<Player_hit>& r);

private:
    eng::Routine wait();
    eng::Routine end();
};

} // namespace game
