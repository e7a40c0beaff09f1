// The runner's input script acting through the input layer, as a finger, the keyboard
// or a pad would.
#include <gtest/gtest.h>

#include "../ui/ui_test_support.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputKit.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;
using testing_support::journal;
using ui_test::rect;

namespace {

std::string labelled(const char* name, const std::string& pos, const char* text, int value,
                     const std::string& extra = "") {
    return std::string(R"({"name":")") + name + R"(","components":[)" +
           rect("[0,0]", "[0,0]", "[0,0]", pos, "[200,80]") +
           R"(,{"type":"Image"},{"type":"Button","onClick":[{"target":"P","component":"Probe","call":"SetValue","arg":)" +
           std::to_string(value) + "}]}" + extra + R"(],"children":[{"name":"Label","components":[)" +
           rect("[0,0]", "[1,1]", "[0.5,0.5]", "[0,0]", "[0,0]") + R"(,{"type":"Text","text":")" + text + R"("}]}]})";
}

// Two "Shop" buttons, the first in a group that is not interactable; a "Secret" button
// under a cover; the touch-control kit.
std::string menuScene(bool coverBlocks) {
    return ui_test::canvasScene(
        "",
        "[" + labelled("Play", "[100,500]", "Play", 1) + "," +
            R"({"name":"Locked","components":[{"type":"CanvasGroup","interactable":false}],"children":[)" +
            labelled("Shop", "[100,400]", "Shop", 99) + "]}," + labelled("Shop", "[400,400]", "Shop", 2) + "," +
            labelled("Hidden", "[700,400]", "Secret", 3) + "," + R"({"name":"Cover","components":[)" +
            rect("[0,0]", "[0,0]", "[0,0]", "[650,350]", "[300,180]") +
            R"(,{"type":"Image"},{"type":"CanvasGroup","blocksRaycasts":)" + (coverBlocks ? "true" : "false") +
            R"(}]},
            {"name":"Jump","components":[)" +
            rect("[0,0]", "[0,0]", "[0,0]", "[0,0]", "[100,100]") +
            R"(,{"type":"Image"},{"type":"VirtualButton"}]},
            {"name":"Stick","components":[)" +
            rect("[0,0]", "[0,0]", "[0.5,0.5]", "[1100,150]", "[200,200]") +
            R"(,{"type":"Image"},{"type":"Joystick"}]}])",
        R"(,{"name":"P","components":[{"type":"Probe"}]})");
}

// A runtime with a script; the script service runs before or after the input layer.
struct Scripted {
    Runtime rt;
    explicit Scripted(const std::string& script, bool scriptFirst, bool coverBlocks = true) {
        registerUi(Registry::instance());
        registerInput(Registry::instance());
        testing_support::registerProbes();
        std::vector<InputStep> steps;
        std::string error;
        EXPECT_TRUE(parseInputScript(script, "test.input", steps, error)) << error;
        if (scriptFirst) rt.addService(std::make_unique<ScriptedInput>(std::move(steps)));
        installUiInput(rt);
        if (!scriptFirst) {
            rt.addService(std::make_unique<ScriptedInput>(std::move(steps)));
            installUiInput(rt);
        }
        rt.addSceneSource("Menu", menuScene(coverBlocks));
        EXPECT_TRUE(rt.loadSceneNow("Menu")) << rt.lastLoadError();
        journal().clear();
    }
};

struct TapCase {
    const char* name;
    bool coverBlocks;
    std::vector<std::string> heard;
};

class ScriptTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(ScriptTaps, ByPathAndByLabelThroughHitTesting) {
    LogCapture log;
    Scripted s("0 tap Canvas/Play\n"
               "0.1 tap \"Shop\"\n" // the first Shop cannot be used: the second one answers
               "0.2 tap Canvas/Hidden\n"
               "0.3 tap \"Secret\"\n"
               "0.4 tap \"Nowhere\"\n"
               "0.5 tap Canvas/Missing\n",
               true, GetParam().coverBlocks);
    testing_support::run(s.rt, 1); // the first tap goes down; its click comes with the release
    journal().clear();             // the probe's own start and update
    testing_support::run(s.rt, 39);
    EXPECT_EQ(journal(), GetParam().heard);
    EXPECT_EQ(log.count("nothing on screen to touch"), 2);
    EXPECT_TRUE(log.contains("\"Nowhere\""));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptTaps,
    ::testing::Values(
        TapCase{"HiddenBehindABlockingGroup", true, {"P.SetValue 1", "P.SetValue 2"}},
        TapCase{"CoverLetsTouchesThrough", false, {"P.SetValue 1", "P.SetValue 2", "P.SetValue 3", "P.SetValue 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the script's fingers, pads and keys do, frame by frame.
struct Seen {
    bool jumpDown, jump, jumpUp, flyDown, flyUp, kKeyboardDown, kDown, kUp, spaceDown;
    float h;
};

class ScriptTiming : public ::testing::TestWithParam<bool> {};

TEST_P(ScriptTiming, StepsTakeEffectInTheFrameThatReachesTheirTime) {
    Scripted s("0 down Canvas/Jump\n"
               "0.05 up Canvas/Jump\n"
               "0.1 button Fly down\n"
               "0.15 button Fly up\n"
               "0.2 axis Horizontal 0.5\n"
               "0.25 key K down\n"
               "0.3 key 32 down\n"
               "0.35 key k up\n"
               "0.4 drag Canvas/Stick 100 0\n"
               "0.6 down Canvas/Stick -80 0\n"
               "0.65 down Canvas/Stick 0 80\n"
               "0.7 up Canvas/Stick\n",
               GetParam());
    std::vector<Seen> f(1); // f[n]: after frame n
    std::vector<float> v(1);
    for (int n = 1; n <= 45; ++n) {
        s.rt.frame(ui_test::kDt);
        f.push_back({Input::buttonDown("Jump"), Input::button("Jump"), Input::buttonUp("Jump"),
                     Input::buttonDown("Fly"), Input::buttonUp("Fly"), Input::keyboardKeyDown(KeyCode::K),
                     Input::keyDown(KeyCode::K), Input::keyUp(KeyCode::K), Input::buttonDown("Space"),
                     Input::axis("Horizontal")});
        v.push_back(Input::axis("Vertical"));
    }
    // A step at time t acts in frame ceil(t * 60).
    EXPECT_TRUE(f[1].jumpDown && f[1].jump);
    EXPECT_TRUE(f[2].jump && !f[2].jumpDown);
    EXPECT_TRUE(f[3].jumpUp && !f[3].jump);
    EXPECT_TRUE(f[6].flyDown && !f[5].flyDown && !f[7].flyDown);
    EXPECT_TRUE(f[9].flyUp);
    EXPECT_EQ(f[11].h, 0);
    EXPECT_EQ(f[12].h, 0.5f);
    EXPECT_TRUE(f[15].kKeyboardDown && f[15].kDown);
    EXPECT_TRUE(f[18].spaceDown && f[18].jumpDown); // Space on the keyboard holds both
    EXPECT_TRUE(f[21].kUp);
    // The drag: down at the stick's centre in frame 24, 20 pixels a frame for 5 frames,
    // two frames of rest, lifted in frame 31. The stick beats the scripted 0.5 while
    // it is pushed further, and the scripted value returns when it lets go.
    EXPECT_EQ(f[24].h, 0.5f);
    EXPECT_EQ(f[26].h, 0.5f); // the stick's 0.4 is weaker
    EXPECT_FLOAT_EQ(f[27].h, 0.6f);
    EXPECT_FLOAT_EQ(f[29].h, 1.0f);
    EXPECT_FLOAT_EQ(f[30].h, 1.0f);
    EXPECT_EQ(f[31].h, 0.5f);
    // A finger held off the centre pushes the stick that way at once and keeps it there;
    // putting it down again elsewhere steers; lifting it lets go.
    EXPECT_FLOAT_EQ(f[36].h, -0.8f);
    EXPECT_FLOAT_EQ(f[38].h, -0.8f);
    EXPECT_EQ(f[39].h, 0.5f) << "the scripted value again: the new finger is straight up";
    EXPECT_FLOAT_EQ(v[39], 0.8f);
    EXPECT_FLOAT_EQ(v[41], 0.8f);
    EXPECT_EQ(v[42], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ServiceOrder, ScriptTiming, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ScriptFirst" : "ScriptLast"; });

} // namespace
