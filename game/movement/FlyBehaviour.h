#pragma once
// The player's flight on a touch-control button (`flyButton`), which mission triggers
// can forbid: while `CancelFly` is set, a flight in progress ends at once (the player
// lands, AfterFlyEvent and all).
#include <string>

#include "game/movement/FlyBehaviourBase.h"

namespace game {

class FlyBehaviour : public FlyBehaviourBase {
public:
    std::string flyButton = "Fly";
    bool CancelFly = false;

    // Toggles the flight whatever holds the player: lands a flying player, lifts a
    // grounded one.
    void CancelFlying() { toggleFlight(); }

    static void reflect(eng::Reflect<FlyBehaviour>& r) {
        reflectFlight(r);
        r.field("flyButton", &FlyBehaviour::flyButton)
            .field("CancelFly", &FlyBehaviour::CancelFly)
            .op("CancelFlying", &FlyBehaviour::CancelFlying);
    }

protected:
    bool togglePressed() const override;
    void afterFrame() override;
};

} // namespace game
