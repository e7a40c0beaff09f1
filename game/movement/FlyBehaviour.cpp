/*
 * Lands a flight while `CancelFly` is set, once mayToggle() lets the toggle through.
 */
#include "game/movement/FlyBehaviour.h"

#include "engine/input/Input.h"

namespace game {

bool FlyBehaviour::togglePressed() const { return eng::Input::buttonDown(flyButton); }

void FlyBehaviour::afterFrame() {
    if (CancelFly && fly && mayToggle()) CancelFlying();
}

} // namespace game
