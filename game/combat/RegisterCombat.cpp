#include "game/combat/RegisterCombat.h"

#include "game/combat/EnemyAttack.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/Playerhit.h"

namespace game {

void registerCombat(eng::Registry& r) {
    r.add<EnemyScript>("EnemyScript");
    r.add<EnemyAttack>("EnemyAttack");
    r.add<Playerhit>("Playerhit");
}

} // namespace game
