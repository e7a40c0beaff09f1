#pragma once
// On-screen controls that only make sense by one thing in the world (the Climb button
// by the grip wall, the crawl button by the baby, a wreck's health bar): they show
// while the player stands in this trigger volume and go again when it leaves, or when
// the volume is switched off.
//
//   { "type": "NearbyControls", "Controls": ["/Canvas/HUD/Controls/Climb"] }   on a trigger
#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

class NearbyControls : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> Controls;

    static void reflect(eng::Reflect<NearbyControls>& r) { r.field("Controls", &NearbyControls::Controls); }

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onDisable() override;

private:
    void show(bool on);

    int inside_ = 0; // the player's colliders in the volume
};

} // namespace game
