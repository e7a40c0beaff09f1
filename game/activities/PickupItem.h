#pragma once
// A coin (or a bundle of cash) to pick up. The player, the horse or the player's car
// touching it adds `CoinsCash` to the stored cash, hides it, puts a copy of the
// `particle` effect `Ydistance` above it (upright), and the coin is gone 0.5 s later.
// It pays once: its collider is off at once, and a second touch in the same physics
// step (the rider and the horse together) finds it already taken. The HUD's cash label
// follows the stored balance by itself.
#include "engine/core/Registry.h"

namespace game {

class PickupItem : public eng::Component {
public:
    eng::Handle<eng::SceneObject> particle; // the effect to copy, usually switched off
    float Ydistance = 0;
    int CoinsCash = 0;

    static constexpr float kGoneSeconds = 0.5f;

    bool taken() const { return taken_; }

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<PickupItem>& r) {
        r.field("particle", &PickupItem::particle)
            .field("Ydistance", &PickupItem::Ydistance)
            .field("CoinsCash", &PickupItem::CoinsCash);
    }

private:
    eng::Routine vanish();
    bool taken_ = false;
};

} // namespace game
