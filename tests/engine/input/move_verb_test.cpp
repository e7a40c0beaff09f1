// A finger held by the input script and slid with "move": rubbing a slider, drag
// events on the way, and the lift where the finger is.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

using testing_support::journal;
using testing_support::SceneFixture;

namespace {

// A slider 400 pixels wide holding 0..400, so a pixel of finger is one unit of value;
// its pointer events are written into the journal.
const char* kRubScene = R"({"objects":[
  {"name":"P","components":[{"type":"Probe"}]},
  {"name":"Canvas","components":[{"type":"Canvas","scaleMode":"ConstantPixelSize"}],"children":[
    {"name":"Bar","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
       "anchoredPosition":[100,100],"sizeDelta":[400,40]},
      {"type":"Image"},
      {"type":"Slider","minValue":0,"maxValue":400,"value":0},
      {"type":"PointerEvents",
       "onPointerDown":[{"target":"P","component":"Probe","call":"SetText","arg":"down"}],
       "onBeginDrag":[{"target":"P","component":"Probe","call":"SetText","arg":"begin"}],
       "onEndDrag":[{"target":"P","component":"Probe","call":"SetText","arg":"end"}],
       "onPointerUp":[{"target":"P","component":"Probe","call":"SetText","arg":"up"}]}]}]}]})";

struct Rub : SceneFixture {
    Rub() : SceneFixture(kRubScene, {.registerTypes = testing_support::registerUiAndProbes}) { journal().clear(); }
    float value() { return get<eng::Slider>("Canvas/Bar")->value(); }
    int seen(const std::string& what) { return static_cast<int>(std::count(journal().begin(), journal().end(), what)); }
};

TEST(MoveVerb, RubbingASliderChangesItEveryFrameAndLiftsCleanly) {
    Rub s;
    s.act("down Canvas/Bar"); // the centre: 200
    s.frames(1);
    EXPECT_FLOAT_EQ(s.value(), 200);
    EXPECT_EQ(journal(), std::vector<std::string>{"P.SetText down"});

    // Out 64 pixels over a quarter of a second (16 frames), then back over as long.
    std::vector<float> values;
    s.act("move Canvas/Bar 64 0 0.25");
    for (int i = 0; i < 16; ++i) {
        s.frames(1);
        values.push_back(s.value());
    }
    s.act("move Canvas/Bar -64 0 0.25");
    for (int i = 0; i < 16; ++i) {
        s.frames(1);
        values.push_back(s.value());
    }
    for (int i = 0; i < 32; ++i) {
        const float expected = i < 16 ? 200 + 4.0f * (i + 1) : 264 - 4.0f * (i - 15);
        EXPECT_NEAR(values[i], expected, 1e-3) << "frame " << i;
    }
    EXPECT_EQ(s.seen("P.SetText begin"), 1) << "one drag begins, on the first move";
    EXPECT_EQ(s.seen("P.SetText end"), 0);

    s.act("up Canvas/Bar");
    s.frames(1);
    EXPECT_FLOAT_EQ(s.value(), 200);
    EXPECT_EQ(s.seen("P.SetText up"), 1);
    EXPECT_EQ(s.seen("P.SetText end"), 1);
    EXPECT_FALSE(s.ui().pointerHeld(1000)) << "the script's finger is gone";

    // The finger is gone: more moves reach nothing.
    eng::LogCapture log;
    journal().clear();
    s.act("move Canvas/Bar 50 0");
    s.frames(5);
    EXPECT_FLOAT_EQ(s.value(), 200);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(log.contains("move Canvas/Bar: no finger is down there"));
}

struct MoveCase {
    const char* name;
    std::vector<std::pair<int, std::string>> steps; // frame, step
    int frames;
    float value; // where the finger ends on the slider
};

class MoveSums : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveSums, TheFingerEndsWhereItsMovesAddUpTo) {
    Rub s;
    const MoveCase& c = GetParam();
    for (int f = 0; f < c.frames; ++f) {
        for (const auto& [at, step] : c.steps)
            if (at == f) s.act(step);
        s.frames(1);
    }
    EXPECT_NEAR(s.value(), c.value, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoveSums,
    ::testing::Values(
        // One frame: the whole distance at once.
        MoveCase{"AtOnce", {{0, "down Canvas/Bar"}, {1, "move Canvas/Bar 30 7"}}, 3, 230},
        // A second move starting halfway through the first still lands on the sum.
        MoveCase{"Overlapping",
                 {{0, "down Canvas/Bar"}, {1, "move Canvas/Bar 64 0 0.25"}, {9, "move Canvas/Bar 10 0"}},
                 30,
                 274},
        // Lifted halfway through a move (after its ninth step): the slider keeps where the
        // finger was.
        MoveCase{
            "LiftedHalfway", {{0, "down Canvas/Bar"}, {1, "move Canvas/Bar 64 0 0.25"}, {9, "up Canvas/Bar"}}, 30, 236},
        // Down off the centre, then moved.
        MoveCase{"FromAnOffset", {{0, "down Canvas/Bar -100 0"}, {2, "move Canvas/Bar -50 0 0.1"}}, 20, 50},
        // Off the end of the bar the value holds at its end.
        MoveCase{"PastTheEnd", {{0, "down Canvas/Bar"}, {1, "move Canvas/Bar 900 0 0.5"}}, 60, 400}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
