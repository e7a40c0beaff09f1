/*
 * Turns stick and button state into one velocity write per fixed step. update() runs per frame and
 * holds on to a jump press; LocalFixedUpdate() spends it, works on a copy of the body's velocity
 * and writes that back once. `jumping_` and the manager's temporary lock go together: a jump takes
 * both, and land() gives both back, on touchdown or when the behaviour stops being current.
 */
#include "engine/kits/WalkBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace eng {

void WalkBehaviour::start() {
    ControllerBehaviour::start();
    if (BehaviourManager* m = manager.get()) m->setDefaultBehaviour(behaviourCode);
}

void WalkBehaviour::update() {
    BehaviourManager* m = manager.get();
    if (!m || !isCurrent() || m->isOverriding()) {
        // A press meant for walking is not kept for a later turn.
        jumpRequested_ = false;
        return;
    }
    // Held until the next fixed step, since a frame can pass without one and the press would be
    // lost.
    if (Input::buttonDown(jumpButton)) jumpRequested_ = true;
}

void WalkBehaviour::OnBecomeCurrent() {
    // Other behaviours may have widened the camera's pitch limit.
    if (BehaviourManager* m = manager.get())
        if (OrbitCamera* cam = m->camera()) cam->resetMaxVerticalAngle();
}

void WalkBehaviour::OnLeaveCurrent() {
    jumpRequested_ = false;
    // A jump cut short must still release the lock and reset the animator's flag.
    if (jumping_) land();
}

void WalkBehaviour::land() {
    jumping_ = false;
    BehaviourManager* m = manager.get();
    if (!m) return;
    m->unlockTemporarily(behaviourCode);
    if (Animator* a = m->anim(); a && !jumpParameter.empty()) a->setBool(jumpParameter, false);
}

void WalkBehaviour::LocalFixedUpdate() {
    BehaviourManager* m = manager.get();
    if (!m) return;
    RigidBody* rb = m->body();
    if (!rb || rb->isKinematic()) return;
    const float dt = Time::fixedDeltaTime();
    const bool grounded = m->isGrounded();
    Vec3 velocity = rb->velocity();

    // Where the stick points, seen from the camera.
    const Vec3 dir = m->cameraRelative(m->h(), m->v());
    const float amount = glm::length(dir);
    const Vec3 wanted = dir * (m->isSprinting() ? sprintSpeed : moveSpeed);
    Vec3 flat(velocity.x, 0, velocity.z);
    if (grounded && !jumping_) {
        flat = wanted;
    } else {
        Vec3 change = wanted - flat;
        const float most = airAcceleration * dt;
        const float len = glm::length(change);
        // With 10 m/s² and a 0.02 s step, `most` is 0.2 m/s: a wanted change of 4 is scaled by
        // 0.05.
        if (len > most && len > 0) change *= most / len;
        flat += change;
    }
    velocity.x = flat.x;
    velocity.z = flat.z;

    // Landing comes before the request, so a press waiting at touchdown can jump in this same
    // step. The velocity test keeps a jump from ending while the body still rises near the ground.
    if (jumping_ && grounded && velocity.y <= 0) land();
    if (jumpRequested_) {
        jumpRequested_ = false;
        if (grounded && !jumping_ && m->lockTemporarily(behaviourCode)) {
            const float g = std::fabs(Physics::gravity().y);
            // Launch speed from v² = 2gh: g 9.81 and height 1.2 give about 4.85 m/s.
            velocity.y = std::sqrt(2 * g * std::max(jumpHeight, 0.0f));
            jumping_ = true;
            if (Animator* a = m->anim(); a && !jumpParameter.empty()) a->setBool(jumpParameter, true);
        }
    }
    rb->setVelocity(velocity);

    if (amount > 1e-3f) {
        rb->setRotation(glm::slerp(rb->rotation(), lookRotation(dir, kUp, rb->rotation()), m->turnSmoothing));
        m->setLastDirection(dir);
    } else {
        m->repositioning();
    }
    if (Animator* a = m->anim(); a && !speedParameter.empty()) a->setFloat(speedParameter, glm::length(flat));
}

} // namespace eng
