#pragma once
// Climbing as one behaviour of the player's BehaviourManager. While the default
// behaviour (walking, or falling after a jump) moves the player, walking or falling
// into a climbable surface that the player faces within 60 degrees grabs it: only
// objects on `climbableLayers` that carry `climbableTag` count, so solid props and
// floors are never grabbed, and a flight (or anything else that holds the player)
// never grabs at all.
//
// On the wall gravity is off and the body hangs `wallGap` off it (its capsule's front
// that far from the surface), facing it; the stick moves it over the wall at
// `climbSpeed` (up, down, sideways, in the wall's plane) and no stick holds it still.
// Climbing past the top edge lifts the player just over the top and pushes it onto
// it; climbing down onto the ground lets go there; Jump pushes off the wall. Each way
// off (those, the wall running out, the component switched off, the player
// deactivated, another behaviour taking over) gives the body its gravity back, leaves
// the capsule as it was, hands the player back to the default behaviour, and keeps
// that wall from being grabbed again for `regrabDelay` seconds.
//
// While climbing it holds the manager's temporary lock, so nothing else takes over
// mid-climb (a flight cannot start from the wall). Animator (the manager's): bool
// `climbingParameter` true and int `stateParameter` 2 while on the wall, false and 0
// off it, and the manager's H/V parameters get the stick.
#include <string>

#include "engine/kits/BehaviourManager.h"
#include "engine/kits/ControllerBehaviour.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

class ClimbBehaviour : public eng::ControllerBehaviour {
public:
    float climbSpeed = 2;      // m/s over the wall at any stick deflection
    float grabDistance = 0.6f; // pivot to the wall ahead at which walking into it grabs
    float wallGap = 0.05f;     // kept between the capsule and the wall while climbing
    float stepUpSpeed = 3;     // m/s of the lift and push onto the top
    float stepForward = 0.4f;  // how far past the wall's face the push onto the top goes
    float pushOffSpeed = 4;    // m/s away from the wall on a jump
    float pushOffLift = 2;     // m/s upward on a jump
    float regrabDelay = 1;     // seconds before a wall let go of can be grabbed again
    eng::LayerMask climbableLayers{1u << 9};
    std::string climbableTag = "Climbable";
    std::string jumpButton = "Jump";
    std::string climbingParameter = "Climbing";
    std::string stateParameter = "State";

    // Mission steps switch this climb and ClimbingScript over (the climbing gloves).
    void SetEnabled(bool on) { setEnabled(on); }

    bool climbing() const { return phase_ != Phase::None; }
    bool steppingUp() const { return phase_ == Phase::SteppingUp; }
    // The wall held now, or null.
    eng::SceneObject* wall() const { return wall_.get(); }

    static void reflect(eng::Reflect<ClimbBehaviour>& r) {
        reflectBehaviour(r);
        r.field("climbSpeed", &ClimbBehaviour::climbSpeed)
            .field("grabDistance", &ClimbBehaviour::grabDistance)
            .field("wallGap", &ClimbBehaviour::wallGap)
            .field("stepUpSpeed", &ClimbBehaviour::stepUpSpeed)
            .field("stepForward", &ClimbBehaviour::stepForward)
            .field("pushOffSpeed", &ClimbBehaviour::pushOffSpeed)
            .field("pushOffLift", &ClimbBehaviour::pushOffLift)
            .field("regrabDelay", &ClimbBehaviour::regrabDelay)
            .field("climbableLayers", &ClimbBehaviour::climbableLayers)
            .field("climbableTag", &ClimbBehaviour::climbableTag)
            .field("jumpButton", &ClimbBehaviour::jumpButton)
            .field("climbingParameter", &ClimbBehaviour::climbingParameter)
            .field("stateParameter", &ClimbBehaviour::stateParameter)
            .op<bool>("SetEnabled", &ClimbBehaviour::SetEnabled);
    }

    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void LocalFixedUpdate() override;
    void OnOverride() override;
    void OnLeaveCurrent() override;

private:
    enum class Phase { None, Climbing, SteppingUp };

    // A climbable surface along `dir` within `reach` that faces the player.
    bool wallAhead(const eng::Vec3& from, const eng::Vec3& dir, float reach, eng::RaycastHit& hit) const;
    void tryGrab();
    void grab(const eng::RaycastHit& hit);
    void climb();
    // Past the top (or a side) of the wall: onto what is there to stand on, else off.
    void stepOver();
    void stepUp();
    void pushOff();
    // Ends the climb and hands the player back to the default behaviour.
    void letGo();
    // Gravity off for the climb, and noted as the climb's to give back.
    void holdWeightless(eng::RigidBody& rb);
    // Gives back what the climb took (gravity, the lock, the animator); safe to repeat.
    void release();
    void setClimbingAnim(bool on);

    eng::CapsuleCollider* capsule() const;
    // Pivot to the wall while hanging on it: the capsule's front plus the gap.
    float holdDistance() const;
    // Pivot to the soles of the feet.
    float feetDepth() const;

    Phase phase_ = Phase::None;
    bool holdsGravity_ = false;
    bool jumpRequested_ = false;
    eng::Handle<eng::SceneObject> wall_;
    eng::Vec3 normal_{0, 0, -1}; // of the held wall, horizontal, pointing at the player
    eng::Vec3 stepTarget_{0, 0, 0};
    float stepTime_ = 0;
    eng::Handle<eng::SceneObject> lastWall_;
    float regrabTimer_ = 0;
};

} // namespace game
