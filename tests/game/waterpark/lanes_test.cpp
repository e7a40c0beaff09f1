// Steering a tube between the lane anchors: the lane step as a table, the presses and
// releases through the buttons' own pointer events (attached once however often the
// tube is enabled), short anchor lists, and the follow step's speed and blend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "game/Register.h"
#include "game/waterpark/TubeController.h"
#include "support/SceneFixture.h"

using game::slideLaneStep;
using game::TubeController;

namespace {

// `anchors` lane anchors 2 apart along x, the tube on lane 3's, and the two buttons.
std::string slide(int anchors = 7) {
    std::string list, objects;
    for (int i = 0; i < anchors; ++i) {
        list += std::string(i ? "," : "") + "\"Slide/A" + std::to_string(i) + "\"";
        objects += R"(,{"name":"A)" + std::to_string(i) + R"(","position":[)" + std::to_string(2 * (i - 3)) +
                   R"(,0,0],"rotation":[0,)" + std::to_string(10 * i) + "," + "0]}";
    }
    auto button = [](const char* name, int x) {
        return std::string(R"({"name":")") + name + R"(","components":[{"type":"RectTransform","anchorMin":[0,0],
          "anchorMax":[0,0],"pivot":[0,0],"anchoredPosition":[)" +
               std::to_string(x) + R"(,100],"sizeDelta":[150,150]},{"type":"Image"},{"type":"Button"}]})";
    };
    return R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
           button("Left", 100) + "," + button("Right", 900) + R"(]},
      {"name":"Slide","children":[
        {"name":"Tube","components":[{"type":"TubeController","_trans":[)" +
           list + R"(],"LeftButton":"Canvas/Left","RightButton":"Canvas/Right"}]})" + objects + "]}]}";
}

struct Lanes : testing_support::SceneFixture {
    explicit Lanes(int anchors = 7) : SceneFixture(slide(anchors), {.registerTypes = game::registerGame}) {
        tube = get<TubeController>("Slide/Tube");
    }
    TubeController* tube = nullptr;
    void press(const char* button) {
        act(std::string("down Canvas/") + button);
        frames(1);
    }
    void release(const char* button) {
        act(std::string("up Canvas/") + button);
        frames(1);
    }
    std::string target() const { return tube->_target ? tube->_target->name() : "none"; }
};

struct StepCase {
    int lane;
    bool left, right;
    int anchors;
    int expected;
};

TEST(SlideLaneStep, FollowsTheTableAndStaysInsideTheLanes) {
    const std::vector<StepCase> cases = {
        {3, false, false, 7, 3},  {3, true, false, 7, 3},  {3, false, true, 7, 3}, // the centre stays
        {1, false, false, 7, 2},  {2, false, true, 7, 3},  {1, true, true, 7, 2},  // left side: back in
        {1, true, false, 7, 0},   {0, true, false, 7, 0},                          // held left: further out
        {5, false, false, 7, 4},  {5, true, true, 7, 4},   {5, true, false, 7, 4}, // right side: back in
        {4, false, true, 7, 5},   {6, false, true, 7, 6},                          // held right: out to the last
        {4, false, true, 5, 4},   {3, false, false, 3, 2}, {9, false, true, 7, 6}, // short lists, stray lanes
        {-2, false, false, 7, 1}, {3, false, false, 0, 0},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(slideLaneStep(c.lane, c.left, c.right, c.anchors), c.expected)
            << "lane " << c.lane << " left " << c.left << " right " << c.right << " of " << c.anchors;
}

TEST(TubeController, ButtonsAndSlideMoveVolumesStepTheLanes) {
    Lanes s;
    EXPECT_EQ(s.target(), "A3");
    EXPECT_EQ(s.tube->cur_index, 3);

    // Right held through three volumes from lane 4: 5, 6, then 6 again.
    s.press("Right");
    EXPECT_EQ(s.tube->cur_index, 4);
    EXPECT_TRUE(s.tube->right);
    std::vector<int> lanes;
    for (int i = 0; i < 3; ++i) {
        s.tube->Trigger_Func();
        lanes.push_back(s.tube->cur_index);
    }
    EXPECT_EQ(lanes, (std::vector<int>{5, 6, 6}));
    EXPECT_EQ(s.target(), "A6");
    // Letting go steps one lane back in, and no flag stays held.
    s.release("Right");
    EXPECT_EQ(s.tube->cur_index, 5);
    EXPECT_FALSE(s.tube->left || s.tube->right);

    // A left release at lane 1 gives 2; a volume with no button 3; another leaves it at 3.
    s.tube->cur_index = 1;
    s.press("Left");
    EXPECT_EQ(s.tube->cur_index, 1) << "left from lane 1 changes nothing";
    s.release("Left");
    EXPECT_EQ(s.tube->cur_index, 2);
    s.tube->Trigger_Func();
    EXPECT_EQ(s.tube->cur_index, 3);
    s.tube->Trigger_Func();
    EXPECT_EQ(s.tube->cur_index, 3);

    // Left at 2 changes nothing; right at 2 gives 3.
    s.tube->cur_index = 2;
    s.tube->On_Left_Button_Down();
    EXPECT_EQ(s.tube->cur_index, 2);
    s.tube->On_Release_Button();
    s.tube->cur_index = 2;
    s.tube->On_Right_Button_Down();
    EXPECT_EQ(s.tube->cur_index, 3);
    EXPECT_EQ(s.target(), "A3");
}

TEST(TubeController, EnablingAgainLeavesOneHandlerPerButton) {
    Lanes s;
    for (int i = 0; i < 2; ++i) {
        s.tube->setEnabled(false);
        s.frames(1);
        s.tube->setEnabled(true);
        s.frames(1);
    }
    for (const char* b : {"Canvas/Left", "Canvas/Right"}) {
        auto events = s.find(b)->getComponents<eng::PointerEvents>();
        ASSERT_EQ(events.size(), 1u) << b;
        EXPECT_EQ(events[0]->pointerDown.listenerCount(), 1u) << b;
        EXPECT_EQ(events[0]->pointerUp.listenerCount(), 1u) << b;
    }
    s.press("Right");
    EXPECT_EQ(s.tube->cur_index, 4) << "one press, one lane";
}

TEST(TubeController, FewerThanFiveAnchorsKeepTheLanesInsideTheList) {
    Lanes s(3);
    EXPECT_EQ(s.target(), "A2") << "no lane 3: the last one";
    s.press("Right");
    EXPECT_EQ(s.tube->cur_index, 2);
    s.release("Right");
    s.press("Left");
    s.release("Left");
    for (int i = 0; i < 4; ++i) s.tube->Trigger_Func();
    EXPECT_GE(s.tube->cur_index, 0);
    EXPECT_LT(s.tube->cur_index, 3);
    ASSERT_NE(s.tube->_target.get(), nullptr);
    s.tube->Reset();

    Lanes none(0);
    none.tube->On_Left_Button_Down();
    none.tube->On_Right_Button_Down();
    none.tube->Trigger_Func();
    none.tube->Reset();
    none.frames(4);
    EXPECT_EQ(none.tube->_target.get(), nullptr);
}

TEST(TubeController, EachFixedStepMovesAtMostSpeedTimesDtAndArrivesExactly) {
    Lanes s;
    eng::SceneObject& tube = s.tube->object();
    const float dt = eng::Time::fixedDeltaTime();
    s.tube->speed = 10;
    tube.setPosition({-6, 0, 0});
    tube.setRotation(eng::Quat(1, 0, 0, 0));
    s.tube->cur_index = 4;
    s.tube->Trigger_Func(); // lane 4 back to 3, at x = 0
    const eng::Quat start = tube.rotation(), aim = s.find("Slide/A3")->rotation();
    s.tube->fixedUpdate();
    EXPECT_NEAR(tube.position().x, -6 + 10 * dt, 1e-4);
    const eng::Quat blended = glm::slerp(start, aim, std::min(1.0f, 10 * dt));
    EXPECT_NEAR(std::abs(glm::dot(tube.rotation(), blended)), 1, 1e-5);
    for (int i = 0; i < 200; ++i) s.tube->fixedUpdate();
    EXPECT_EQ(tube.position(), s.find("Slide/A3")->position()) << "arrives exactly";

    s.tube->Reset();
    EXPECT_EQ(tube.position(), s.find("Slide/A3")->position());
    EXPECT_EQ(s.tube->cur_index, 3);
}

} // namespace
