#include "game/common/Register.h"

#include "game/common/PlayerPrefsManager.h"
#include "game/common/SaveManager.h"

namespace game {

void registerCommon(eng::Registry& r) {
    r.add<PlayerPrefsManager>("PlayerPrefsManager");
    r.add<SaveManager>("SaveManager");
}

void registerGame(eng::Registry& r) {
    eng::registerCore(r);
    registerCommon(r);
}

} // namespace game
