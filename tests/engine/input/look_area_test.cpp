// The look area: a drag's speed on the look axes, the same turn at any frame rate, and
// the axes let go when the finger rests or lifts.
#include <gtest/gtest.h>

#include <ostream>

#include "../ui/ui_test_support.h"
#include "engine/input/Input.h"
#include "engine/input/TouchLookArea.h"

using namespace eng;
using ui_test::rect;

namespace {

// The right half of a 1280 x 720 screen, at 2 pixels per canvas unit.
std::string lookScene() {
    return ui_test::canvasScene(
        R"(,"scaleMode":"ConstantPixelSize","constantScaleFactor":2)",
        R"([{"name":"Look","components":[)" + rect("[0.5,0]", "[1,1]", "[0.5,0.5]", "[0,0]", "[0,0]") +
            R"(,{"type":"Image","color":[0,0,0,0]},{"type":"TouchLookArea","fullDeflectionSpeed":1000}]}])");
}

struct LookCase {
    float dt;
    Vec2 pixelsPerFrame;
    Vec2 axes;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.dt << "s " << c.pixelsPerFrame.x << "," << c.pixelsPerFrame.y;
}

class LookAxes : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAxes, FollowTheDragSpeedInCanvasUnits) {
    const LookCase& c = GetParam();
    ui_test::UiScene ui(lookScene());
    ASSERT_TRUE(ui.loaded);
    Vec2 at = ui.centre("Canvas/Look");
    ui.input().touchDown(1, at);
    testing_support::run(ui.rt, 1, c.dt);
    EXPECT_EQ(Input::axis("Mouse X"), 0);
    for (int i = 0; i < 3; ++i) {
        at += c.pixelsPerFrame;
        ui.input().touchMove(1, at);
        testing_support::run(ui.rt, 1, c.dt);
        EXPECT_NEAR(Input::axis("Mouse X"), c.axes.x, 1e-4) << i;
        EXPECT_NEAR(Input::axis("Mouse Y"), c.axes.y, 1e-4) << i;
    }
    // A finger that rests turns nothing; a lift lets go.
    testing_support::run(ui.rt, 1, c.dt);
    EXPECT_EQ(Input::axis("Mouse X"), 0);
    EXPECT_EQ(Input::axis("Mouse Y"), 0);
    at += c.pixelsPerFrame;
    ui.input().touchMove(1, at);
    ui.input().touchUp(1, at);
    testing_support::run(ui.rt, 1, c.dt);
    EXPECT_EQ(Input::axis("Mouse X"), 0);
}

// 1000 units a second is full: 20 px (10 units) a frame at 1/50 s is 500 units a second.
// Half the frame time and half the movement is the same speed, so the same turn per second.
INSTANTIATE_TEST_SUITE_P(Table, LookAxes,
                         ::testing::Values(LookCase{0.02f, {20, 0}, {0.5f, 0}}, LookCase{0.01f, {10, 0}, {0.5f, 0}},
                                           LookCase{0.02f, {-8, 12}, {-0.2f, 0.3f}},
                                           LookCase{0.02f, {100, -60}, {1, -1}})); // held to a full deflection

TEST(LookArea, OneFingerAtATimeAndSwitchingOffLetsGo) {
    ui_test::UiScene ui(lookScene());
    ASSERT_TRUE(ui.loaded);
    const Vec2 at = ui.centre("Canvas/Look");
    ui.input().touchDown(1, at);
    ui.input().touchDown(2, at + Vec2(50, 0));
    ui.frames(1);
    ui.input().touchMove(2, at + Vec2(150, 0)); // the second finger is not the one it follows
    ui.input().touchMove(1, at + Vec2(0, 6));
    ui.frames(1);
    EXPECT_EQ(Input::axis("Mouse X"), 0);
    EXPECT_GT(Input::axis("Mouse Y"), 0);
    ui.input().touchMove(1, at + Vec2(0, 12));
    ui.frames(1);
    ui.at("Canvas/Look")->getComponent<TouchLookArea>()->setEnabled(false);
    EXPECT_EQ(Input::axis("Mouse Y"), 0);
}

} // namespace
