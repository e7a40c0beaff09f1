#pragma once
// The player's flight on the platform's "Space" button: press it to take off and fly
// toward where the camera looks, press it again to land.
//
//   { "type": "FlyBehaviour1", "flySpeed": 4,
//     "BeforeFlyEvent": [ ... ], "AfterFlyEvent": [ ... ] }
#include "game/movement/FlyBehaviourBase.h"

namespace game {

class FlyBehaviour1 : public FlyBehaviourBase {
public:
    static void reflect(eng::Reflect<FlyBehaviour1>& r) { reflectFlight(r); }

protected:
    bool togglePressed() const override;
};

} // namespace game
