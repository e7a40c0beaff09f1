// The on-screen stick: axes from a drag, and how it shares the axes with other sources.
#include <gtest/gtest.h>

#include "../ui/ui_test_support.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

using namespace eng;
using ui_test::rect;
using ui_test::UiScene;

namespace {

// A stick base 200 units wide at (200, 200) with its knob, and a Jump button.
std::string stickScene(float factor) {
    return ui_test::canvasScene(
        R"(,"scaleMode":"ConstantPixelSize","constantScaleFactor":)" + std::to_string(factor),
        R"([{"name":"Stick","components":[)" + rect("[0,0]", "[0,0]", "[0.5,0.5]", "[200,200]", "[200,200]") +
            R"(,{"type":"Image"},{"type":"Joystick","movementRange":100,"handle":"Canvas/Stick/Knob"}],
            "children":[{"name":"Knob","components":[)" +
            rect("[0.5,0.5]", "[0.5,0.5]", "[0.5,0.5]", "[0,0]", "[80,80]") + R"(,{"type":"Image"}]}]},
            {"name":"Jump","components":[)" +
            rect("[1,0]", "[1,0]", "[1,0]", "[0,0]", "[100,100]") + R"(,{"type":"Image"},{"type":"VirtualButton"}]}])");
}

struct StickCase {
    float factor;
    Vec2 finger; // pixels from the stick's centre
    Vec2 axes;
};

class StickAxes : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickAxes, FromADragInCanvasUnits) {
    const StickCase& c = GetParam();
    UiScene ui(stickScene(c.factor));
    ASSERT_TRUE(ui.loaded);
    const Vec2 centre = ui.centre("Canvas/Stick");
    RectTransform* knob = ui.get<RectTransform>("Canvas/Stick/Knob");
    ui.input().touchDown(1, centre);
    ui.frames(1);
    EXPECT_EQ(Input::axis("Horizontal"), 0);
    ui.input().touchMove(1, centre + c.finger * 0.5f);
    ui.input().touchMove(1, centre + c.finger);
    ui.frames(1);
    EXPECT_NEAR(Input::axis("Horizontal"), c.axes.x, 1e-5);
    EXPECT_NEAR(Input::axis("Vertical"), c.axes.y, 1e-5);
    EXPECT_NEAR(knob->anchoredPosition.x, c.axes.x * 100, 1e-3);
    EXPECT_NEAR(knob->anchoredPosition.y, c.axes.y * 100, 1e-3);
    ui.input().touchUp(1, centre + c.finger);
    ui.frames(1);
    EXPECT_EQ(Input::axis("Horizontal"), 0);
    EXPECT_EQ(Input::axis("Vertical"), 0);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, StickAxes,
                         ::testing::Values(StickCase{1, {50, 0}, {0.5f, 0}},
                                           StickCase{1, {300, -30}, {1, -0.3f}}, // each axis held to its range
                                           StickCase{1, {6, 4}, {0.06f, 0.04f}}, // no drag threshold for a stick
                                           StickCase{2, {50, 0}, {0.25f, 0}}, StickCase{2, {-60, 250}, {-0.3f, 1}}));

TEST(StickSharing, OneFingerAtATimeAndTheStrongestSourceWins) {
    UiScene ui(stickScene(1));
    ASSERT_TRUE(ui.loaded);
    const Vec2 centre = ui.centre("Canvas/Stick");
    ui.input().touchDown(1, centre + Vec2(50, 0));
    ui.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.5f);

    // A second finger on the stick is ignored; one on the Jump button leaves it be.
    ui.input().touchDown(2, centre + Vec2(-80, 0));
    ui.input().touchDown(3, ui.centre("Canvas/Jump"));
    ui.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.5f);
    EXPECT_TRUE(Input::buttonDown("Jump"));

    ui.input().keyEvent(KeyCode::A, true);
    ui.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), -1);
    ui.input().keyEvent(KeyCode::A, false);
    ui.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.5f);

    ui.input().touchUp(2, centre + Vec2(-80, 0));
    ui.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.5f);

    // Switched off while held: back to rest.
    ui.at("Canvas/Stick")->setActive(false);
    EXPECT_EQ(Input::axis("Horizontal"), 0);
    EXPECT_EQ(ui.get<Joystick>("Canvas/Stick")->value(), Vec2(0, 0));
}

} // namespace
