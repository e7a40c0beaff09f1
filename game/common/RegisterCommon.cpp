/*
 * Registers the shared components under their class names, then hands the same registry to
 * PlayerInPlay.
 */
#include "game/common/RegisterCommon.h"

#include "game/common/CashLabel.h"
#include "game/common/Controls_guide.h"
#include "game/common/CurrentPlayerActive.h"
#include "game/common/Deactiviate.h"
#include "game/common/EnvActivator.h"
#include "game/common/MyTimer.h"
#include "game/common/PlayerInPlay.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/SaveManager.h"
#include "game/common/timescale.h"

namespace game {

void registerCommon(eng::Registry& r) {
    r.add<PlayerPrefsManager>("PlayerPrefsManager");
    r.add<SaveManager>("SaveManager");
    r.add<timescale>("timescale");
    r.add<EnvActivator>("EnvActivator");
    r.add<CurrentPlayerActive>("CurrentPlayerActive");
    r.add<Deactiviate>("Deactiviate");
    r.add<Controls_guide>("Controls_guide");
    r.add<MyTimer>("MyTimer");
    r.add<CashLabel>("CashLabel");
    // PlayerInPlay makes its own entries through a static declare instead of an add line here, so
    // changes to how it is registered belong in that class.
    PlayerInPlay::declare(r);
}

} // namespace game
