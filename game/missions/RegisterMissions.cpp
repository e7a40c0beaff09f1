#include "game/missions/RegisterMissions.h"

#include "game/missions/Arrow.h"
#include "game/missions/BusStop.h"
#include "game/missions/Dialogue.h"
#include "game/missions/DialogueManager.h"
#include "game/missions/DoorOpenClose.h"
#include "game/missions/LifInner.h"
#include "game/missions/LiftOuter.h"
#include "game/missions/NewDoorController.h"
#include "game/missions/NewWaitTrigger.h"
#include "game/missions/NewWaitTrigger1.h"
#include "game/missions/OnTriggerEnterEvent.h"
#include "game/missions/Onstay.h"
#include "game/missions/TimelineController.h"
#include "game/missions/TimelineEvents.h"
#include "game/missions/TimelineManager.h"
#include "game/missions/TriggerEvent.h"
#include "game/missions/WaitTrigger.h"
#include "game/missions/WaitTriggerEvent.h"
#include "game/missions/WinAndLoseTrigger.h"
#include "game/missions/onEnemyTriggerEnter.h"

namespace game {

void registerMissions(eng::Registry& r) {
    // dialogue and cutscenes
    r.add<DialogueManager>("DialogueManager");
    r.add<Dialogue>("Dialogue");
    r.add<TimelineManager>("TimelineManager");
    r.add<TimelineController>("TimelineController");
    r.add<TimelineEvents>("TimelineEvents");
    // trigger volumes
    r.add<WaitTrigger>("WaitTrigger");
    r.add<WaitTriggerEvent>("WaitTriggerEvent");
    r.add<WinAndLoseTrigger>("WinAndLoseTrigger");
    r.add<NewWaitTrigger>("NewWaitTrigger");
    r.add<NewWaitTrigger1>("NewWaitTrigger1");
    r.add<TriggerEvent>("TriggerEvent");
    r.add<OnTriggerEnterEvent>("OnTriggerEnterEvent");
    r.add<onEnemyTriggerEnter>("onEnemyTriggerEnter");
    r.add<Onstay>("Onstay");
    // doors, lifts, the bus stop and guide arrows
    r.add<Arrow>("Arrow");
    r.add<DoorOpenClose>("DoorOpenClose");
    r.add<NewDoorController>("NewDoorController");
    r.add<LiftOuter>("LiftOuter");
    r.add<LifInner>("LifInner");
    r.add<BusStop>("BusStop");
}

} // namespace game
