#pragma once
// The ring or boat in the tube: whenever it is switched on it shows the model the
// player chose in the water park shop. A stored choice with no model is skipped.
#include <vector>

#include "engine/core/Registry.h"

namespace game {

class SlideRing : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> rings; // one model per choice

    void onEnable() override;

    static void reflect(eng::Reflect<SlideRing>& r) { r.field("rings", &SlideRing::rings); }
};

} // namespace game
