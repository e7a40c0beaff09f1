#include "game/movement/ClimbBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/movement/ClimbMath.h"
#include "game/movement/PlayerHold.h"

namespace game {

using eng::BehaviourManager;
using eng::RaycastHit;
using eng::RigidBody;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kStickDeadZone = 0.1f;  // the animator's own climb/hang threshold
constexpr float kHoldGain = 12;         // per second: how fast the hold distance is restored
constexpr float kHoldReach = 0.5f;      // beyond the hold distance, the wall still counts as held
constexpr float kTopProbeHeight = 1;    // the step-over probe starts this far above the pivot
constexpr float kStepClearance = 0.05f; // the feet come up this far over the top
constexpr float kStepTimeout = 1.5f;    // seconds; a push onto the top that is blocked ends
constexpr float kWalkable = 0.7f;       // least up component of a normal one can stand on
// A grab needs the player going into the wall, by the stick or by its own speed.
constexpr float kIntoWall = 0.5f;
constexpr float kIntoWallSpeed = 0.5f;

Vec3 level(const Vec3& v) {
    Vec3 f(v.x, 0, v.z);
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : Vec3(0);
}

} // namespace

// ---- geometry -------------------------------------------------------------------------

eng::CapsuleCollider* ClimbBehaviour::capsule() const {
    const BehaviourManager* m = manager.get();
    const RigidBody* rb = m ? m->body() : nullptr;
    return rb ? rb->object().getComponent<eng::CapsuleCollider>() : nullptr;
}

float ClimbBehaviour::holdDistance() const {
    float front = 0;
    if (const eng::CapsuleCollider* c = capsule()) {
        const float half = std::max(c->radius(), c->height() / 2);
        front = c->center().z + (c->direction() == eng::CapsuleCollider::Axis::Z ? half : c->radius());
    }
    return std::max(front, 0.0f) + std::max(wallGap, 0.0f);
}

float ClimbBehaviour::feetDepth() const {
    if (const eng::CapsuleCollider* c = capsule()) {
        const float half =
            c->direction() == eng::CapsuleCollider::Axis::Y ? std::max(c->radius(), c->height() / 2) : c->radius();
        return std::max(half - c->center().y, 0.0f);
    }
    const BehaviourManager* m = manager.get();
    return m ? std::max(-m->groundCheckOffset.y, 0.0f) : 0.0f;
}

bool ClimbBehaviour::wallAhead(const Vec3& from, const Vec3& dir, float reach, RaycastHit& hit) const {
    if (!eng::Physics::raycast(from, dir, &hit, reach, climbableLayers)) return false;
    const eng::SceneObject* o = hit.object();
    if (!o || !o->compareTag(climbableTag)) return false;
    return climb::facesSurface(dir, hit.normal);
}

// ---- grabbing -------------------------------------------------------------------------

void ClimbBehaviour::update() {
    const BehaviourManager* m = manager.get();
    if (!m || phase_ != Phase::Climbing || !isCurrent() || m->isOverriding()) {
        jumpRequested_ = false;
        return;
    }
    if (eng::Input::buttonDown(jumpButton)) jumpRequested_ = true;
}

void ClimbBehaviour::fixedUpdate() {
    if (regrabTimer_ > 0) {
        regrabTimer_ -= eng::Time::fixedDeltaTime();
        if (regrabTimer_ <= 0) lastWall_ = nullptr;
    }
    if (phase_ == Phase::None) tryGrab();
}

