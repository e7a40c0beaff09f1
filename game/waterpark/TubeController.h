#pragma once
// Steers a tube sideways between the lane anchors laid across a slide. The anchors
// ride along with the slide's sliding body; the tube only ever follows the anchor of
// its lane, easing over to it each fixed step. LEFT and RIGHT move one lane out of
// the centre lane (3) or back towards it; "SlideMove" volumes on the slide step the
// lane again with the buttons as they are held, so with none held each one brings the
// tube a lane back towards the centre and a held button lets them carry it further
// out on that side.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// The lane after one step from `lane` with the buttons held as given, on a slide of
// `anchorCount` lanes (the centre lane is 3). Always inside 0..anchorCount-1 (0 for
// no lanes).
int slideLaneStep(int lane, bool leftHeld, bool rightHeld, int anchorCount);

class TubeController : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> _trans; // lane anchors, left (0) to right
    float speed = 10;                                  // sideways units per second; rotation blend rate
    bool left = false, right = false;                  // the buttons held
    eng::Handle<eng::SceneObject> _target;             // the current lane's anchor
    int cur_index = 3;
    eng::Handle<eng::Button> LeftButton, RightButton;

    static constexpr int kCentreLane = 3;
    static constexpr const char* kSlideMoveTag = "SlideMove";

    void On_Left_Button_Down();
    void On_Right_Button_Down();
    void On_Release_Button();
    void Trigger_Func(); // the lane step
    void Reset();        // back onto the centre anchor; the lane stays

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<TubeController>& r) {
        r.field("_trans", &TubeController::_trans)
            .field("speed", &TubeController::speed)
            .field("left", &TubeController::left)
            .field("right", &TubeController::right)
            .field("_target", &TubeController::_target)
            .field("cur_index", &TubeController::cur_index)
            .field("LeftButton", &TubeController::LeftButton)
            .field("RightButton", &TubeController::RightButton)
            .op("On_Left_Button_Down", &TubeController::On_Left_Button_Down)
            .op("On_Right_Button_Down", &TubeController::On_Right_Button_Down)
            .op("On_Release_Button", &TubeController::On_Release_Button)
            .op("Trigger_Func", &TubeController::Trigger_Func)
            .op("Reset", &TubeController::Reset);
    }

private:
    int laneCount() const { return static_cast<int>(_trans.size()); }
    void aimAtLane();
    void attach(eng::Button* button, void (TubeController::*down)());
    // The pointer events each button was given, so enabling again adds nothing.
    eng::Handle<eng::PointerEvents> leftEvents_, rightEvents_;
};

} // namespace game
