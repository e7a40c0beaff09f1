#include "game/activities/ShootingGameTimer.h"

#include "engine/core/Time.h"
#include "game/common/MyTimer.h"
#include "game/flow/GameManager.h"

namespace game {

void ShootingGameTimer::update() {
    if (!setval) return;
    textCount -= eng::Time::deltaTime();
    if (eng::Text* label = timerText.get()) label->text = countdownLabel(textCount);
    if (textCount <= 0) checkTime();
}

void ShootingGameTimer::checkTime() {
    if (!setval) return;
    setval = false;
    startRoutine(TargetAcheived());
}

eng::Routine ShootingGameTimer::TargetAcheived() {
    // The fade belongs to the manager, so it runs its course even once this is off.
    if (GameManager* gm = GameManager::Instance.get()) gm->startRoutine(gm->Fadein());
    co_await eng::seconds(kOffAfterSeconds);
    setEnabled(false);
}

} // namespace game