void ClimbBehaviour::tryGrab() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m ? m->body() : nullptr;
    if (!rb || rb->isKinematic() || behaviourCode == 0) return;
    // Only from walking or falling: a flight, a ride or an override keeps the player.
    const int walk = m->defaultBehaviour();
    if (walk == behaviourCode || !m->isCurrent(walk) || m->isOverriding()) return;
    if (m->lockCode() != 0 && m->lockCode() != walk) return;

    const Vec3 facing = level(rb->rotation() * eng::kForward);
    if (glm::dot(facing, facing) < 0.5f) return;
    RaycastHit hit;
    if (!wallAhead(rb->position(), facing, grabDistance, hit)) return;
    if (regrabTimer_ > 0 && hit.object() == lastWall_.get()) return;

    const Vec3 into = -level(hit.normal);
    const Vec3 stick = m->cameraRelative(m->h(), m->v());
    const float push = glm::length(stick);
    const bool pushing = push > kStickDeadZone && glm::dot(stick, into) >= kIntoWall * push;
    const bool moving = glm::dot(rb->velocity(), into) > kIntoWallSpeed;
    if (pushing || moving) grab(hit);
}

void ClimbBehaviour::grab(const RaycastHit& hit) {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m ? m->body() : nullptr;
    if (!rb) return;
    // A jump in the air ends on the wall.
    if (!holdPlayer(*this)) return;

    phase_ = Phase::Climbing;
    wall_ = hit.object();
    normal_ = level(hit.normal);
    jumpRequested_ = false;
    holdWeightless(*rb);
    rb->setVelocity(Vec3(0));
    rb->setRotation(eng::lookRotation(-normal_, eng::kUp, rb->rotation()));
    m->setLastDirection(-normal_);
    setClimbingAnim(true);
}

// ---- on the wall ----------------------------------------------------------------------

void ClimbBehaviour::LocalFixedUpdate() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m ? m->body() : nullptr;
    if (!rb || rb->isKinematic() || phase_ == Phase::None) {
        // Made current with no wall in hand, or the body was taken: walking resumes.
        letGo();
        return;
    }
    if (phase_ == Phase::SteppingUp) {
        stepUp();
        return;
    }
    if (jumpRequested_) {
        pushOff();
        return;
    }
    climb();
}

void ClimbBehaviour::climb() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m->body();
    holdWeightless(*rb);

    Vec2 input = climb::squareToCircle(m->h(), m->v());
    if (glm::length(input) < kStickDeadZone) input = Vec2(0);
    if (eng::Animator* a = m->anim()) {
        if (!m->horizontalParameter.empty()) a->setFloat(m->horizontalParameter, input.x);
        if (!m->verticalParameter.empty()) a->setFloat(m->verticalParameter, input.y);
    }

    const Vec3 pos = rb->position();
    const float hold = holdDistance();
    RaycastHit hit;
    if (!wallAhead(pos, -normal_, hold + kHoldReach, hit)) {
        // Past the wall's bottom on the way down nothing is there to step onto.
        if (input.y < -kStickDeadZone)
            letGo();
        else
            stepOver();
        return;
    }
    // The wall may turn or hand over to the next climbable surface.
    wall_ = hit.object();
    normal_ = level(hit.normal);
    if (glm::dot(normal_, normal_) < 0.5f) {
        letGo();
        return;
    }

    // Down onto the ground: off the wall, standing.
    if (input.y < -kStickDeadZone && m->isGrounded()) {
        letGo();
        return;
    }

    const eng::Quat onWall = eng::lookRotation(-normal_, eng::kUp, rb->rotation());
    Vec3 velocity = climb::climbVelocity(onWall, input, climbSpeed).velocity;
    const float off = glm::dot(pos - hit.point, normal_);
    const float dt = eng::Time::fixedDeltaTime();
    const float most = dt > 0 ? std::fabs(hold - off) / dt : 0;
    velocity += normal_ * std::clamp((hold - off) * kHoldGain, -most, most);
    rb->setVelocity(velocity);
    rb->setRotation(glm::slerp(rb->rotation(), onWall, std::clamp(dt * 10, 0.0f, 1.0f)));
    m->setLastDirection(-normal_);
    setClimbingAnim(true);
}

