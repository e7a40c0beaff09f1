#include "game/movement/RopeManController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/movement/PlayerHold.h"

namespace game {

namespace {

const eng::Vec4 kRed{1, 0, 0, 1};
const eng::Vec4 kWhite{1, 1, 1, 1};
constexpr float kSweepSkin = 0.01f; // m kept from what a swept step runs into

template <class T> T* componentOn(const eng::Handle<eng::SceneObject>& h) {
    eng::SceneObject* o = h.get();
    return o ? o->getComponent<T>() : nullptr;
}

} // namespace

void RopeManController::onCreate() {
    if (!rb) rb = object().getComponent<eng::RigidBody>();
    const eng::RigidBody* body = rb.get();
    initialGravity = body && body->useGravity() ? rope::keptVelocity(body->velocity()) : eng::Vec3(0);
}

void RopeManController::onEnable() { listen(true); }

void RopeManController::onDisable() {
    // Switched off or deactivated mid-pull: the player is not left hanging weightless.
    if (isMoving) arrive();
    releasePlayer();
    if (locked_) {
        if (eng::Button* b = componentOn<eng::Button>(button)) b->interactable = true;
        locked_ = false;
    }
    listen(false);
}

void RopeManController::onDestroy() { onDisable(); }

void RopeManController::listen(bool on) {
    if (eng::Button* old = listened_.get(); old && listener_) old->onClick.removeListener(listener_);
    listened_ = nullptr;
    listener_ = 0;
    if (!on) return;
    eng::Button* b = componentOn<eng::Button>(button);
    if (!b) return;
    listened_ = b;
    listener_ = b->addClickListener(this, &RopeManController::OnClick);
}

// ---- aiming ---------------------------------------------------------------------------

bool RopeManController::aim(eng::RaycastHit& hit) const {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Ray ray = cam->screenPointToRay(rope::screenCentre(eng::Camera::screenSize()));
    // The hooks may be catch zones (triggers) round a small prop: the ray sees those too.
    return eng::Physics::raycast(ray.origin, ray.direction, &hit, raycastDistance, targetLayer,
                                 eng::QueryTriggers::Collide);
}

void RopeManController::tint(const eng::Vec4& c) {
    if (eng::Image* img = CrossHair.get()) img->color = c;
}

void RopeManController::update() {
    eng::RaycastHit hit;
    const bool found = aim(hit);
    if (eng::SceneObject* b = button.get()) {
        if (found && !b->activeSelf()) {
            b->setActive(true);
            tint(kRed);
        } else if (!found && b->activeSelf()) {
            b->setActive(false);
            tint(kWhite);
        }
    }
    if (isMoving) {
        MoveTowardsTarget();
        DrawLine();
        return;
    }
    setIsMoving(false);
    AfterEvent();
}

// ---- shooting -------------------------------------------------------------------------

void RopeManController::OnClick() {
    const bool pulling = SetTargetPosition();
    startRoutine(Delay());
    if (eng::AudioSource* a = componentOn<eng::AudioSource>(Sound)) a->Play();
    // Nothing struck, nothing to draw: the rope is not shown at its old points.
    if (pulling) {
        DrawLine();
        setRope(true);
    }
}

bool RopeManController::SetTargetPosition() {
    eng::RaycastHit hit;
    if (!aim(hit)) return false;
    targetPosition = hit.point;
    isMoving = true;
    progress_.reset();
    if (eng::RigidBody* body = rb.get()) {
        body->setUseGravity(false);
        body->setVelocity(eng::Vec3(0));
    }
    if (eng::SceneObject* p = Player.get()) {
        const eng::Vec3 to = targetPosition - p->position();
        if (glm::dot(to, to) > 1e-10f) p->setLookRotation(glm::normalize(to));
    }
    holdPlayer();
    BeforeEvent();
    startRoutine(AnimDelay());
    return true;
}

eng::Routine RopeManController::Delay() {
    eng::Button* b = componentOn<eng::Button>(button);
    if (b) {
        b->interactable = false;
        locked_ = true;
    }
    co_await eng::seconds(kButtonLock);
    if (eng::Button* again = componentOn<eng::Button>(button)) again->interactable = true;
    locked_ = false;
}

eng::Routine RopeManController::AnimDelay() {
    co_await eng::seconds(kAnimDelay);
    if (eng::Animator* a = animator.get()) a->play("ropeAnim 0");
    setIsMoving(true);
}

// ---- pulling --------------------------------------------------------------------------

void RopeManController::MoveTowardsTarget() {
    eng::SceneObject& self = object();
    const eng::Vec3 pos = self.position();
    const float distance = glm::distance(pos, targetPosition);
    if (!(distance > stoppingDistance)) {
        arrive();
        return;
    }
    const float dt = eng::Time::deltaTime();
    // Held against something short of the point (a roof under the feet, a ledge): the
    // pull has got as far as it can and ends there as an arrival.
    if (progress_.stuck(distance, dt)) {
        arrive();
        return;
    }
    const float speed = isGrounded ? moveSpeed : flySpeed;
    eng::Vec3 next = rope::pullStep(pos, targetPosition, speed, dt, stoppingDistance).position;
    // The step is swept, so a fast pull stops at a thin wall, a fence or the roof under
    // the feet instead of passing into it between two physics steps.
    const eng::Vec3 way = next - pos;
    const float len = glm::length(way);
    if (len > 1e-5f) next = pos + way / len * sweptLength(way / len, len);
    self.setPosition(next);
}

float RopeManController::sweptLength(const eng::Vec3& dir, float len) const {
    // The body's shape as balls a little inside it (so the floor a pull slides along does
    // not count as in the way): a capsule's two ends and its middle, or its sphere.
    const eng::SceneObject& self = object();
    eng::Vec3 centres[3];
    int n = 0;
    float r = 0.3f;
    if (const auto* c = self.getComponent<eng::CapsuleCollider>()) {
        r = c->radius();
        const int k = static_cast<int>(c->direction());
        eng::Vec3 axis(0);
        axis[k] = std::max(c->height() / 2 - r, 0.0f);
        centres[n++] = self.transformPoint(c->center() - axis);
        centres[n++] = self.transformPoint(c->center());
        centres[n++] = self.transformPoint(c->center() + axis);
    } else if (const auto* sph = self.getComponent<eng::SphereCollider>()) {
        r = sph->radius();
        centres[n++] = self.transformPoint(sph->center());
    } else {
        centres[n++] = self.position();
    }
    const float radius = std::max(r * 0.8f, 0.05f);
    float allowed = len;
    eng::RaycastHit hit;
    for (int i = 0; i < n; ++i)
        if (eng::Physics::sphereCast(centres[i], radius, dir, &hit, len, sweepMask()))
            allowed = std::min(allowed, std::max(hit.distance - kSweepSkin, 0.0f));
    return allowed;
}

eng::LayerMask RopeManController::sweepMask() const {
    return eng::LayerMask(eng::LayerMask::defaultRaycast().bits & ~(1u << object().layer()));
}

void RopeManController::DrawLine() {
    eng::LineRenderer* line = lr.get();
    if (!line) return;
    if (line->positionCount() != 2) line->setPositionCount(2);
    if (const eng::SceneObject* hand = PlayerHand.get()) line->setPosition(0, hand->position());
    line->setPosition(1, targetPosition);
}

void RopeManController::arrive() {
    isMoving = false;
    progress_.reset();
    setRope(false);
    if (eng::RigidBody* body = rb.get()) {
        body->setUseGravity(true);
        body->setVelocity(initialGravity);
    }
    setIsMoving(false);
    releasePlayer();
}

void RopeManController::setRope(bool on) {
    if (eng::LineRenderer* line = lr.get()) line->setEnabled(on);
}

void RopeManController::setIsMoving(bool on) {
    if (eng::Animator* a = animator.get()) a->setBool("IsMoving", on);
}

// ---- the player's movement ------------------------------------------------------------

void RopeManController::holdPlayer() { holding_ = game::holdPlayer(*this); }

void RopeManController::releasePlayer() {
    if (!holding_) return;
    holding_ = false;
    game::releasePlayer(*this);
}

void RopeManController::LocalFixedUpdate() {
    if (!isMoving) {
        releasePlayer();
        return;
    }
    // Only the pull moves the player: what a bump gave the body is taken back.
    if (eng::RigidBody* body = rb.get()) body->setVelocity(eng::Vec3(0));
}

void RopeManController::OnLeaveCurrent() { holding_ = false; }

// ---- contacts -------------------------------------------------------------------------

void RopeManController::onCollisionStay(const eng::Collision& c) {
    if (c.contactCount() >= 1) isGrounded = true;
}

void RopeManController::onCollisionExit(const eng::Collision&) { isGrounded = false; }

} // namespace game
