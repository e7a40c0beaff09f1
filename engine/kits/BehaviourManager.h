#pragma once
// The third-person controller kit's hub, on the player's object next to its rigid body.
// It reads the stick and the sprint button each frame, keeps the player's last movement
// direction, probes for ground, and decides which registered behaviour moves the body:
//
//   - the default behaviour (normally WalkBehaviour) is current unless another one has
//     been made current;
//   - behaviours may override the current one for a while (aiming, a carried object):
//     while any do, they get the fixed step instead of the current one, and the current
//     one hears OnOverride;
//   - a behaviour may hold the temporary lock (a jump in progress); while it does, no
//     other behaviour can become current or override.
//
// The orbit camera that follows the player (OrbitCamera) is authored, or found on the
// main camera. Behaviours read input, camera and body through this component.
//
//   { "name": "Player", "tag": "Player", "components": [
//       { "type": "RigidBody", "constraints": ["FreezeRotation"] },
//       { "type": "CapsuleCollider", "center": [0, 1, 0] },
//       { "type": "BehaviourManager", "orbitCamera": "MainCamera" },
//       { "type": "WalkBehaviour" } ] }
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/input/KeyCode.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"

namespace eng {

class ControllerBehaviour;

class BehaviourManager : public Component {
public:
    // ---- authored ----
    Handle<OrbitCamera> orbitCamera; // found on the main camera when not set
    Handle<Animator> animator;       // found on this object or a child when not set
    float turnSmoothing = 0.06f;     // share of the turn toward the wanted heading per fixed step
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string sprintButton = "Sprint";
    KeyCode sprintKey = KeyCode::LeftShift; // the desktop keyboard's sprint key; None for no key
    // Ground probe: a ball of this radius dropped from just above the feet (the object's
    // position plus groundCheckOffset), reaching groundCheckDistance below them.
    float groundCheckRadius = 0.3f;
    float groundCheckDistance = 0.2f;
    Vec3 groundCheckOffset{0, 0, 0};
    LayerMask groundMask{Layers::defaultRaycastMask()};
    // Animator parameters written every frame; an empty name is not written.
    std::string horizontalParameter = "H";
    std::string verticalParameter = "V";
    std::string groundedParameter = "Grounded";

    // ---- behaviours ----
    // Hands out a new code (1, 2, ...); registering again returns the same code.
    int registerBehaviour(ControllerBehaviour& b);
    // The behaviour that is current whenever no other one is; made current now if
    // nothing is.
    void setDefaultBehaviour(int code);
    int defaultBehaviour() const { return default_; }
    int currentBehaviour() const { return current_; }
    bool isCurrent(int code) const { return code != 0 && current_ == code; }
    ControllerBehaviour* behaviour(int code) const;
    // Refused (false) for an unknown code or while another behaviour holds the lock.
    bool makeCurrent(int code);
    void MakeDefaultCurrent() { makeCurrent(default_); }

    // Refused while another behaviour holds the lock.
    bool overrideWith(ControllerBehaviour& b);
    void revokeOverride(ControllerBehaviour& b);
    bool isOverriding() const;
    bool isOverriding(const ControllerBehaviour& b) const;

    // The temporary lock: 0 when free.
    int lockCode() const { return lock_; }
    bool lockTemporarily(int code);
    void unlockTemporarily(int code) {
        if (lock_ == code) lock_ = 0;
    }

    // ---- the player ----
    RigidBody* body() const { return body_.get(); }
    Animator* anim() const { return animator.get(); }
    OrbitCamera* camera() const { return orbitCamera.get(); }
    // What movement is relative to: the orbit camera's object, else the main camera's.
    SceneObject* cameraObject() const;

    // Stick input of this frame.
    float h() const { return h_; }
    float v() const { return v_; }
    bool hasInput() const { return h_ != 0 || v_ != 0; }
    // Sprint held while the stick moves the player and nothing overrides.
    bool isSprinting() const;
    bool isGrounded() const;

    Vec3 lastDirection() const { return lastDirection_; }
    void setLastDirection(const Vec3& d) { lastDirection_ = d; }
    // Turns the body back upright, toward the horizontal part of the last direction, by
    // the turn smoothing share.
    void repositioning();
    // The stick turned into a horizontal world direction: up on the stick is away from
    // the camera, right is the camera's right. Its length is the stick's, at most 1.
    Vec3 cameraRelative(float h, float v) const;

    static void reflect(Reflect<BehaviourManager>& r) {
        r.field("orbitCamera", &BehaviourManager::orbitCamera)
            .field("animator", &BehaviourManager::animator)
            .field("turnSmoothing", &BehaviourManager::turnSmoothing)
            .field("horizontalAxis", &BehaviourManager::horizontalAxis)
            .field("verticalAxis", &BehaviourManager::verticalAxis)
            .field("sprintButton", &BehaviourManager::sprintButton)
            .field("sprintKey", &BehaviourManager::sprintKey)
            .field("groundCheckRadius", &BehaviourManager::groundCheckRadius)
            .field("groundCheckDistance", &BehaviourManager::groundCheckDistance)
            .field("groundCheckOffset", &BehaviourManager::groundCheckOffset)
            .field("groundMask", &BehaviourManager::groundMask)
            .field("horizontalParameter", &BehaviourManager::horizontalParameter)
            .field("verticalParameter", &BehaviourManager::verticalParameter)
            .field("groundedParameter", &BehaviourManager::groundedParameter)
            .op("MakeDefaultCurrent", &BehaviourManager::MakeDefaultCurrent)
            .op("Repositioning", &BehaviourManager::repositioning);
    }

    void onCreate() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void findReferences();
    void switchTo(int code);
    void pruneOverrides();

    Handle<RigidBody> body_;
    std::vector<Handle<ControllerBehaviour>> behaviours_; // code = index + 1
    std::vector<Handle<ControllerBehaviour>> overriding_;
    int current_ = 0;
    int default_ = 0;
    int lock_ = 0;
    float h_ = 0, v_ = 0;
    bool sprintHeld_ = false;
    Vec3 lastDirection_{0, 0, 0};
};

} // namespace eng