void ClimbBehaviour::stepOver() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m->body();
    const Vec3 pos = rb->position();
    const float feet = feetDepth();
    // Something to stand on just past the face, no higher than the pivot (the wall ran
    // out there) and no lower than the feet: the top, or the ground round a low corner.
    const Vec3 ahead = pos - normal_ * (holdDistance() + std::max(stepForward, 0.0f));
    RaycastHit top;
    const bool found = eng::Physics::raycast(ahead + eng::kUp * kTopProbeHeight, Vec3(0, -1, 0), &top,
                                             kTopProbeHeight + feet + kStepClearance * 2, m->groundMask);
    if (!found || top.normal.y < kWalkable || top.point.y > pos.y + kStepClearance) {
        letGo();
        return;
    }
    phase_ = Phase::SteppingUp;
    stepTarget_ = Vec3(ahead.x, top.point.y + feet + kStepClearance, ahead.z);
    stepTime_ = 0;
    stepUp();
}

void ClimbBehaviour::stepUp() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m->body();
    holdWeightless(*rb);
    const float dt = eng::Time::fixedDeltaTime();
    stepTime_ += dt;
    const Vec3 pos = rb->position();
    const float speed = std::max(stepUpSpeed, 0.1f);
    Vec3 velocity(0);
    if (pos.y < stepTarget_.y - 0.01f) {
        // First up, clear of the edge...
        velocity.y = std::min(speed, (stepTarget_.y - pos.y) / dt);
    } else {
        // ...then forward onto the top.
        const Vec3 flat(stepTarget_.x - pos.x, 0, stepTarget_.z - pos.z);
        const float len = glm::length(flat);
        if (len < 0.02f) {
            rb->setVelocity(Vec3(0));
            letGo();
            return;
        }
        velocity = flat / len * std::min(speed, len / dt);
    }
    if (stepTime_ > kStepTimeout) {
        rb->setVelocity(Vec3(0));
        letGo();
        return;
    }
    rb->setVelocity(velocity);
}

void ClimbBehaviour::pushOff() {
    BehaviourManager* m = manager.get();
    RigidBody* rb = m->body();
    const Vec3 away = normal_;
    letGo();
    rb->setVelocity(away * pushOffSpeed + eng::kUp * pushOffLift);
    rb->setRotation(eng::lookRotation(away, eng::kUp, rb->rotation()));
    m->setLastDirection(away);
}

void ClimbBehaviour::holdWeightless(RigidBody& rb) {
    // Someone else may have switched gravity back on (a landing toggle); the wall holds.
    if (rb.useGravity()) rb.setUseGravity(false);
    holdsGravity_ = true;
}

// ---- letting go -----------------------------------------------------------------------

void ClimbBehaviour::release() {
    BehaviourManager* m = manager.get();
    if (holdsGravity_)
        if (RigidBody* rb = m ? m->body() : nullptr) rb->setUseGravity(true);
    holdsGravity_ = false;
    jumpRequested_ = false;
    if (phase_ == Phase::None) return;
    phase_ = Phase::None;
    // The same wall is not grabbed again at once (a climber who just let go still faces it).
    lastWall_ = wall_;
    regrabTimer_ = std::max(regrabDelay, 0.0f);
    wall_ = nullptr;
    setClimbingAnim(false);
    if (m) m->unlockTemporarily(behaviourCode);
}

void ClimbBehaviour::letGo() {
    release();
    BehaviourManager* m = manager.get();
    if (m && isCurrent()) m->makeCurrent(m->defaultBehaviour());
}

void ClimbBehaviour::setClimbingAnim(bool on) {
    const BehaviourManager* m = manager.get();
    eng::Animator* a = m ? m->anim() : nullptr;
    if (!a) return;
    if (!climbingParameter.empty()) a->setBool(climbingParameter, on);
    if (!stateParameter.empty()) a->setInteger(stateParameter, on ? 2 : 0);
}

void ClimbBehaviour::OnLeaveCurrent() { release(); }

void ClimbBehaviour::OnOverride() {
    // Whatever overrides now moves the body; it does not hang weightless meanwhile.
    letGo();
}

void ClimbBehaviour::onDisable() { letGo(); }

void ClimbBehaviour::onDestroy() { release(); }

} // namespace game
