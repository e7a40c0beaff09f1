/*
 * Turns button presses and trigger volumes into a lane number, and the lane number into motion.
 * Button handlers and Trigger_Func() change cur_index, aimAtLane() clamps it and points _target at
 * that lane's anchor, and fixedUpdate() moves the tube towards the target. The held flags link the
 * two inputs: a press sets them, and each later volume reads them through slideLaneStep().
 */
#include "game/waterpark/TubeController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

// Steps outwards only with the outer button held alone; none, the other or both lead back to the
// centre. With seven lanes, lane 2 goes to 1 with left held and to 3 with nothing held, while lane
// 3 stays at 3 whatever is held.
int slideLaneStep(int lane, bool leftHeld, bool rightHeld, int anchorCount) {
    if (anchorCount <= 0) return 0;
    const int last = anchorCount - 1;
    int c = std::clamp(lane, 0, last);
    const int centre = TubeController::kCentreLane;
    if (c < centre) {
        if (!leftHeld || rightHeld)
            ++c;
        else
            c = std::max(0, c - 1);
    } else if (c > centre) {
        if (leftHeld || !rightHeld)
            --c;
        else if (c < last)
            ++c;
    }
    // Needed on slides with fewer than four lanes, where the centre lies beyond the end: with two
    // lanes, lane 1 steps to 2 and is brought back to 1.
    return std::clamp(c, 0, last);
}

void TubeController::aimAtLane() {
    if (laneCount() == 0) {
        _target = nullptr;
        return;
    }
    cur_index = std::clamp(cur_index, 0, laneCount() - 1);
    _target = _trans[static_cast<size_t>(cur_index)];
}

void TubeController::start() {
    left = right = false;
    if (laneCount() == 0) return;
    _target = _trans[static_cast<size_t>(std::min(kCentreLane, laneCount() - 1))];
    cur_index = std::clamp(cur_index, 0, laneCount() - 1);
}

void TubeController::attach(eng::Button* button, void (TubeController::*down)()) {
    if (!button) return;
    // Each side remembers the pointer events it has listeners on, so enabling again returns early,
    // while a different button object gets listeners of its own.
    eng::Handle<eng::PointerEvents>& mine = button == LeftButton.get() ? leftEvents_ : rightEvents_;
    eng::SceneObject& o = button->object();
    if (eng::PointerEvents* e = mine.get(); e && &e->object() == &o) return; // already there
    eng::PointerEvents* e = o.getComponent<eng::PointerEvents>();
    if (!e) e = o.addComponent<eng::PointerEvents>();
    // The callbacks hold a handle instead of a bare pointer, and do nothing once the tube is gone.
    eng::Handle<TubeController> self(this);
    e->pointerDown.addListener(this, [self, down] {
        if (TubeController* t = self.get()) (t->*down)();
    });
    e->pointerUp.addListener(this, [self] {
        if (TubeController* t = self.get()) t->On_Release_Button();
    });
    mine = e;
}

void TubeController::onEnable() {
    attach(LeftButton.get(), &TubeController::On_Left_Button_Down);
    attach(RightButton.get(), &TubeController::On_Right_Button_Down);
}

void TubeController::On_Left_Button_Down() {
    left = true;
    // A press alone goes no further left than lane 2: 3 becomes 2, and 2 stays. Lanes 1 and 0 are
    // reached through Trigger_Func() with the button held.
    if (cur_index > 2) --cur_index;
    aimAtLane();
}

void TubeController::On_Right_Button_Down() {
    right = true;
    if (cur_index < 4) ++cur_index;
    aimAtLane();
}

void TubeController::On_Release_Button() {
    // Cleared before the step, so a release moves towards the centre, for example from lane 1 to
    // 2.
    left = right = false;
    Trigger_Func();
}

void TubeController::Trigger_Func() {
    cur_index = slideLaneStep(cur_index, left, right, laneCount());
    aimAtLane();
}

void TubeController::Reset() {
    if (laneCount() == 0) return;
    eng::SceneObject* centre = _trans[static_cast<size_t>(std::min(kCentreLane, laneCount() - 1))].get();
    if (!centre) return;
    object().setPosition(centre->position());
    object().setRotation(centre->rotation());
}

void TubeController::fixedUpdate() {
    eng::SceneObject* target = _target.get();
    if (!target) return;
    const float step = speed * eng::Time::fixedDeltaTime();
    const eng::Vec3 from = object().position(), to = target->position();
    const eng::Vec3 d = to - from;
    const float dist = glm::length(d);
    // Lands exactly on the anchor when it is within one step, which avoids overshooting and a
    // division by zero. At speed 10 and a fixed step of 0.02 s the tube moves 0.2 units, and the
    // rotation blends by 0.2.
    object().setPosition(dist <= step || dist <= 0 ? to : from + d * (step / dist));
    object().setRotation(glm::slerp(object().rotation(), target->rotation(), std::clamp(step, 0.0f, 1.0f)));
}

void TubeController::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag(kSlideMoveTag)) Trigger_Func();
}

} // namespace game
