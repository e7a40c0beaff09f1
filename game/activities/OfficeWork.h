#pragma once
// Homework at the desk: one long hold of the office's HOLD button (13.3 s of game
// time to fill) while the kid types. The slider and the button come up 2 s after the
// chore starts. Full, the screen fades, and 1.1 s later the kid is switched off (the
// scene's ending takes over) and `Taskcomplete` fires.
//
//   HOLD: { "type": "PointerEvents",
//           "onPointerDown": [{ "target": "Chores/Office", "component": "OfficeWork", "call": "WorkBtnDown" }],
//           "onPointerUp":   [{ "target": "Chores/Office", "component": "OfficeWork", "call": "WorkBtnUp" }] }
#include <string>

#include "game/activities/HoldToFill.h"

namespace game {

class OfficeWork : public HoldToFill {
public:
    std::string AnimationBool; // the kid's bool while working
    eng::Handle<eng::Slider> WorkSlider;
    eng::Hook Taskcomplete;

    static constexpr float kFillRate = 0.075f;
    static constexpr float kStartSeconds = 2.0f;    // from the start to the slider and button
    static constexpr float kCompleteSeconds = 1.1f; // from the fade to TaskComplete

    OfficeWork() : HoldToFill(kFillRate) {}

    void WorkBtnDown() { press(); }
    void WorkBtnUp() { release(); }
    // The slider and the button on show.
    void TaskStart() { showControls(); }
    // The kid off, then `Taskcomplete`.
    void TaskComplete();

    void start() override { startRoutine(later(kStartSeconds, &OfficeWork::TaskStart)); }

    static void reflect(eng::Reflect<OfficeWork>& r) {
        r.field("AnimationBool", &OfficeWork::AnimationBool).field("WorkSlider", &OfficeWork::WorkSlider);
        reflectHold(r);
        r.hook("Taskcomplete", &OfficeWork::Taskcomplete)
            .op("WorkBtnDown", &OfficeWork::WorkBtnDown)
            .op("WorkBtnUp", &OfficeWork::WorkBtnUp)
            .op("TaskStart", &OfficeWork::TaskStart)
            .op("TaskComplete", &OfficeWork::TaskComplete);
    }

protected:
    eng::Slider* progressSlider() const override { return WorkSlider.get(); }
    const std::string* animationBool() const override { return &AnimationBool; }
    void completed() override;
};

} // namespace game
