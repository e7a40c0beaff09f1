/*
 * Touching a tagged object starts a climb, update() samples the stick, fixedUpdate() turns the
 * latest sample into a position step, and a detach ends it. `isClimbing` gates these steps, while
 * `holding_` tracks separately whether the player's manager is held. World gravity is shared by
 * all bodies, so a climb that zeroes it has to end through DetachFromBuilding(), which restores
 * `originalGravity`.
 */
#include "game/movement/ClimbingScript.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/movement/PlayerHold.h"

namespace game {

void ClimbingScript::onCreate() {
    rb = object().getComponent<eng::RigidBody>();
    originalGravity = eng::Physics::gravity();
}

void ClimbingScript::start() {
    ControllerBehaviour::start();
    rb = object().getComponent<eng::RigidBody>();
    originalGravity = eng::Physics::gravity();
}

void ClimbingScript::onCollisionEnter(const eng::Collision& c) {
    if (isClimbing || !c.object || !c.object->compareTag(kClimbableTag)) return;
    AttachToBuilding(c.object);
}

void ClimbingScript::onCollisionExit(const eng::Collision& c) {
    if (isClimbing && c.object && c.object == attachedBuilding.get()) DetachFromBuilding();
}

void ClimbingScript::AttachToBuilding(eng::SceneObject* building) {
    if (!building) return;
    attachedBuilding = building;
    isClimbing = true;
    if (eng::RigidBody* body = rb.get()) {
        body->setUseGravity(false);
        body->setVelocity(eng::Vec3(0));
    }
    eng::Physics::setGravity(eng::Vec3(0));
    holdPlayer();
}

void ClimbingScript::DetachFromBuilding() {
    // Read before the flag is cleared, since it decides below whether world gravity is restored.
    const bool was = isClimbing;
    attachedBuilding = nullptr;
    isClimbing = false;
    movementInput = eng::Vec2(0);
    if (eng::RigidBody* body = rb.get()) body->setUseGravity(true);
    // Given back only by the climb that took it, so a stray detach changes nothing.
    if (was) eng::Physics::setGravity(originalGravity);
    releasePlayer();
}

eng::Vec3 ClimbingScript::CalculateClimbDirection() const {
    const eng::SceneObject* b = attachedBuilding.get();
    if (!b) return eng::Vec3(0);
    const eng::Vec3 d = b->right() * movementInput.x + b->up() * movementInput.y;
    const float len = glm::length(d);
    // A stick at (0.3, 0.4) has length 0.5 and comes out as (0.6, 0.8) along right and up, so a
    // light push climbs as fast as a full one.
    return len > 0.00001f ? d / len : eng::Vec3(0);
}

void ClimbingScript::update() {
    if (!isClimbing) return;
    movementInput = eng::Vec2(eng::Input::axis("Horizontal"), eng::Input::axis("Vertical"));
    if (eng::Input::keyDown(detachKey)) DetachFromBuilding();
}

void ClimbingScript::fixedUpdate() {
    if (!isClimbing) return;
    // The building went away under the player (destroyed or switched off): let go.
    const eng::SceneObject* b = attachedBuilding.get();
    if (!b || !b->activeInHierarchy()) {
        DetachFromBuilding();
        return;
    }
    eng::RigidBody* body = rb.get();
    if (!body) return;
    // The climb moves the player, nothing else: a bump off the wall is not kept.
    body->setVelocity(eng::Vec3(0));
    body->setAngularVelocity(eng::Vec3(0));
    // At `climbSpeed` 5 and a 0.02 s step this moves the body 0.1 m.
    body->movePosition(body->position() + CalculateClimbDirection() * climbSpeed * eng::Time::fixedDeltaTime());
}

void ClimbingScript::onDisable() {
    if (isClimbing) DetachFromBuilding();
    // Does nothing when the detach above has released the player; it covers a hold that outlived
    // its climb.
    releasePlayer();
}

void ClimbingScript::onDestroy() {
    if (isClimbing) DetachFromBuilding();
    releasePlayer();
}

// ---- the player's movement ------------------------------------------------------------

void ClimbingScript::holdPlayer() { holding_ = game::holdPlayer(*this); }

void ClimbingScript::releasePlayer() {
    if (!holding_) return;
    // Cleared first, so a call that comes back here during the release returns at once.
    holding_ = false;
    game::releasePlayer(*this);
}

void ClimbingScript::LocalFixedUpdate() {
    if (!isClimbing) releasePlayer();
}

// Another behaviour is taking over, so the hold is only forgotten; a later releasePlayer() then
// leaves the manager alone.
void ClimbingScript::OnLeaveCurrent() { holding_ = false; }

} // namespace game
