#pragma once
// Glides its camera toward whichever view point it is told to follow: selection
// screens, rides and crash views set `currentview` and the camera eases over to it,
// each Euler angle turning the shorter way round.
#include "engine/core/Registry.h"

namespace game {

class cameraMove : public eng::Component {
public:
    float trasitionSpeed = 1; // fraction of the remaining way per second
    eng::Handle<eng::SceneObject> currentview;

    void lateUpdate() override;

    static void reflect(eng::Reflect<cameraMove>& r) {
        r.field("trasitionSpeed", &cameraMove::trasitionSpeed).field("currentview", &cameraMove::currentview);
    }
};

} // namespace game
