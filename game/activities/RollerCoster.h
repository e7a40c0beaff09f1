#pragma once
// The roller coaster ride. RIDE (`RollerCosterButton`) plays the ride's clip (the
// default clip of the ClipPlayer on `RollercosterAnim`) with the ride's sound (its
// AudioSource, switched on) and goes away; the progress slider then follows the
// seconds of ride up to 76, where it stays. CAMERA (`cameraChangeButton`) moves the
// ride camera's cameraMove on to the next of the four viewpoints: 1, 2, 3, 0, 1, ...
//
// While it is active it holds the game's time at normal speed every frame, unless the
// pause panel holds it (PauseState). Both buttons are bound when it starts (handlers
// from code replaced; the authored calls stay). A viewpoint the list lacks keeps the
// camera where it looks.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

class RollerCoster : public eng::Component {
public:
    eng::Handle<eng::SceneObject> RollerCosterCamera; // carries a cameraMove
    std::vector<eng::Handle<eng::SceneObject>> cameraview;
    int index = 0; // the viewpoint shown
    eng::Handle<eng::Button> cameraChangeButton;
    eng::Handle<eng::Button> RollerCosterButton;
    eng::Handle<eng::SceneObject> RollercosterAnim; // the ride's ClipPlayer and AudioSource
    eng::Handle<eng::Slider> RollerCosterslider;
    bool slidestart = false; // the ride has started
    float animtime = 0;      // seconds of ride so far

    static constexpr float kRideSeconds = 76.0f;
    static constexpr int kViews = 4;

    void StartRollerCoster();
    void ChangeCameraView();

    void start() override;
    void update() override;

    static void reflect(eng::Reflect<RollerCoster>& r) {
        r.field("RollerCosterCamera", &RollerCoster::RollerCosterCamera)
            .field("cameraview", &RollerCoster::cameraview)
            .field("index", &RollerCoster::index)
            .field("cameraChangeButton", &RollerCoster::cameraChangeButton)
            .field("RollerCosterButton", &RollerCoster::RollerCosterButton)
            .field("RollercosterAnim", &RollerCoster::RollercosterAnim)
            .field("RollerCosterslider", &RollerCoster::RollerCosterslider)
            .field("slidestart", &RollerCoster::slidestart)
            .field("animtime", &RollerCoster::animtime)
            .op("StartRollerCoster", &RollerCoster::StartRollerCoster)
            .op("ChangeCameraView", &RollerCoster::ChangeCameraView);
    }

private:
    void showView(int i);
};

} // namespace game
