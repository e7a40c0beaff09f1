#pragma once
// Lifts the player straight up a marked wall while the climb key is held: each frame
// the cross-hair's ray (from the main camera through the middle of the screen, against
// `targetLayer`) rests on a wall carrying a `Target`, holding the kit key W raises the
// player by UpwardSpeed x frame time. The flag is cleared after every lift, so the
// player only rises on frames the ray finds the wall that same frame; it falls again
// as soon as the aim leaves the wall or W is let go.
//
// After each lift the body is switched to kinematic and straight back to dynamic,
// which leaves it at rest: here the switch back is made explicit by zeroing its
// velocity (moving the transform keeps the velocity), so the fall it had gathered
// since the last frame is not carried into the next one and the lift nets UpwardSpeed
// less only the one fixed step of gravity in between.
//
//   { "type": "WallClimbScript", "targetLayer": ["ClimbWall"] }
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"

namespace game {

class WallClimbScript : public eng::Component {
public:
    bool TouchingWall = false;
    float UpwardSpeed = 3.3f; // m/s
    eng::LayerMask targetLayer;

    // Casts the aim ray; a wall with a Target under it sets TouchingWall.
    void Shoot();

    static void reflect(eng::Reflect<WallClimbScript>& r) {
        r.field("TouchingWall", &WallClimbScript::TouchingWall)
            .field("UpwardSpeed", &WallClimbScript::UpwardSpeed)
            .field("targetLayer", &WallClimbScript::targetLayer)
            .op("Shoot", &WallClimbScript::Shoot);
    }

    void update() override;
};

} // namespace game
