#include "game/movement/FallingDown.h"

#include "game/common/GameplayHub.h"
#include "game/missions/DialogueManager.h"

namespace game {

void FallingDown::onTriggerEnter(eng::Collider& other) {
    // Several colliders of the player can enter in one step; the activity is lost once.
    if (sprung_ || !other.object().compareTag("Player")) return;
    sprung_ = true;
    eng::setActive(TubeWithBoy, false);
    eng::setActive(FallingBoy, true);
    eng::setActive(SlidePanel, false);
    if (DialogueManager* d = DialogueManager::Instance.get()) d->LoadDialogue("You Fall From Slide");
    startRoutine(failLater(kFailSeconds));
}

eng::Routine FallingDown::failLater(float seconds) {
    co_await eng::seconds(seconds);
    LevelFail();
}

void FallingDown::LevelFail() {
    if (GameplayHub* hub = GameplayHub::get()) hub->GameOver();
}

} // namespace game
