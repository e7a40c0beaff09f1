#pragma once
// Sticks the player to any building tagged "Climbable" that it bumps into and moves it
// over the building's face with the stick: building right for stick right, building up
// for stick up, at the full `climbSpeed` whatever the deflection, still with no stick.
// While a building is climbed the whole physics world is weightless.
//
// The detach key lets go, and so does losing contact with the building. However the
// climb ends (the key, the contact, the building gone, this component switched off,
// the player deactivated or destroyed, the scene left) the world gets its gravity
// back and the player its own, so nothing is left floating after a restart mid-climb.
// While climbing it is the player's current movement behaviour and holds the manager's
// lock, as the wall climb does, so walking, jumping and flying wait until it lets go.
//
//   { "type": "ClimbingScript", "climbSpeed": 5, "detachKey": "Space", "enabled": false }
//   (switched on by a mission step instead of ClimbBehaviour; both answer "Climbable")
#include "engine/input/KeyCode.h"
#include "engine/kits/ControllerBehaviour.h"
#include "engine/physics/RigidBody.h"

namespace game {

class ClimbingScript : public eng::ControllerBehaviour {
public:
    static constexpr const char* kClimbableTag = "Climbable";

    float climbSpeed = 5; // m/s over the building's face
    eng::KeyCode detachKey = eng::KeyCode::Space;
    bool isClimbing = false;
    eng::Handle<eng::SceneObject> attachedBuilding;
    eng::Vec3 originalGravity{0, -9.81f, 0}; // the world's, before any climb
    eng::Handle<eng::RigidBody> rb;          // this object's body, at start
    eng::Vec2 movementInput{0, 0};

    void AttachToBuilding(eng::SceneObject* building);
    void DetachFromBuilding();
    // Building right x stick x plus building up x stick y, unit length (zero for no
    // stick or no building).
    eng::Vec3 CalculateClimbDirection() const;

    void SetEnabled(bool on) { setEnabled(on); }

    static void reflect(eng::Reflect<ClimbingScript>& r) {
        reflectBehaviour(r);
        r.field("climbSpeed", &ClimbingScript::climbSpeed)
            .field("detachKey", &ClimbingScript::detachKey)
            .field("isClimbing", &ClimbingScript::isClimbing)
            .field("attachedBuilding", &ClimbingScript::attachedBuilding)
            .field("originalGravity", &ClimbingScript::originalGravity)
            .field("movementInput", &ClimbingScript::movementInput)
            .op("DetachFromBuilding", &ClimbingScript::DetachFromBuilding)
            .op<bool>("SetEnabled", &ClimbingScript::SetEnabled);
    }

    void onCreate() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void LocalFixedUpdate() override;
    void OnLeaveCurrent() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;

private:
    void holdPlayer();
    void releasePlayer();

    bool holding_ = false; // this script holds the player's behaviour manager
};

} // namespace game
