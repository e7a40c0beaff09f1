// The shipped main menu's character screens on every screen shape: each opened by its
// menu button as a player opens it, every button then on show lies on the screen,
// takes its own touch and keeps clear of the others; the kids stand where the screens
// expect them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Register.h"
#include "support/ButtonLayout.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

std::string shippedMenu() {
    std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/scenes/MainMenu.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Shape {
    const char* name;
    float width, height;
};

class MenuScreens : public ::testing::TestWithParam<Shape> {};

TEST_P(MenuScreens, EachScreensButtonsAreOnScreenUncoveredAndClearOfTheOthers) {
    const Shape& shape = GetParam();
    for (const char* opener : {"Canvas/Menu/Character", "Canvas/Menu/DressUp", "Canvas/Menu/QuickPlay"}) {
        SCOPED_TRACE(opener);
        testing_support::SceneFixture s(
            shippedMenu(),
            {.registerTypes = registerGame, .screen = {shape.width, shape.height}, .sceneName = "MainMenu"});
        s.act(std::string("tap ") + opener);
        s.seconds(2.5); // the menu put away, the screen in, its close button shown
        std::vector<eng::Button*> buttons;
        for (const char* panel : {"Canvas/CharacterPanel", "Canvas/Dressing", "Canvas/AvatarPanel"})
            for (eng::Button* b : s.find(panel)->getComponentsInChildren<eng::Button>()) buttons.push_back(b);
        ASSERT_GE(buttons.size(), 4u) << "the screen is open";
        testing_support::expectButtonsLaidOut(s.ui(), buttons, shape.width, shape.height);
        // The menu's own buttons are put away, out of the touches' way.
        const eng::Rect play = s.get<eng::RectTransform>("Canvas/Menu/Play")->screenRect();
        EXPECT_LT(play.max.x - play.min.x, 1) << "the menu is put away";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreens,
                         ::testing::Values(Shape{"Wide16x9", 1280, 720}, Shape{"FullHd", 1920, 1080},
                                           Shape{"Tablet4x3", 1024, 768}, Shape{"Ultrawide21x9", 2560, 1080},
                                           Shape{"Phone20x9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
