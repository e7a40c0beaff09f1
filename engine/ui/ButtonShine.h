#pragma once
// The shine of a button: a bright band that sweeps across the button, rests, and
// sweeps again, while the component is enabled. Runs on unscaled time, so it keeps
// moving while the game is paused behind a panel. The renderer draws the band from
// band().
#include "engine/core/Registry.h"

namespace eng {

class ButtonShine : public Component {
public:
    float sweepSeconds = 0.8f; // one pass across the button
    float restSeconds = 1.5f;  // between passes
    float width = 0.25f;       // of the band, as a fraction of the button's width
    Vec4 color{1, 1, 1, 0.6f};

    // Where the band's centre is across the button, 0 (left edge) to 1 (right edge),
    // or a negative value while it rests.
    float band() const;

    void onEnable() override { elapsed_ = 0; }
    void update() override;

    static void reflect(Reflect<ButtonShine>& r) {
        r.field("sweepSeconds", &ButtonShine::sweepSeconds)
            .field("restSeconds", &ButtonShine::restSeconds)
            .field("width", &ButtonShine::width)
            .field("color", &ButtonShine::color);
    }

private:
    float elapsed_ = 0;
};

} // namespace eng
