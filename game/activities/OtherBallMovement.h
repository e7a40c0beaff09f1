#pragma once
// The practice run: the same pushes and buttons as BallMovement, with no hearts and
// no rider; its jump only plays the hooks.
#include "game/activities/BallSteering.h"

namespace game {

class BallMovement;

class OtherBallMovement : public BallSteering {
public:
    static inline eng::Handle<BallMovement> instant; // not used

    static constexpr float kJumpSeconds = 1.0f;

    void jump() { startRoutine(wait()); }

    static void reflect(eng::Reflect<OtherBallMovement>& r) { reflectSteering(r); }

private:
    eng::Routine wait();
};

} // namespace game
