/*
 * Ties a behaviour to its manager; until registration gives it a code, isCurrent() is false, since
 * code 0 never matches.
 */
#include "engine/kits/ControllerBehaviour.h"

namespace eng {

void ControllerBehaviour::start() {
    if (!manager) manager = object().getComponentInParent<BehaviourManager>();
    if (BehaviourManager* m = manager.get()) behaviourCode = m->registerBehaviour(*this);
}

bool ControllerBehaviour::isCurrent() const {
    const BehaviourManager* m = manager.get();
    return m && m->isCurrent(behaviourCode);
}

} // namespace eng
