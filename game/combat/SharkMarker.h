#pragma once
// A marker of the shark's route. Switched on, it aims the shark's AICharacterControl at
// itself, switches the shark's other markers off (so each can be switched on again on
// the next lap) and switches on `waypoint`, the trigger that leads on from here.
//
//   { "name": "M2", "active": false, "components": [
//       {"type": "SharkMarker", "sharkAi": "Lagoon/Shark", "waypoint": "Lagoon/Waypoints/W2"} ] }
#include "engine/core/Registry.h"
#include "game/combat/SharkAI.h"

namespace game {

class SharkMarker : public eng::Component {
public:
    eng::Handle<SharkAI> sharkAi;
    eng::Handle<eng::SceneObject> waypoint; // none: the route ends here

    void onEnable() override;

    static void reflect(eng::Reflect<SharkMarker>& r) {
        r.field("sharkAi", &SharkMarker::sharkAi).field("waypoint", &SharkMarker::waypoint);
    }
};

} // namespace game
