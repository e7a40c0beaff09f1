#include "game/movement/PlayerClimbing3.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/movement/ClimbMath.h"

namespace game {

using eng::Vec2;
using eng::Vec3;

namespace {
constexpr float kSurfaceGap = 0.05f;   // how far off the surface a climber hangs
constexpr float kGroundProbe = 1.02f;  // pivot to just below the feet
constexpr float kJumpSuspension = 3.f; // seconds a jump keeps the push-off away
} // namespace

Vec2 PlayerClimbing3::SquareToCircle(float inputX, float inputY) { return climb::squareToCircle(inputX, inputY); }

void PlayerClimbing3::start() {
    rb = object().getComponent<eng::RigidBody>();
    eng::SceneObject* m = model.get();
    anim = m ? m->getComponent<eng::Animator>() : nullptr;
}

void PlayerClimbing3::update() {
    h = eng::Input::axis("Horizontal");
    v = eng::Input::axis("Vertical");

    // Off the wall but still facing one while attached: push away from it and turn
    // round, so the character does not hang on in the air.
    if (state != PlayerState::CLIMBING && isAttached && !isRaycastDisabled && rb) {
        eng::RaycastHit hit;
        if (facingSurfaceAhead(hit)) DetachPlayer();
    }

    if (eng::Input::buttonDown("Jump")) startRoutine(DisableRaycastForSeconds(kJumpSuspension));
}

eng::Routine PlayerClimbing3::DisableRaycastForSeconds(float duration) {
    isRaycastDisabled = true;
    co_await eng::seconds(duration);
    isRaycastDisabled = false;
}

void PlayerClimbing3::fixedUpdate() {
    eng::RigidBody* body = rb.get();
    if (!body) return;

    Vec2 input = SquareToCircle(h, v);
    eng::Camera* cam = eng::Camera::main();
    Vec3 moveDirection = climb::cameraRelativeMove(cam ? cam->object().rotation() : eng::Quat(1, 0, 0, 0), input);

    if (eng::Animator* a = anim.get()) a->setInteger("State", static_cast<int>(state));

    if (state == PlayerState::CLIMBING) {
        HandleClimbing(input.x, input.y);
    } else {
        // A falling character first tries to take hold of the wall it faces.
        if (state == PlayerState::FALLING) HandleFalling();
        if (state == PlayerState::CLIMBING) {
            HandleClimbing(input.x, input.y);
        } else {
            eng::RaycastHit hit;
            if (facingSurfaceAhead(hit)) {
                // Walked (or fell) into a wall: snap onto it, however far it is.
                object().setPosition(hit.point + kSurfaceGap * hit.normal);
                setForward(-hit.normal);
                setGravity(*body, false);
                body->setVelocity(Vec3(0, 0, 0));
                state = PlayerState::CLIMBING;
                HandleClimbing(input.x, input.y);
            } else if (state == PlayerState::WALKING) {
                HandleWalking(moveDirection);
            }
        }
    }

    // Ground never ends a climb, and a fall only ends on ground.
    bool grounded = eng::Physics::raycast(object().position(), Vec3(0, -1, 0), nullptr, kGroundProbe, groundLayer);
    if (grounded && state != PlayerState::CLIMBING) state = PlayerState::WALKING;
    if (!grounded && state == PlayerState::WALKING) state = PlayerState::FALLING;

    setGravity(*body, state != PlayerState::CLIMBING);
}

void PlayerClimbing3::HandleWalking(const Vec3& moveDirection) {
    eng::RigidBody* body = rb.get();
    if (!body) return;
    setAnimFloat("V", glm::length(moveDirection));
    Vec3 vel = body->velocity();
    body->setVelocity(Vec3(moveDirection.x * walkSpeed, vel.y, moveDirection.z * walkSpeed));
    if (glm::dot(moveDirection, moveDirection) > 0.01f) {
        float t = std::clamp(eng::Time::fixedDeltaTime() * 10.f, 0.f, 1.f);
        setForward(climb::blendForward(object().forward(), moveDirection, t));
    }
}

void PlayerClimbing3::HandleFalling() {
    setAnimBool(animator, "Climbing", false);
    // Take hold of a wall the character faces that is close enough to climb.
    eng::RaycastHit hit;
    if (!facingSurfaceAhead(hit)) return;
    if (hit.distance <= attachmentDistanceThreshold) AttachPlayer(hit);
}

void PlayerClimbing3::HandleClimbing(float inputX, float inputY) {
    eng::RigidBody* body = rb.get();
    if (!body) return;
    setAnimFloat("H", inputX);
    setAnimFloat("V", inputY);

    eng::RaycastHit hit;
    if (!facingSurfaceAhead(hit) || hit.distance > attachmentDistanceThreshold) {
        state = PlayerState::FALLING; // gravity comes back at the end of the step
        return;
    }

    float dt = eng::Time::fixedDeltaTime();
    Vec3 hold = hit.point + kSurfaceGap * hit.normal;
    object().setPosition(glm::mix(object().position(), hold, std::clamp(dt * 5.f, 0.f, 1.f)));
    setForward(glm::mix(object().forward(), -hit.normal, std::clamp(dt * 10.f, 0.f, 1.f)));
    setGravity(*body, false);

    climb::ClimbStep step = climb::climbVelocity(object().rotation(), Vec2(inputX, inputY), climbSpeed);
    if (step.belowFullSpeed) setAnimBool(animator, "Climbing", true);
    body->setVelocity(step.velocity);
}

void PlayerClimbing3::AttachPlayer(const eng::RaycastHit& hit) {
    eng::RigidBody* body = rb.get();
    if (!body) return;
    object().setPosition(hit.point + kSurfaceGap * hit.normal);
    setForward(-hit.normal);
    setGravity(*body, false);
    body->setVelocity(Vec3(0, 0, 0));
    state = PlayerState::CLIMBING;
    isAttached = true;
}

void PlayerClimbing3::DetachPlayer() {
    eng::RigidBody* body = rb.get();
    if (!body) return;
    setAnimBool(animator, "Climbing", false);
    state = PlayerState::FALLING;
    setGravity(*body, true);
    // The character faces the wall: the push goes the other way, the way it turns to.
    Vec3 away = -object().forward();
    body->addForce(away * awayForce, eng::ForceMode::Impulse);
    setForward(away);
    isAttached = false;
}

bool PlayerClimbing3::facingSurfaceAhead(eng::RaycastHit& hit) const {
    Vec3 forward = object().forward();
    if (!eng::Physics::raycast(object().position(), forward, &hit, raycastDistance, groundLayer)) return false;
    return climb::facesSurface(forward, hit.normal);
}

void PlayerClimbing3::setForward(const Vec3& forward) { object().setLookRotation(forward, eng::kUp); }

void PlayerClimbing3::setGravity(eng::RigidBody& body, bool on) {
    if (body.useGravity() != on) body.setUseGravity(on);
    holdsGravity_ = !on;
}

void PlayerClimbing3::setAnimBool(const eng::Handle<eng::Animator>& a, const char* name, bool value) {
    if (eng::Animator* x = a.get()) x->setBool(name, value);
}

void PlayerClimbing3::setAnimFloat(const char* name, float value) {
    if (eng::Animator* x = anim.get()) x->setFloat(name, value);
}

void PlayerClimbing3::onDisable() {
    // A controller switched off mid-climb must not leave the player weightless, nor
    // leave the push-off suspended by a jump whose timer will never run out.
    if (eng::RigidBody* body = rb.get(); body && holdsGravity_) body->setUseGravity(true);
    holdsGravity_ = false;
    stopAllRoutines();
    isRaycastDisabled = false;
}

void PlayerClimbing3::onDestroy() {
    if (eng::RigidBody* body = rb.get(); body && holdsGravity_) body->setUseGravity(true);
    holdsGravity_ = false;
}

} // namespace game
