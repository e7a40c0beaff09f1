#include "game/flow/Activity.h"

#include "game/common/PlayerPrefsManager.h"

namespace game {

void Activity::ActivityComplete() {
    PlayerPrefsManager::AddCash(1000);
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
