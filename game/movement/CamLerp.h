#pragma once
// A camera that flies once to a target set from the scene: each frame a tenth of the
// way along an arc about the origin and half of the remaining turn, so it eases in
// without regard to the frame rate and holds still while the game is paused.
#include "engine/core/Registry.h"

namespace game {

class CamLerp : public eng::Component {
public:
    // The first one created.
    static inline eng::Handle<CamLerp> Instance;

    eng::Handle<eng::SceneObject> target;
    bool move = false;

    void Set_Target(eng::SceneObject* trans) {
        target = trans;
        move = true;
    }

    void onCreate() override {
        if (!Instance) Instance = this;
    }
    void update() override;

    static void reflect(eng::Reflect<CamLerp>& r) {
        r.field("target", &CamLerp::target).op<eng::SceneObject*>("Set_Target", &CamLerp::Set_Target);
    }
};

} // namespace game
