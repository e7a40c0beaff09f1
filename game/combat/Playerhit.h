#pragma once
// On a trigger volume of the kid: notes each enemy that bumps into the kid.
#include "engine/core/Registry.h"

namespace game {

class Playerhit : public eng::Component {
public:
    bool hitdone = false; // the half second after each contact with an enemy

    static constexpr float kHitSeconds = 0.5f;

    static void reflect(eng::Reflect<Playerhit>& r) { r.field("hitdone", &Playerhit::hitdone); }

    void onTriggerEnter(eng::Collider& other) override;

private:
    eng::Routine Delayhit();
};

} // namespace game
