/*
 * Keeps health in the slider itself, which player hits lower and update() reads back for the smoke
 * and the delayed hook.
 */
#include "game/movement/CarHealth.h"

namespace game {

void CarHealth::start() {
    if (eng::Slider* s = CarHealthSlider.get()) s->setValue(kFullHealth);
}

void CarHealth::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // From 2000, the fifth hit leaves 1000 and starts the smoke; the tenth leaves 0.
    if (eng::Slider* s = CarHealthSlider.get()) s->setValue(s->value() - kHitDamage);
}

void CarHealth::update() {
    eng::Slider* s = CarHealthSlider.get();
    if (!s) return;
    if (s->value() <= kDestroyedBelow) startRoutine(delay());
    if (s->value() <= kSmokeBelow)
        if (eng::SceneObject* smoke = Smoke.get()) smoke->setActive(true);
}

eng::Routine CarHealth::delay() {
    co_await eng::seconds(kEventDelay);
    afterCompletion();
}

} // namespace game
