/*
 * Fades the overlay through its CanvasGroup and switches the object off at zero alpha, where
 * onDisable restores it to 1.
 */
#include "game/combat/BloodImage.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/PauseState.h"

namespace game {

void BloodImage::update() {
    PauseState::setTimeScale(1);
    eng::CanvasGroup* group = object().getComponent<eng::CanvasGroup>();
    if (!group) return;
    // Scaled by frame time: a 0.02 s frame takes off 0.005.
    if (group->alpha > 0 && !blood) group->alpha -= kFadePerSecond * eng::Time::deltaTime();
    if (group->alpha <= 0) object().setActive(false);
}

void BloodImage::onDisable() {
    blood = true;
    if (eng::CanvasGroup* group = object().getComponent<eng::CanvasGroup>()) group->alpha = 1;
}

} // namespace game
