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
// or the agent disabled, the character stands.
#include <string>

#include "engine/core/Registry.h"

namespace eng {

class NavAgent;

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
};

} // namespace eng
