/*
 * Runs the hold itself. A press raises SliderStatus, update() then adds to SliderValue each frame,
 * and a release lowers the flag without touching the progress. On reaching 1 the step is closed,
 * its controls hidden and its progress cleared before the derived chore's completed() decides what
 * follows.
 */
#include "game/activities/HoldToFill.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/common/GameplayHub.h"
#include "game/flow/GameManager.h"
#include "game/missions/DialogueManager.h"

namespace game {

eng::Animator* playerAnimator() {
    GameplayHub* hub = GameplayHub::get();
    eng::SceneObject* kid = hub ? hub->player.get() : nullptr;
    if (!kid) return nullptr;
    if (auto* anim = kid->getComponent<eng::Animator>()) return anim;
    return kid->getComponentInChildren<eng::Animator>(true);
}

void HoldToFill::setPlayerBool(bool on) const {
    const std::string* name = animationBool();
    if (!name || name->empty()) return;
    if (eng::Animator* anim = playerAnimator()) anim->setBool(*name, on);
}

bool HoldToFill::press() {
    setPlayerBool(true);
    // A progress past full (only ever authored) is left alone.
    if (SliderValue > 1) return false;
    SliderStatus = true;
    return true;
}

void HoldToFill::release() {
    setPlayerBool(false);
    SliderStatus = false;
    onRelease();
}

void HoldToFill::showControls() {
    if (eng::Slider* s = progressSlider()) s->object().setActive(true);
    if (eng::Button* b = ActionBtn.get()) b->object().setActive(true);
}

void HoldToFill::update() {
    if (!SliderStatus) return;
    SliderValue += eng::Time::deltaTime() * rate_;
    eng::Slider* slider = progressSlider();
    if (slider) slider->setValue(SliderValue);
    if (SliderValue < 1) return;
    // Must come before completed(): the bool's name is looked up from the current step, so once
    // the chore has moved on, the finished step's bool would stay set.
    release();
    if (slider) {
        slider->setValue(0);
        slider->object().setActive(false);
    }
    if (eng::Button* b = ActionBtn.get()) b->object().setActive(false);
    // Any overshoot is dropped, so a step filled to 1.02 still starts the next one from 0.
    SliderValue = 0;
    completed();
}

void HoldToFill::fade() {
    if (GameManager* gm = GameManager::Instance.get()) gm->startRoutine(gm->Fadein());
}

void HoldToFill::say(const std::string& line) {
    if (DialogueManager* dm = DialogueManager::Instance.get()) dm->LoadDialogue(line);
}

} // namespace game
