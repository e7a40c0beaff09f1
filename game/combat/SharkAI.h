#pragma once
// The lagoon's shark. It swims on its navigation agent from marker to marker (each
// marker, switched on, aims the shark's AICharacterControl at itself: SharkMarker), and
// whenever it comes within 6 m of the player it attacks: its "Attack" bool goes on, the
// damage overlay shows and the player plays "TakeHit", again every frame while the
// player stays in reach. Idle() (a crossbow hit, through the scene data) sends it back
// to its first marker calmed: it leaves the player alone until the player has been more
// than 6 m away.
//
//   { "name": "Shark", "tag": "Shark", "components": [ {"type": "RigidBody", "isKinematic": true},
//       {"type": "NavAgent"}, {"type": "AICharacterControl", "target": "Lagoon/Markers/M0"},
//       {"type": "SharkAI", "Target": ["Lagoon/Markers/M0", ...], "Player": "@player",
//        "BloodImage": "/Canvas/HUD/Damage"} ] }
//
// The shark's animator is the first one on it or below it, the player's likewise.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace game {

class SharkAI : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> blood;            // not used here: the crossbow plays the shark's effect
    std::vector<eng::Handle<eng::SceneObject>> Target; // the markers
    eng::Handle<eng::NavAgent> myNavMeshAgent;         // taken at start
    eng::Handle<eng::SceneObject> Player;
    float nextAttackTimer = 0;          // the wait of Timer, which nothing starts
    float SharkDistance = 0;            // to the player, every frame
    bool Attack = false;                // calmed by Idle: no attack until the player is beyond reach
    eng::Handle<eng::Image> BloodImage; // the overlay shown during an attack

    static constexpr float kAttackRange = 6;
    static constexpr float kIdleStoppingDistance = 1;
    static constexpr float kIdleSpeed = 2;

    // Calms the shark and sends it back to its first marker.
    void Idle();
    void ChangeSharktarget(int) {}

    // The shark's agent and animator (the agent is looked up if start has not run yet).
    eng::NavAgent* agent();
    eng::Animator* animator() const;

    void start() override;
    void update() override;

    static void reflect(eng::Reflect<SharkAI>& r) {
        r.field("blood", &SharkAI::blood)
            .field("Target", &SharkAI::Target)
            .field("myNavMeshAgent", &SharkAI::myNavMeshAgent)
            .field("Player", &SharkAI::Player)
            .field("nextAttackTimer", &SharkAI::nextAttackTimer)
            .field("SharkDistance", &SharkAI::SharkDistance)
            .field("Attack", &SharkAI::Attack)
            .field("BloodImage", &SharkAI::BloodImage)
            .op("Idle", &SharkAI::Idle)
            .op<int>("ChangeSharktarget", &SharkAI::ChangeSharktarget);
    }

private:
    eng::Routine Timer();
    eng::Animator* playerAnimator();

    eng::Handle<eng::SceneObject> animatedPlayer_; // whose animator playerAnimator_ is
    eng::Handle<eng::Animator> playerAnimator_;
};

} // namespace game
