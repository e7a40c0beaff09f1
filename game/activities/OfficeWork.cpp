/*
 * Fades once the hold is full, then switches the kid off before firing the hook, so listeners find
 * that done.
 */
#include "game/activities/OfficeWork.h"

#include "game/common/GameplayHub.h"

namespace game {

void OfficeWork::completed() {
    fade();
    startRoutine(later(kCompleteSeconds, &OfficeWork::TaskComplete));
}

void OfficeWork::TaskComplete() {
    if (GameplayHub* hub = GameplayHub::get()) eng::setActive(hub->player, false);
    Taskcomplete();
}

} // namespace game
