#pragma once
// A two-choice showroom: the arrows glide the showroom camera between the view of the
// first choice and the view of the second, and Select brings out the choice on
// display and then hands the level over to it through timed hooks. Nothing is bought
// or stored.
//
// Select on the first choice activates p1 and runs both hook pairs side by side:
// `before` and `before1` 2 s later, `after` and `after1` `time` seconds after those.
// Select on the second activates p2 and runs only `before1` and `after1`. So the
// second pair holds what every choice needs (the player out of sight, the camera
// handed over) and the first pair what only the first choice adds. Pressing Select
// again starts the routines again. A view index with no view point leaves the camera
// where it is.
//
//   { "type": "MiniCarSelection1", "Left": "Canvas/HUD/Showroom/Left", "Right": "Canvas/HUD/Showroom/Right",
//     "p1": "Cars/Car1", "p2": "Cars/Car2", "cameraView": "Cameras/ShowroomCamera",
//     "Views": ["Showroom/View1", "Showroom/View2"], "time": 1, "before": [...], ... }
#include <vector>

#include "engine/core/Registry.h"
#include "game/movement/cameraMove.h"

namespace game {

class MiniCarSelection1 : public eng::Component {
public:
    static constexpr float kHandOver = 2; // s from Select to the first hooks

    eng::Handle<eng::SceneObject> Left, Right; // the arrow buttons
    int chIndex = 0;                           // 0 the first choice, 1 the second
    eng::Handle<eng::SceneObject> p1, p2;
    eng::Handle<cameraMove> cameraView;
    std::vector<eng::Handle<eng::SceneObject>> Views;
    eng::Hook before, after;   // run by Wait
    eng::Hook before1, after1; // run by Wait1
    float time = 0;            // s between each routine's two hooks

    void Next();
    void Previous();
    void Select();

    static void reflect(eng::Reflect<MiniCarSelection1>& r) {
        r.field("Left", &MiniCarSelection1::Left)
            .field("Right", &MiniCarSelection1::Right)
            .field("chIndex", &MiniCarSelection1::chIndex)
            .field("p1", &MiniCarSelection1::p1)
            .field("p2", &MiniCarSelection1::p2)
            .field("cameraView", &MiniCarSelection1::cameraView)
            .field("Views", &MiniCarSelection1::Views)
            .hook("before", &MiniCarSelection1::before)
            .hook("after", &MiniCarSelection1::after)
            .hook("before1", &MiniCarSelection1::before1)
            .hook("after1", &MiniCarSelection1::after1)
            .field("time", &MiniCarSelection1::time)
            .op("Next", &MiniCarSelection1::Next)
            .op("Previous", &MiniCarSelection1::Previous)
            .op("Select", &MiniCarSelection1::Select);
    }

    void start() override;

private:
    void showView();
    eng::Routine Wait();
    eng::Routine Wait1();
};

} // namespace game
