/*
 * Flies the bolt and wraps its flight in slow motion and a camera follow. MoveArrow sets the
 * velocity, while start() opens the shot and its timer. The shot closes through that timer, a
 * shark hit or onDisable; endShot clears flying_ before the object is destroyed, so onDisable does
 * not close it again.
 */
#include "game/combat/ArrowMover.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/RayCastFromCamera.h"
#include "game/common/PauseState.h"

namespace game {

eng::RigidBody* ArrowMover::body() {
    if (!rb.get()) rb = object().getComponent<eng::RigidBody>();
    return rb.get();
}

void ArrowMover::MoveArrow(eng::Vec3 Target) {
    TargetPosition = Target;
    const eng::Vec3 d = Target - object().position();
    const float len = glm::length(d);
    // A target at the bolt's own position has no direction and would divide by zero; the bolt then
    // gets zero velocity.
    direction = len < 0.00001f ? eng::Vec3(0) : d / len;
    if (eng::RigidBody* b = body()) b->setVelocity(direction * speed);
}

void ArrowMover::start() {
    flying_ = true;
    PauseState::setTimeScale(kSlowMotion);
    if (RayCastFromCamera* cam = RayCastFromCamera::CameraRay.get()) cam->setFollowing(true);
    changeCamera_ = startRoutine(ChangeCamera());
}

eng::Routine ArrowMover::ChangeCamera() {
    co_await eng::seconds(kFlightSeconds);
    endShot();
    object().destroy();
}

void ArrowMover::endShot() {
    flying_ = false;
    if (RayCastFromCamera* cam = RayCastFromCamera::CameraRay.get()) cam->wait();
    PauseState::setTimeScale(1);
}

void ArrowMover::onTriggerEnter(eng::Collider& other) {
    if (!flying_ || !other.object().compareTag("Shark")) return;
    // The timer must not end the same shot again.
    stopRoutine(changeCamera_);
    endShot();
    if (auto* effect = other.object().getComponentInChildren<eng::ParticleSystem>()) effect->Play();
    object().destroy();
}

void ArrowMover::onDisable() {
    if (!flying_) return;
    flying_ = false;
    // Only the bolt's own half speed is undone; a scale set by something else since then stays.
    if (eng::Time::timeScale() == kSlowMotion) eng::Time::setTimeScale(1);
    if (RayCastFromCamera* cam = RayCastFromCamera::CameraRay.get()) cam->setFollowing(false);
}

} // namespace game
