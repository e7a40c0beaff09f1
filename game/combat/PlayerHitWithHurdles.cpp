/*
 * Turns horse touches into one race result. onTriggerEnter counts them and calls EndRace at the
 * third; EndRace picks the result and outcome() runs the fade, the wait and the hooks.
 */
#include "game/combat/PlayerHitWithHurdles.h"

#include "game/flow/GameManager.h"

namespace game {

void PlayerHitWithHurdles::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Horse") || Hit >= kHearts) return;
    // Hit is still the old count here, so the first touch hides heart 0.
    if (Hit >= 0 && static_cast<size_t>(Hit) < Health.size())
        if (eng::Image* heart = Health[static_cast<size_t>(Hit)].get()) heart->object().setActive(false);
    ++Hit;
    if (Hit == kHearts && !IsRaceEnd) {
        EndRace();
        IsRaceEnd = true;
    }
}

void PlayerHitWithHurdles::EndRace() {
    if (Decided) return;
    // Set before the routine starts, so a finish during the 0.75 s wait is ignored.
    Decided = true;
    if (Hit == 0)
        startRoutine(GameWin());
    else if (Hit >= kHearts)
        startRoutine(GameLose());
    else
        startRoutine(GameSecond());
}

eng::Routine PlayerHitWithHurdles::outcome(Result result) {
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
    co_await eng::seconds(kOutcomeSeconds);
    switch (result) {
    case Result::Win: Win(); break;
    case Result::Second: Second(); break;
    case Result::Lose: Lose(); break;
    }
    Same();
}

} // namespace game
