#pragma once
// The player's walk-fall-climb controller. It walks the character over the ground
// relative to the main camera, lets it fall, and climbs any surface of `groundLayer`
// that the character walks or falls into while facing it: while climbing it holds the
// character 0.05 off the surface, facing it, gravity off, and moves it over the surface
// in its own right/up plane with the stick.
//
// Lives on the player object beside its rigid body; the visible character is the
// child `model`, whose animator takes "State", "H" and "V"; `animator` takes
// "Climbing". Every ray starts at the object's pivot, which must sit about 1 above the
// ground (the ground probe is 1.02 long) and just in front of the collider.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

namespace game {

class PlayerClimbing3 : public eng::Component {
public:
    enum class PlayerState : int32_t { WALKING = 0, FALLING = 1, CLIMBING = 2 };

    eng::Handle<eng::Animator> animator;
    PlayerState state = PlayerState::CLIMBING;
    float walkSpeed = 3;
    float climbSpeed = 2;
    float attachmentDistanceThreshold = 1;
    eng::Handle<eng::SceneObject> model;
    float awayForce = 5;
    float raycastDistance = 2;
    bool isAttached = true;
    eng::LayerMask groundLayer;

    // Fetched at start / read each frame.
    eng::Handle<eng::RigidBody> rb;
    eng::Handle<eng::Animator> anim;
    float h = 0;
    float v = 0;
    bool isRaycastDisabled = false;

    static eng::Vec2 SquareToCircle(float inputX, float inputY);
    void HandleWalking(const eng::Vec3& moveDirection);
    void HandleFalling();
    void HandleClimbing(float inputX, float inputY);
    void AttachPlayer(const eng::RaycastHit& hit);
    void DetachPlayer();
    eng::Routine DisableRaycastForSeconds(float duration);

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(eng::Reflect<PlayerClimbing3>& r) {
        r.field("animator", &PlayerClimbing3::animator)
            .enumField("state", &PlayerClimbing3::state, {"WALKING", "FALLING", "CLIMBING"})
            .field("walkSpeed", &PlayerClimbing3::walkSpeed)
            .field("climbSpeed", &PlayerClimbing3::climbSpeed)
            .field("attachmentDistanceThreshold", &PlayerClimbing3::attachmentDistanceThreshold)
            .field("model", &PlayerClimbing3::model)
            .field("awayForce", &PlayerClimbing3::awayForce)
            .field("raycastDistance", &PlayerClimbing3::raycastDistance)
            .field("isAttached", &PlayerClimbing3::isAttached)
            .field("groundLayer", &PlayerClimbing3::groundLayer);
    }

private:
    // A surface of `groundLayer` straight ahead within `raycastDistance` that faces
    // the character.
    bool facingSurfaceAhead(eng::RaycastHit& hit) const;
    void setForward(const eng::Vec3& forward);
    void setGravity(eng::RigidBody& body, bool on);
    void setAnimBool(const eng::Handle<eng::Animator>& a, const char* name, bool value);
    void setAnimFloat(const char* name, float value);

    // Set while this controller has switched the body's gravity off, so switching the
    // controller off gives it back.
    bool holdsGravity_ = false;
};

} // namespace game
