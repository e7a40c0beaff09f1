#pragma once
// Keeps the player in the world. Outside the box's sides (flying over the hedge, say)
// the player is held at the edge, its outward speed taken away; below `floorY` (fallen
// through or off the world) the player is either put back at `respawn`, the start of
// the step the mission is on, or, where the activity loses by a fall, `OnFallenOut`
// fires once per fall instead.
//
//   { "type": "WorldBounds", "min": [-120, -120], "max": [120, 120], "floorY": -20,
//     "respawn": "World/PlayerSpawn" }
// Mission steps move the respawn point on as the player reaches them (SetRespawn).
#include "engine/core/Registry.h"

namespace game {

class WorldBounds : public eng::Component {
public:
    eng::Vec2 min{-120, -120}; // x, z
    eng::Vec2 max{120, 120};
    float floorY = -20;
    eng::Handle<eng::SceneObject> respawn;
    eng::Hook OnFallenOut;

    void SetRespawn(eng::SceneObject* at) { respawn = at; }

    void fixedUpdate() override;

    static void reflect(eng::Reflect<WorldBounds>& r) {
        r.field("min", &WorldBounds::min)
            .field("max", &WorldBounds::max)
            .field("floorY", &WorldBounds::floorY)
            .field("respawn", &WorldBounds::respawn)
            .hook("OnFallenOut", &WorldBounds::OnFallenOut)
            .op<eng::SceneObject*>("SetRespawn", &WorldBounds::SetRespawn);
    }

private:
    bool fallen_ = false; // this fall has been dealt with
};

} // namespace game
