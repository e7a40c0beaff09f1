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
    const Vec3 move = t && a->remainingDistance() > a->stoppingDistance ? a->desiredVelocity() : Vec3(0);
    const float dt = Time::deltaTime();

    RigidBody* body = object().getComponent<RigidBody>();
    if (body && body->inWorld() && !body->isKinematic()) {
        const Vec3 v = body->velocity();
        body->setVelocity(Vec3(move.x, v.y, move.z));
    } else {
        object().setPosition(object().position() + move * dt);
    }
    object().setRotation(turnTowards(object().rotation(), move, turnSpeed * dt));

    if (!forwardParameter.empty())
        if (Animator* anim = object().getComponent<Animator>())
            if (const AnimatorController* c = anim->controller()) {
                int i = c->parameterIndex(forwardParameter);
                if (i >= 0 && c->parameters[static_cast<size_t>(i)].type == ParamType::Float)
                    anim->setFloat(c->parameters[static_cast<size_t>(i)].id,
                                   a->speed > 0 ? std::min(1.0f, glm::length(move) / a->speed) : 0.0f);
            }
}

} // namespace eng
