#include "game/movement/FallingDown.h"

#include "game/flow/GameManager.h"
#include "game/missions/DialogueManager.h"

namespace game {

namespace {

void setActive(const eng::Handle<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.get()) s->setActive(on);
}

} // namespace

void FallingDown::onTriggerEnter(eng::Collider& other) {
    // Several colliders of the player can enter in one step; the activity is lost once.
    if (sprung_ || !other.object().compareTag("Player")) return;
    sprung_ = true;
    setActive(TubeWithBoy, false);
    setActive(FallingBoy, true);
    setActive(SlidePanel, false);
    if (DialogueManager* d = DialogueManager::Instance.get()) d->LoadDialogue("You Fall From Slide");
    startRoutine(failLater(kFailSeconds));
}

eng::Routine FallingDown::failLater(float seconds) {
    co_await eng::seconds(seconds);
    LevelFail();
}

void FallingDown::LevelFail() {
    if (GameManager* gm = GameManager::Instance.get()) gm->GameOver();
}

} // namespace game
