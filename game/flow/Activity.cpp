/*
 * Pays for a finished activity and runs the delayed opening and completion.
 */
#include "game/flow/Activity.h"

#include "game/flow/GameManager.h"

namespace game {

void Activity::ActivityComplete() {
    // Paid before the hook, so whatever OnComplete starts finds the win already stored.
    GameManager::storeWin(1000);
    OnComplete();
}

eng::Routine Activity::startAfter(float t) {
    co_await eng::seconds(t);
    OnInit();
}

eng::Routine Activity::completeAfter(float d) {
    co_await eng::seconds(d);
    ActivityComplete();
}

} // namespace game
