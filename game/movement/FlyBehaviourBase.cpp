/*
 * Flies the player as one behaviour of its manager: update() polls the toggle and mirrors `fly` to
 * the animator, and while this behaviour is current LocalFixedUpdate() steers and pushes the body.
 * A flight ends through toggleFlight(), with the landing event and camera reset, or through
 * endFlight() without them. `holdsBody_` remembers that gravity was taken, so endFlight() gives
 * back only what this flight took.
 */
#include "game/movement/FlyBehaviourBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game {

using eng::BehaviourManager;
using eng::CapsuleCollider;
using eng::RigidBody;
using eng::Vec3;

void FlyBehaviourBase::start() {
    flyBool = eng::Animator::stringToHash("Fly");
    if (CapsuleCollider* own = object().getComponent<CapsuleCollider>()) col = own;
    ControllerBehaviour::start();
}

bool FlyBehaviourBase::mayToggle() const {
    const BehaviourManager* m = manager.get();
    if (!m || m->isOverriding()) return false;
    return m->lockCode() == 0 || m->lockCode() == m->defaultBehaviour();
}

void FlyBehaviourBase::update() {
    BehaviourManager* m = manager.get();
    if (!m) return;
    if (togglePressed() && mayToggle()) toggleFlight();
    // Only the current behaviour flies.
    if (fly && !isCurrent()) endFlight();
    if (eng::Animator* a = m->anim()) a->setBool(flyBool, fly);
    afterFrame();
}

void FlyBehaviourBase::toggleFlight() {
    BehaviourManager* m = manager.get();
    if (!m) return;
    fly = !fly;
    // mayToggle() lets the default behaviour's own lock pass, so it is freed here before the
    // switch; a lock held by another behaviour stays.
    if (m->lockCode() != 0 && m->lockCode() == m->defaultBehaviour()) m->unlockTemporarily(m->lockCode());
    if (fly) {
        holdBody();
        // Only the default behaviour is replaced. If another one is current, this one does not
        // take over and the isCurrent() check in update() ends the flight.
        if (m->isCurrent(m->defaultBehaviour())) m->makeCurrent(behaviourCode);
        BeforeFlyEvent();
    } else {
        releaseBody(true);
        upright(true);
        if (eng::OrbitCamera* cam = m->camera()) cam->resetTargetOffsets();
        // `fly` is already false here, so an OnLeaveCurrent() set off by this switch does not end
        // the flight a second time.
        if (isCurrent()) m->makeCurrent(m->defaultBehaviour());
        AfterFlyEvent();
    }
}

void FlyBehaviourBase::holdBody() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m ? m->body() : nullptr;
    if (!rb) return;
    rb->setUseGravity(false);
    holdsBody_ = true;
}

void FlyBehaviourBase::releaseBody(bool always) {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m ? m->body() : nullptr;
    if (rb && (always || holdsBody_)) rb->setUseGravity(true);
    holdsBody_ = false;
}

void FlyBehaviourBase::endFlight() {
    fly = false;
    releaseBody(false);
    upright(true);
}

void FlyBehaviourBase::upright(bool yes) {
    if (CapsuleCollider* c = col.get()) c->setDirection(yes ? CapsuleCollider::Axis::Y : CapsuleCollider::Axis::Z);
}

void FlyBehaviourBase::onDisable() {
    if (!fly) return;
    endFlight();
    if (BehaviourManager* m = manager.get(); m && isCurrent()) m->makeCurrent(m->defaultBehaviour());
}

void FlyBehaviourBase::OnLeaveCurrent() {
    if (fly) endFlight();
}

// Only the capsule changes; `fly` stays set and gravity stays off.
void FlyBehaviourBase::OnOverride() { upright(true); }

void FlyBehaviourBase::LocalFixedUpdate() {
    BehaviourManager* m = manager.get();
    if (!m) return;
    if (eng::OrbitCamera* cam = m->camera()) cam->setMaxVerticalAngle(flyMaxVerticalAngle);
    FlyManagement(m->h(), m->v());
}

void FlyBehaviourBase::FlyManagement(float horizontal, float vertical) {
    const Vec3 direction = Rotating(horizontal, vertical);
    BehaviourManager* m = manager.get();
    RigidBody* rb = m ? m->body() : nullptr;
    if (!rb) return;
    const float boost = m->isSprinting() ? sprintFactor : 1.0f;
    rb->addForce(direction * flySpeed * 100.0f * boost, eng::ForceMode::Acceleration);
    // Air resistance of the flight: without it the thrust would build speed without end.
    if (flyDrag > 0) {
        // The share of the velocity removed this step: drag 40 over 0.02 s takes 0.8 of it. At
        // 0.03 s the product is 1.2 and is capped at 1, so drag can stop the body but never
        // reverse it.
        const float share = std::min(flyDrag * eng::Time::fixedDeltaTime(), 1.0f);
        rb->addForce(-rb->velocity() * share, eng::ForceMode::VelocityChange);
    }
}

Vec3 FlyBehaviourBase::Rotating(float horizontal, float vertical) {
    BehaviourManager* m = manager.get();
    const eng::SceneObject* cam = m ? m->cameraObject() : nullptr;
    if (!cam) return Vec3(0);
    const Vec3 f = glm::normalize(cam->forward());
    // The camera's right, kept level: f (0, 0, 1) gives (1, 0, 0). It shortens as the camera
    // pitches, to 0.5 at 60 degrees, which weakens sideways thrust equally.
    const Vec3 right(f.z, 0, -f.x);
    const Vec3 target = f * vertical + right * horizontal;

    RigidBody* rb = m->body();
    if (rb && m->hasInput() && glm::dot(target, target) >= 1e-10f) {
        const eng::Quat look = eng::lookRotation(target, eng::kUp, rb->rotation());
        rb->setRotation(glm::slerp(rb->rotation(), look, m->turnSmoothing));
        m->setLastDirection(target);
    }
    // Both axes within 0.2 count as hovering and stand the capsule up; (0.1, 0.3) lays it along
    // the flight.
    if (!(std::fabs(horizontal) > 0.2f || std::fabs(vertical) > 0.2f)) {
        m->repositioning();
        upright(true);
    } else {
        upright(false);
    }
    return target;
}

} // namespace game
