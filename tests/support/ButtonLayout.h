#pragma once
// The check every shipped screen passes on every screen shape: each button on show lies
// on the screen, takes the touch at its own middle (nothing covers it) and keeps clear
// of the others.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

inline void expectButtonsLaidOut(eng::UiSystem& ui, const std::vector<eng::Button*>& buttons, float width,
                                 float height) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        eng::SceneObject& o = buttons[i]->object();
        const eng::Rect r = o.getComponent<eng::RectTransform>()->screenRect();
        EXPECT_GE(r.min.x, 0) << o.path();
        EXPECT_GE(r.min.y, 0) << o.path();
        EXPECT_LE(r.max.x, width) << o.path();
        EXPECT_LE(r.max.y, height) << o.path();
        EXPECT_EQ(ui.raycast(r.center()), &o) << o.path();
        for (size_t k = i + 1; k < buttons.size(); ++k) {
            const eng::Rect other = buttons[k]->object().getComponent<eng::RectTransform>()->screenRect();
            EXPECT_FALSE(r.overlaps(other)) << o.path() << " and " << buttons[k]->object().path();
        }
    }
}

} // namespace testing_support
