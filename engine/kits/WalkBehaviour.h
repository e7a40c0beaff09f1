#pragma once
// The kit's default behaviour: walking and running over the ground relative to the
// camera, turning toward where the player goes, and jumping. It registers as the
// manager's default behaviour, so it moves the player whenever nothing else does.
//
// On the ground the body's horizontal velocity is the stick's direction times
// `moveSpeed` (`sprintSpeed` while sprinting); in the air it steers toward that at up
// to `airAcceleration`. A jump ("Jump" went down, on the ground) throws the body up to
// `jumpHeight` and holds the manager's temporary lock until it lands, so no other
// behaviour takes over mid-jump unless it clears the lock itself.
//
// Animator parameters: `speedParameter` (float, horizontal speed in m/s) each fixed
// step, `jumpParameter` (bool) while a jump is in the air.
#include <string>

#include "engine/kits/ControllerBehaviour.h"

namespace eng {

class WalkBehaviour : public ControllerBehaviour {
public:
    float moveSpeed = 4;   // m/s at full stick
    float sprintSpeed = 7; // m/s at full stick while sprinting
    float airAcceleration = 10;
    float jumpHeight = 1.2f;
    std::string jumpButton = "Jump";
    std::string speedParameter = "Speed";
    std::string jumpParameter = "Jump";

    bool jumping() const { return jumping_; }

    static void reflect(Reflect<WalkBehaviour>& r) {
        reflectBehaviour(r);
        r.field("moveSpeed", &WalkBehaviour::moveSpeed)
            .field("sprintSpeed", &WalkBehaviour::sprintSpeed)
            .field("airAcceleration", &WalkBehaviour::airAcceleration)
            .field("jumpHeight", &WalkBehaviour::jumpHeight)
            .field("jumpButton", &WalkBehaviour::jumpButton)
            .field("speedParameter", &WalkBehaviour::speedParameter)
            .field("jumpParameter", &WalkBehaviour::jumpParameter);
    }

    void start() override;
    void update() override;
    void LocalFixedUpdate() override;
    void OnBecomeCurrent() override;
    void OnLeaveCurrent() override;

private:
    void land();

    bool jumpRequested_ = false;
    bool jumping_ = false;
};

} // namespace eng
