#include "game/missions/RegisterTriggers.h"

#include "game/missions/NewWaitTrigger.h"
#include "game/missions/NewWaitTrigger1.h"
#include "game/missions/OnTriggerEnterEvent.h"
#include "game/missions/Onstay.h"
#include "game/missions/TriggerEvent.h"
#include "game/missions/WaitTrigger.h"
#include "game/missions/WaitTriggerEvent.h"
#include "game/missions/WinAndLoseTrigger.h"
#include "game/missions/onEnemyTriggerEnter.h"

namespace game {

void registerTriggers(eng::Registry& r) {
    r.add<WaitTrigger>("WaitTrigger");
    r.add<WaitTriggerEvent>("WaitTriggerEvent");
    r.add<WinAndLoseTrigger>("WinAndLoseTrigger");
    r.add<NewWaitTrigger>("NewWaitTrigger");
    r.add<NewWaitTrigger1>("NewWaitTrigger1");
    r.add<TriggerEvent>("TriggerEvent");
    r.add<OnTriggerEnterEvent>("OnTriggerEnterEvent");
    r.add<onEnemyTriggerEnter>("onEnemyTriggerEnter");
    r.add<Onstay>("Onstay");
}

} // namespace game
