#pragma once
// The plain fire operation: a bolt from the `Bolt` prefab at the spawn point, turned as
// the spawn point is, and nothing else. Nothing launches it: the bolt's own rules still
// slow the game while it lasts, and it is gone 0.85 s of game time later where it was made.
#include <string>

#include "engine/core/Registry.h"

namespace game {

class FireCrossBow : public eng::Component {
public:
    std::string Bolt;
    eng::Handle<eng::SceneObject> BoltSpawn;

    void CrossBowFire();

    static void reflect(eng::Reflect<FireCrossBow>& r) {
        r.field("Bolt", &FireCrossBow::Bolt)
            .field("BoltSpawn", &FireCrossBow::BoltSpawn)
            .op("CrossBowFire", &FireCrossBow::CrossBowFire);
    }
};

} // namespace game
