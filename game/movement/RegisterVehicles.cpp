/*
 * Registers just the four car components, under the same names registerMovement uses for them, so
 * the two lists must stay in step.
 */
#include "game/movement/RegisterVehicles.h"

#include "game/movement/CarControl.h"
#include "game/movement/CarController.h"
#include "game/movement/CarHealth.h"
#include "game/movement/CarPullController.h"

namespace game {

void registerVehicles(eng::Registry& r) {
    r.add<CarControl>("CarControl");
    r.add<CarController>("CarController");
    r.add<CarHealth>("CarHealth");
    r.add<CarPullController>("CarPullController");
}

} // namespace game
