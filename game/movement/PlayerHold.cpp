/*
 * Makes a behaviour current before locking it in, and on release unlocks before handing back to
 * the default.
 */
#include "game/movement/PlayerHold.h"

#include "engine/kits/BehaviourManager.h"

namespace game {

bool holdPlayer(eng::ControllerBehaviour& b) {
    eng::BehaviourManager* m = b.manager.get();
    if (!m || b.behaviourCode == 0) return false;
    // Only a lock held under the default behaviour's code is lifted here; another holder's lock
    // stays.
    if (m->lockCode() != 0 && m->lockCode() == m->defaultBehaviour()) m->unlockTemporarily(m->lockCode());
    if (!m->makeCurrent(b.behaviourCode)) return false;
    m->lockTemporarily(b.behaviourCode);
    return true;
}

void releasePlayer(eng::ControllerBehaviour& b) {
    eng::BehaviourManager* m = b.manager.get();
    if (!m) return;
    m->unlockTemporarily(b.behaviourCode);
    if (b.isCurrent()) m->makeCurrent(m->defaultBehaviour());
}

} // namespace game
