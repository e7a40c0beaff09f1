/*
 * Runs a two-step feeding as timed routines. The start method binds each button to the method that
 * launches its routine, and the water routine ends by showing the food button, which leads to the
 * second. Missing objects are skipped, but the waits still run in full.
 */
#include "game/animals/FeedingHorsePanda.h"

#include "engine/anim/Animator.h"
#include "game/activities/ModelsAnimator.h"
#include "game/flow/GameManager.h"

namespace game {

void playState(const eng::Handle<eng::SceneObject>& o, const char* state) {
    if (eng::SceneObject* s = o.get())
        if (auto* a = s->getComponent<eng::Animator>()) a->play(state);
}

namespace {

void showButton(const eng::Handle<eng::Button>& b, bool on) {
    if (eng::Button* button = b.get()) button->object().setActive(on);
}

} // namespace

void FeedingHorsePanda::start() {
    showButton(Water, true);
    if (eng::Button* w = Water.get()) {
        // Cleared first so that one press does not launch the routine twice if the listener was
        // already added.
        w->onClick.removeAllListeners();
        w->addClickListener(this, &FeedingHorsePanda::WaterInBarel);
    }
    if (eng::Button* f = Food.get()) {
        f->onClick.removeAllListeners();
        f->addClickListener(this, &FeedingHorsePanda::FoodInFeder);
    }
}

eng::Routine FeedingHorsePanda::WaterInBarrel() {
    showButton(Water, false);
    playState(WaterBarrel, "WaterBarrel");
    co_await eng::seconds(kFillSeconds);
    eng::setActive(Particle, true);
    co_await eng::seconds(kEffectSeconds);
    // This only hands over the new view; the wait below leaves time for the glide. The food button
    // shows 2 + 3 + 1.5 = 6.5 s after the press.
    if (cameraMove* cam = CM.get()) cam->currentview = NewTargettoCamera;
    co_await eng::seconds(kGlideSeconds);
    showButton(Food, true);
}

eng::Routine FeedingHorsePanda::FoodInFeeder() {
    showButton(Food, false);
    playState(FoodFeeder, "FoodFeeder");
    co_await eng::seconds(kFillSeconds);
    eng::setActive(Particle, true);
    co_await eng::seconds(kEffectSeconds);
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
    co_await eng::seconds(kFadeSeconds);
    // Reached 5.8 s after the press. Without a ModelsAnimator the animal is not moved but is still
    // told to play its state.
    if (eng::SceneObject* animal = Animal.get()) {
        if (auto* driver = animal->getComponent<ModelsAnimator>())
            driver->SetPositionAndRotation(AnimalEatingPostion.get());
        playState(Animal, "Eating");
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->PlayerControlON(CM ? &CM->object() : nullptr);
    TaskComplete();
}

} // namespace game
