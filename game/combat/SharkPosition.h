#pragma once
// A waypoint on the shark's route: when the shark (tagged "Shark") swims into it, it
// switches on the shark's next marker (index `target` of its Target list), sets the
// shark's swimming speed and animation speed, and switches itself off. A waypoint that
// leads to an attack on the player also has the shark stop 4 m short of its marker.
// An index outside the list switches on no marker; the speeds are still set.
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/combat/SharkAI.h"

namespace game {

class SharkPosition : public eng::Component {
public:
    eng::Handle<SharkAI> sharkAi;
    int target = 0;      // the marker to switch on
    float AnimSpeed = 1; // the shark's animation speed from here
    float MoveSpeed = 3; // its agent's speed from here
    bool PlayerAttack = false;

    static constexpr float kAttackStoppingDistance = 4;

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<SharkPosition>& r) {
        r.field("sharkAi", &SharkPosition::sharkAi)
            .field("target", &SharkPosition::target)
            .field("AnimSpeed", &SharkPosition::AnimSpeed)
            .field("MoveSpeed", &SharkPosition::MoveSpeed)
            .field("PlayerAttack", &SharkPosition::PlayerAttack);
    }
};

} // namespace game
