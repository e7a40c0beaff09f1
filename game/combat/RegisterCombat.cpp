/*
 * Binds the combat components, from enemies and hurdles to the shark and the crossbow, to their
 * type names in the registry passed in.
 */
#include "game/combat/RegisterCombat.h"

#include "game/combat/ArrowMover.h"
#include "game/combat/BloodImage.h"
#include "game/combat/EnemyAttack.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/FireCrossBow.h"
#include "game/combat/PlayerHitWithHurdles.h"
#include "game/combat/Playerhit.h"
#include "game/combat/RayCastFromCamera.h"
#include "game/combat/SharkAI.h"
#include "game/combat/SharkMarker.h"
#include "game/combat/SharkPosition.h"
#include "game/combat/hurdlesDamage.h"

namespace game {

// The strings repeat the class names letter for letter, including the lower-case start of
// "hurdlesDamage", and scene data refers to them, as in "type": "BloodImage". A component added to
// this group needs its include above and its own line here.
void registerCombat(eng::Registry& r) {
    r.add<EnemyScript>("EnemyScript");
    r.add<EnemyAttack>("EnemyAttack");
    r.add<Playerhit>("Playerhit");
    r.add<BloodImage>("BloodImage");
    r.add<hurdlesDamage>("hurdlesDamage");
    r.add<PlayerHitWithHurdles>("PlayerHitWithHurdles");
    r.add<SharkAI>("SharkAI");
    r.add<SharkPosition>("SharkPosition");
    r.add<SharkMarker>("SharkMarker");
    r.add<RayCastFromCamera>("RayCastFromCamera");
    r.add<ArrowMover>("ArrowMover");
    r.add<FireCrossBow>("FireCrossBow");
}

} // namespace game
