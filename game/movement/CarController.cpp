/*
 * Counts the time without ground under the car, then overwrites the body's velocity each frame to
 * carry it to the target. Ground under the ray restarts the count.
 */
#include "game/movement/CarController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace game {

void CarController::start() { rb = object().getComponent<eng::RigidBody>(); }

void CarController::update() {
    const eng::Vec3 pos = object().position();
    if (eng::Physics::raycast(pos, eng::Vec3(0, -1, 0), nullptr, kGroundRay)) {
        isGrounded = true;
        airTime = 0;
        return;
    }
    isGrounded = false;
    airTime += eng::Time::deltaTime();
    if (airTime < kFlightDelay) return;

    eng::SceneObject* t = target.get();
    if (!t) return; // nowhere to fly to: the car keeps its own physics
    eng::Vec3 dir = t->position() - pos;
    // Dropping height before normalising keeps full speed: at speed 10, a target 30 m ahead and 40
    // m below gives 10 m/s level, not 6.
    dir.y = 0;
    const float len = glm::length(dir);
    dir = len > 0.00001f ? dir / len : eng::Vec3(0);
    eng::RigidBody* body = rb.get();
    if (body) {
        // Set only if rotation was free before, so releaseRotation() leaves a freeze made
        // elsewhere alone.
        if (!body->freezeRotation()) froze_ = true;
        body->setFreezeRotation(true);
        body->setVelocity(dir * speed);
    }
    if (glm::distance(pos, t->position()) <= kLandingDistance) {
        eng::Log::info("reaches");
        setEnabled(false);
        isGrounded = true;
        if (body) body->setFreezeRotation(false);
        froze_ = false;
    }
}

void CarController::releaseRotation() {
    if (!froze_) return;
    froze_ = false;
    if (eng::RigidBody* body = rb.get()) body->setFreezeRotation(false);
}

void CarController::onDisable() { releaseRotation(); }

} // namespace game
