#pragma once
// The ball run with hearts: the pushes of BallSteering, three hearts that the
// obstacles' Player_hit take away, and a jump that makes the rider's capsule short
// enough to pass under the bars for one second.
//
// The run's count of hits (`Hit`) and whether it is already lost are kept for the
// whole run, shared by every obstacle; both start again when the component starts.
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/activities/BallSteering.h"

namespace game {

class BallMovement : public BallSteering {
public:
    eng::Handle<eng::SceneObject> player;
    static inline int Hit = 0;                    // hearts lost in this run
    static inline bool Lost = false;              // the run has started its losing end
    std::vector<eng::Handle<eng::Image>> heart;   // heart i goes at hit i + 1
    eng::Handle<eng::CapsuleCollider> m_Collider; // the rider's, taken at start
    eng::Handle<eng::Button> jump_button;
    static inline eng::Handle<BallMovement> instant; // not used

    static constexpr float kJumpHeight = 0.78f;
    static constexpr float kJumpSeconds = 1.0f;

    void jump() { startRoutine(wait()); }

    void start() override;
    void onDisable() override;

    static void reflect(eng::Reflect<BallMovement>& r) {
        reflectSteering(r);
        r.field("player", &BallMovement::player)
            .field("heart", &BallMovement::heart)
            .field("m_Collider", &BallMovement::m_Collider)
            .field("jump_button", &BallMovement::jump_button);
    }

private:
    eng::Routine wait();
    void land();

    float standHeight_ = 0; // the rider's capsule before any jump
    bool jumping_ = false;
};

} // namespace game
