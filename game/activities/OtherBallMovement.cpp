/*
 * Calls before(), waits kJumpSeconds of game time, then calls after().
 */
#include "game/activities/OtherBallMovement.h"

namespace game {

eng::Routine OtherBallMovement::wait() {
    before();
    co_await eng::seconds(kJumpSeconds);
    after();
}

} // namespace game
