#pragma once
// The trap under a water slide: a player who falls into it loses the activity. The
// tube with the rider goes, the falling figure shows, the slide's controls go, the
// dialogue says so, and 3 s of game time later the lose panel opens. It springs once.
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

class FallingDown : public eng::Component {
public:
    static constexpr float kFailSeconds = 3;

    eng::Handle<eng::SceneObject> TubeWithBoy;
    eng::Handle<eng::SceneObject> FallingBoy;
    eng::Handle<eng::SceneObject> SlidePanel;

    void onTriggerEnter(eng::Collider& other) override;
    // Loses the activity.
    void LevelFail();

    static void reflect(eng::Reflect<FallingDown>& r) {
        r.field("TubeWithBoy", &FallingDown::TubeWithBoy)
            .field("FallingBoy", &FallingDown::FallingBoy)
            .field("SlidePanel", &FallingDown::SlidePanel)
            .op("LevelFail", &FallingDown::LevelFail);
    }

private:
    eng::Routine failLater(float seconds);
    bool sprung_ = false;
};

} // namespace game
