#include "game/movement/KickController.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/movement/ObjectInteractionController.h"

namespace game {

namespace {

void playSound(const eng::Handle<eng::SceneObject>& holder) {
    if (eng::SceneObject* o = holder.get())
        if (auto* a = o->getComponent<eng::AudioSource>()) a->Play();
}

} // namespace

void KickController::update() {
    // Both can start in one frame: the kit's buttons are separate keys.
    if (eng::Input::keyDown(eng::KeyCode::K)) startRoutine(Delaykick());
    if (eng::Input::keyDown(eng::KeyCode::P)) startRoutine(DelayPUNCH());
}

void KickController::onDisable() {
    // Leaving play stops the punch routines before they disarm the fist; it must not
    // stay armed for the next time this kid comes back.
    if (object().activeInHierarchy()) return; // only this component: its routines run on
    if (punchesRunning_ > 0) armPunch(false);
    punchesRunning_ = 0;
}

void KickController::Kick() {
    eng::SceneObject* from = MainObj.get();
    eng::Camera* cam = eng::Camera::main();
    if (!from || !cam) return;
    const eng::Vec3 ahead = cam->object().forward();
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(from->position(), ahead, &hit, raycastRange)) return;
    eng::SceneObject* struck = hit.object();
    auto* body = struck ? struck->getComponent<eng::RigidBody>() : nullptr;
    if (!body) return; // walls and kerbs do not move, and make no sound
    body->addForce(ahead * kickForce, eng::ForceMode::Impulse);
    playSound(Sound);
}

void KickController::armPunch(bool on) {
    if (eng::SceneObject* o = PunchCollider.get())
        if (auto* box = o->getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

eng::Routine KickController::Delaykick() {
    if (eng::Animator* a = playerAnimator.get()) a->play("SuperKick Prewiew");
    co_await eng::seconds(kKickDelaySeconds);
    Kick();
}

eng::Routine KickController::DelayPUNCH() {
    if (eng::Animator* a = playerAnimator.get()) a->play("Punch");
    armPunch(true);
    ++punchesRunning_;
    co_await eng::seconds(kPunchSeconds);
    --punchesRunning_;
    armPunch(false);
}

eng::Routine KickController::effect() {
    if (eng::SceneObject* fx = Particles.get()) fx->setActive(true);
    if (PlayerPrefsManager::ActivityPref() == 0)
        if (auto* pull = object().getComponent<ObjectInteractionController>()) pull->OnPressCharacterPull();
    co_await eng::seconds(kEffectSeconds);
    if (eng::SceneObject* fx = Particles.get()) fx->setActive(false);
}

} // namespace game
