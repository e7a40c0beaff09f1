#pragma once
// The rope the player shoots at whatever lies under the cross-hair in the middle of the
// screen, to be pulled to the struck point in a straight line: no swing, no joint. The
// rope button shows, and the cross-hair turns red, only while the aim finds something
// on `targetLayer`; a tap fires. While a pull is under way the player is moved toward
// the point each frame (moveSpeed while touching something, flySpeed in the air) with
// its gravity off, the rope drawn from the hand to the point, and the player's
// movement behaviours held off (the rope is the current behaviour and holds the lock).
//
// Each frame's step is swept with the player's shape, so it stops at whatever stands in
// the way (the player's own layer left out) however fast it goes. The pull ends as an arrival within
// `stoppingDistance`, and also when it stops getting closer (a roof under the feet, a wall in the way), when the
// component is switched off and when the player is deactivated: gravity back, the velocity it had when this was
// created, the rope hidden. Each frame it does not pull, "IsMoving" goes false and AfterEvent fires. A tap that strikes
// nothing still plays the sound and locks the button for 3 s, but draws no rope.
//
// The rope button answers the kid in play: each controller listens to `button`'s
// clicks while it is enabled on an active kid, so the button's own click list stays
// empty in the scene.
//
//   { "type": "RopeManController", "lr": "@player", "CrossHair": "Canvas/HUD/CrossHair",
//     "rb": "@player", "PlayerHand": "@player/Model/Hips/Spine/ArmR/ForearmR/Hand", "Player": "@player",
//     "animator": "@player/Model", "targetLayer": ["RopeHook"], "button": "Canvas/HUD/Controls/Rope",
//     "Sound": "@player", "BeforeEvent": [...], "AfterEvent": [...] }
#include "engine/anim/Animator.h"
#include "engine/kits/ControllerBehaviour.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/movement/RopePull.h"

namespace game {

class RopeManController : public eng::ControllerBehaviour {
public:
    static constexpr float kButtonLock = 3;   // s the rope button stays locked after a tap
    static constexpr float kAnimDelay = 0.1f; // s from a shot to the rope animation

    eng::Vec3 targetPosition{0, 0, 0};
    bool isMoving = false;
    eng::Handle<eng::LineRenderer> lr;
    eng::Handle<eng::Image> CrossHair;
    float moveSpeed = 10; // m/s while touching something
    float flySpeed = 20;  // m/s in the air
    float stoppingDistance = 0.5f;
    eng::Hook BeforeEvent;
    eng::Hook AfterEvent;
    eng::Handle<eng::RigidBody> rb;
    bool isGrounded = false;
    eng::Vec3 initialGravity{0, 0, 0};
    eng::Handle<eng::SceneObject> PlayerHand;
    eng::Handle<eng::SceneObject> Player;
    eng::Handle<eng::Animator> animator;
    eng::LayerMask targetLayer;
    eng::Handle<eng::SceneObject> button;
    float raycastDistance = eng::kInfinity;
    eng::Handle<eng::SceneObject> Sound;

    // Fires the rope (the rope button's click).
    void OnClick();

    static void reflect(eng::Reflect<RopeManController>& r) {
        reflectBehaviour(r);
        r.field("targetPosition", &RopeManController::targetPosition)
            .field("isMoving", &RopeManController::isMoving)
            .field("lr", &RopeManController::lr)
            .field("CrossHair", &RopeManController::CrossHair)
            .field("moveSpeed", &RopeManController::moveSpeed)
            .field("flySpeed", &RopeManController::flySpeed)
            .field("stoppingDistance", &RopeManController::stoppingDistance)
            .hook("BeforeEvent", &RopeManController::BeforeEvent)
            .hook("AfterEvent", &RopeManController::AfterEvent)
            .field("rb", &RopeManController::rb)
            .field("isGrounded", &RopeManController::isGrounded)
            .field("initialGravity", &RopeManController::initialGravity)
            .field("PlayerHand", &RopeManController::PlayerHand)
            .field("Player", &RopeManController::Player)
            .field("animator", &RopeManController::animator)
            .field("targetLayer", &RopeManController::targetLayer)
            .field("button", &RopeManController::button)
            .field("raycastDistance", &RopeManController::raycastDistance)
            .field("Sound", &RopeManController::Sound)
            .op("OnClick", &RopeManController::OnClick);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void LocalFixedUpdate() override;
    void OnLeaveCurrent() override;
    void onCollisionStay(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;

private:
    // The aim ray from the main camera through the middle of the screen.
    bool aim(eng::RaycastHit& hit) const;
    // True when a pull started.
    bool SetTargetPosition();
    void MoveTowardsTarget();
    void DrawLine();
    // Ends a pull: gravity back, the kept velocity, the rope off, the player let go.
    void arrive();
    // How far along `dir` (unit) the body can go of `len` before it meets something.
    float sweptLength(const eng::Vec3& dir, float len) const;
    eng::LayerMask sweepMask() const;
    void setRope(bool on);
    void setIsMoving(bool on);
    void holdPlayer();
    void releasePlayer();
    void listen(bool on);
    void tint(const eng::Vec4& c);

    eng::Routine Delay();
    eng::Routine AnimDelay();

    rope::PullProgress progress_;
    bool holding_ = false; // this controller holds the player's behaviour manager
    bool locked_ = false;  // this controller's tap locked the button
    int listener_ = 0;     // the click listener on the button
    eng::Handle<eng::Button> listened_;
};

} // namespace game
