#include "game/missions/RegisterWorld.h"

#include "game/missions/Arrow.h"
#include "game/missions/BusStop.h"
#include "game/missions/DoorOpenClose.h"
#include "game/missions/LifInner.h"
#include "game/missions/LiftOuter.h"
#include "game/missions/NewDoorController.h"

namespace game {

void registerMissionsWorld(eng::Registry& r) {
    r.add<Arrow>("Arrow");
    r.add<DoorOpenClose>("DoorOpenClose");
    r.add<NewDoorController>("NewDoorController");
    r.add<LiftOuter>("LiftOuter");
    r.add<LifInner>("LifInner");
    r.add<BusStop>("BusStop");
}

} // namespace game
