// The player's touches and keys written as an input script, and that script played
// back: the same controls hear the same things at the same frames.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/InputScript.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Slider.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

using eng::Vec2;
using testing_support::journal;
using testing_support::SceneFixture;

namespace {

std::string button(const char* name, float x, float y, int value) {
    return std::string(R"({"name":")") + name + R"(","components":[{"type":"RectTransform","anchorMin":[0,0],
        "anchorMax":[0,0],"pivot":[0,0],"anchoredPosition":[)" +
           std::to_string(x) + "," + std::to_string(y) + R"(],"sizeDelta":[100,50]},{"type":"Image"},
        {"type":"Button","onClick":[{"target":"P","component":"Probe","call":"SetValue","arg":)" +
           std::to_string(value) + "}]}]}";
}

// A slider from x 100 to 500 holding 0..400; two buttons both called Twin inside Pair,
// so the path "Canvas/Pair/Twin" finds only the first.
const std::string kScene = R"({"objects":[
  {"name":"P","components":[{"type":"Probe"}]},
  {"name":"Canvas","components":[{"type":"Canvas","scaleMode":"ConstantPixelSize"}],"children":[
    {"name":"Bar","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
       "anchoredPosition":[100,100],"sizeDelta":[400,40]},
      {"type":"Image"},{"type":"Slider","minValue":0,"maxValue":400}]},
    {"name":"Pair","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
       "anchoredPosition":[600,300],"sizeDelta":[300,60]}],"children":[)" +
                           button("Twin", 0, 0, 1) + "," + button("Twin", 200, 0, 2) + "]}]}]}";

// What the player does, frame by frame, through the input layer's platform events.
void play(SceneFixture& s) {
    eng::InputSystem& in = s.input();
    in.touchDown(-1, {333.3f, 121.7f}); // on the slider, well off its centre
    s.frames(1);
    for (int i = 1; i <= 5; ++i) {
        in.touchMove(-1, {333.3f + 7.1f * i, 119.0f});
        s.frames(1);
    }
    in.touchMove(-1, {380.0f, 119.0f});
    in.touchMove(-1, {390.0f, 119.0f}); // two steps in one frame
    s.frames(1);
    in.touchUp(-1, {395.25f, 118.0f}); // lifted a little further on
    s.frames(1);
    in.touchDown(3, {851.0f, 322.0f}); // the second Twin, which its path cannot find
    in.touchDown(4, {30.0f, 650.0f});  // on nothing at all
    s.frames(1);
    in.touchUp(3, {851.0f, 322.0f});
    in.touchUp(4, {30.0f, 650.0f});
    in.keyEvent(eng::KeyCode::W, true);
    s.frames(2);
    in.keyEvent(eng::KeyCode::W, false);
    s.frames(3);
}

struct Seen {
    float value;
    std::vector<std::string> heard;
    bool operator==(const Seen&) const = default;
};

Seen seen(SceneFixture& s) { return {s.get<eng::Slider>("Canvas/Bar")->value(), journal()}; }

TEST(InputRecorder, WhatThePlayerDidReplaysAsAScript) {
    std::string recorded;
    Seen live;
    {
        SceneFixture s(kScene, {.registerTypes = testing_support::registerUiAndProbes});
        auto* rec = s.rt.addService(std::make_unique<eng::InputRecorder>());
        journal().clear();
        play(s);
        recorded = rec->text();
        live = seen(s);
    }
    EXPECT_EQ(live.heard, (std::vector<std::string>{"P.SetValue 2"})) << "the second Twin was clicked";
    EXPECT_GT(live.value, 290);

    // The lines a reader expects: the slider by its path, the second Twin by its parent,
    // the touch on nothing by the canvas, and the keyboard.
    for (const char* want : {" down Canvas/Bar ", " move Canvas/Bar ", " up Canvas/Bar\n", " down Canvas/Pair ",
                             " up Canvas/Pair\n", " down Canvas ", " key W down\n", " key W up\n"})
        EXPECT_NE(recorded.find(want), std::string::npos) << want << " is not in\n" << recorded;

    std::vector<eng::InputStep> steps;
    std::string error;
    ASSERT_TRUE(eng::parseInputScript(recorded, "recorded", steps, error)) << error;
    testing_support::FixtureOptions o{.registerTypes = testing_support::registerUiAndProbes, .loadNow = false};
    SceneFixture replay(kScene, o);
    replay.rt.addService(std::make_unique<eng::ScriptedInput>(steps));
    eng::installUiInput(replay.rt); // hands the script's steps to the input layer
    ASSERT_TRUE(replay.load());
    journal().clear();
    bool wDown = false;
    for (int i = 0; i < 14; ++i) {
        replay.frames(1);
        wDown = wDown || replay.input().keyboardKey(eng::KeyCode::W);
    }
    EXPECT_EQ(seen(replay), live) << "replayed value " << seen(replay).value << ", live " << live.value;
    EXPECT_TRUE(wDown);
}

TEST(InputRecorder, TwoFingersOnOneControlAreTwoFingersInTheScript) {
    SceneFixture s(kScene, {.registerTypes = testing_support::registerUiAndProbes});
    auto* rec = s.rt.addService(std::make_unique<eng::InputRecorder>());
    s.input().touchDown(1, {200, 120});
    s.input().touchDown(2, {260, 120});
    s.frames(1);
    s.input().touchUp(1, {200, 120});
    s.input().touchUp(2, {260, 120});
    s.frames(1);
    // A script's second "down" on one path would lift the first finger: the second one
    // goes down by the canvas instead.
    const std::string& t = rec->text();
    EXPECT_NE(t.find(" down Canvas/Bar -100 0\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" down Canvas -380 -240\n"), std::string::npos) << t;
}

} // namespace
