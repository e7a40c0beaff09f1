#pragma once
// The standard way a computer-driven character chases something: every frame it sets
// its NavAgent's destination to the target's position and moves the character along
// the agent's desired velocity (nothing while within the stopping distance), turning
// it to face where it walks.
//
//   { "type": "AICharacterControl", "target": "Player" }
//
// The character moves through its dynamic rigid body when it has one (the horizontal
// velocity is set, gravity keeps the vertical), else by its transform. When the
// object's Animator has a float parameter named `forwardParameter`, it gets the speed
// as a fraction of the agent's speed (0 standing, 1 at full speed). With no target,
// or the agent disabled, the character stands. The agent, body and animator are the
// ones on the object when the component starts.
#include <memory>
#include <string>

#include "engine/core/Registry.h"

namespace eng {

class Animator;
class AnimatorController;
class NavAgent;
class RigidBody;

class AICharacterControl : public Component {
public:
    Handle<SceneObject> target;
    float turnSpeed = 360; // degrees per second
    std::string forwardParameter = "Forward";

    NavAgent* agent() const { return agent_.get(); }
    void SetTarget(SceneObject* t) { target = t; }

    static void reflect(Reflect<AICharacterControl>& r) {
        r.field("target", &AICharacterControl::target)
            .field("turnSpeed", &AICharacterControl::turnSpeed)
            .field("forwardParameter", &AICharacterControl::forwardParameter)
            .op<SceneObject*>("SetTarget", &AICharacterControl::SetTarget);
    }

    void start() override;
    void update() override;

private:
    Handle<NavAgent> agent_;
    // Taken at start: the character's body and animator.
    Handle<RigidBody> body_;
    Handle<Animator> animator_;
    std::weak_ptr<const AnimatorController> forwardFor_; // the controller forwardId_ was looked up in
    int forwardId_ = 0;
    bool hasForward_ = false;
};

} // namespace eng
