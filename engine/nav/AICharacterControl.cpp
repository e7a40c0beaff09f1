/*
 * Feeds a target's position to the NavAgent each frame and carries out the velocity the agent asks
 * for. start() takes position and rotation away from the agent, so that only one of the two moves
 * the object; update() then sets the goal, moves, turns and reports the speed to the animator, in
 * that order.
 */
#include "engine/nav/AICharacterControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Steering.h"
#include "engine/physics/RigidBody.h"

namespace eng {

void AICharacterControl::start() {
    NavAgent* a = object().getComponent<NavAgent>();
    agent_ = a;
    body_ = object().getComponent<RigidBody>();
    animator_ = object().getComponent<Animator>();
    if (!a) {
        Log::error("AICharacterControl on '" + object().path() + "': no NavAgent on the object; it stands still");
        return;
    }
    // This component moves and turns the character; the agent only plans and steers.
    a->updatePosition = false;
    a->updateRotation = false;
}

void AICharacterControl::update() {
    NavAgent* a = agent_.get();
    if (!a || !a->isActiveAndEnabled()) return;
    SceneObject* t = target.get();
    if (t) a->setDestination(t->position());
    // With no path the distance is infinity and passes this test; the agent's own step leaves the
    // desired velocity at zero then.
    const Vec3 move = t && a->remainingDistance() > a->stoppingDistance ? a->desiredVelocity() : Vec3(0);
    const float dt = Time::deltaTime();

    RigidBody* body = body_.get();
    if (body && body->inWorld() && !body->isKinematic()) {
        const Vec3 v = body->velocity();
        body->setVelocity(Vec3(move.x, v.y, move.z));
    } else {
        object().setPosition(object().position() + move * dt);
    }
    object().setRotation(turnTowards(object().rotation(), move, turnSpeed * dt));

    Animator* anim = animator_.get();
    if (!anim || forwardParameter.empty()) return;
    std::shared_ptr<const AnimatorController> shared = anim->sharedController();
    const AnimatorController* c = shared.get();
    // The weak pointer locks to null once its controller is gone, so a new controller at the same
    // address is not mistaken for the old one.
    if (c != forwardFor_.lock().get()) { // a new controller: look the parameter up again
        forwardFor_ = shared;
        const int i = c ? c->parameterIndex(forwardParameter) : -1;
        hasForward_ = i >= 0 && c->parameters[static_cast<size_t>(i)].type == ParamType::Float;
        forwardId_ = hasForward_ ? c->parameters[static_cast<size_t>(i)].id : 0;
    }
    // A move of 1.75 m/s at agent speed 3.5 gives 0.5; the test on speed avoids dividing by zero.
    if (hasForward_) anim->setFloat(forwardId_, a->speed > 0 ? std::min(1.0f, glm::length(move) / a->speed) : 0.0f);
}

} // namespace eng
