/*
 * Passes both stick axes to the car on each physics step, the vertical one twice; without a car it
 * does nothing.
 */
#include "game/movement/CarControl.h"

#include "engine/input/Input.h"

namespace game {

void CarControl::onCreate() { m_Car = object().getComponent<eng::CarPhysics>(); }

void CarControl::fixedUpdate() {
    float steering = eng::Input::axis("Horizontal");
    float accel = eng::Input::axis("Vertical");
    if (eng::CarPhysics* car = m_Car.get()) car->drive(steering, accel, accel, 0);
}

} // namespace game
