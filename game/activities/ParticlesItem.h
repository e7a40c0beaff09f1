#pragma once
// A marker on a route (a checkpoint of the horse track, say): the player, the horse
// or the player's car reaching it swaps its effect, `FirstParticle` off and
// `SecondParticle` on.
#include "engine/core/Registry.h"

namespace game {

class ParticlesItem : public eng::Component {
public:
    eng::Handle<eng::SceneObject> FirstParticle;  // shown before
    eng::Handle<eng::SceneObject> SecondParticle; // shown after

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<ParticlesItem>& r) {
        r.field("FirstParticle", &ParticlesItem::FirstParticle).field("SecondParticle", &ParticlesItem::SecondParticle);
    }
};

// The tags that reach markers and pickups: the player, the horse, the player's car.
bool reachesPickups(const eng::SceneObject& o);

} // namespace game
