#pragma once
// Shows and hides the controls guide panel.
#include "engine/core/Registry.h"

namespace game {

class Controls_guide : public eng::Component {
public:
    eng::Handle<eng::SceneObject> panel;
    float time = 0; // authored; the panel is shown and hidden by hooks

    void panelshowl() {
        if (panel) panel->setActive(true);
    }
    void panelhide() {
        if (panel) panel->setActive(false);
    }

    static void reflect(eng::Reflect<Controls_guide>& r) {
        r.field("panel", &Controls_guide::panel)
            .field("time", &Controls_guide::time)
            .op("panelshowl", &Controls_guide::panelshowl)
            .op("panelhide", &Controls_guide::panelhide);
    }
};

} // namespace game
