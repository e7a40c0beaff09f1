/*
 * Runs the death sequence of the first hurdle the player touches. onTriggerEnter claims the static
 * fatal_ handle, which the hurdles share, and then starts the routine that swaps the player for
 * the ragdoll. Missing references skip their own step, and the rest still runs.
 */
#include "game/combat/hurdlesDamage.h"

#include "game/common/GameplayHub.h"
#include "game/movement/cameraMove.h"

namespace game {

eng::SceneObject* hurdlesDamage::fatalHurdle() {
    hurdlesDamage* h = fatal_.get();
    return h ? &h->object() : nullptr;
}

void hurdlesDamage::takeSound() {
    if (tookSound_) return;
    tookSound_ = true;
    hurdlesSound = object().getComponent<eng::AudioSource>();
}

void hurdlesDamage::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player") || fatal_.get()) return;
    // Claimed before the routine starts, so a further touch already finds it taken.
    fatal_ = this;
    takeSound(); // the first touch may come in the fixed step before the start callback
    startRoutine(playerDeadHurdles());
}

eng::Routine hurdlesDamage::playerDeadHurdles() {
    if (eng::AudioSource* s = hurdlesSound.get()) s->Play();
    if (eng::SceneObject* cam = deadCamera.get())
        if (auto* mover = cam->getComponent<cameraMove>()) mover->currentview = &object();
    if (eng::Image* overlay = damageImages.get()) overlay->object().setActive(true);
    if (GameplayHub* gm = GameplayHub::get()) {
        if (eng::SceneObject* ragdoll = gm->playerRagdoll.get()) {
            ragdoll->setActive(true);
            if (ragDollActive) {
                if (eng::SceneObject* p = Player.get()) {
                    ragdoll->setPosition(p->position());
                    ragdoll->setRotation(p->rotation());
                }
                ragDollActive = false;
            }
        }
        // Comes after the ragdoll has copied the pose, and runs even without a ragdoll.
        if (eng::SceneObject* p = gm->player.get()) p->setActive(false);
    }
    co_await eng::seconds(kGameOverSeconds);
    // Fetched again because the manager may have gone during the wait.
    if (GameplayHub* now = GameplayHub::get()) now->GameOver();
}

} // namespace game
