// Transform helpers and the scripted-input parser.
#include <gtest/gtest.h>

#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "support/Probe.h"

using namespace eng;

namespace {

// Checks two independent things: the transform helpers and the parser and player of scripted
// input. Rotations are judged by the vectors they turn, within a tolerance, or by the absolute dot
// product of two quaternions, since q and -q are the same rotation. Input text is parsed into a
// list of steps sorted by time, written back as text and parsed again, and finally played against
// a Runtime's frames.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, AxesAreLeftHandedYUp) {
    // Up (0,1,0) crossed with forward (0,0,1) gives (1,0,0), which is right. With forward along -Z
    // the same product would point left, so this line pins down the handedness.
    expectNear(cross(kUp, kForward), kRight);
    SceneObject o;
    o.setLocalEulerAngles({0, 90, 0});
    // Yaw 90 degrees turns forward to +X and right to -Z.
    expectNear(o.forward(), {1, 0, 0});
    expectNear(o.right(), {0, 0, -1});
    expectNear(o.up(), {0, 1, 0});
}

// A case is not defined when forward is zero or lies along the up hint, because then no single
// rotation fits.
struct LookCase {
    Vec3 forward, up;
    bool defined;
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, PointsForwardOrKeepsTheCurrentRotation) {
    const LookCase& c = GetParam();
    // Turned about all three axes, so a fallback that returned the identity instead of the current
    // rotation would be noticed.
    Quat current = eulerDegrees({10, 20, 30});
    Quat q = lookRotation(c.forward, c.up, current);
    if (!c.defined) {
        EXPECT_NEAR(std::abs(glm::dot(q, current)), 1.0f, 1e-5f);
        // Leaves before the checks below, as normalizing a zero forward gives no usable direction.
        return;
    }
    expectNear(q * kForward, glm::normalize(c.forward));
    Vec3 upNow = q * kUp;
    // The resulting up need not equal the hint. For forward (1,1,0) and hint (0,1,0) it is about
    // (-0.71, 0.71, 0): perpendicular to forward, with a positive dot product with the hint.
    EXPECT_GT(glm::dot(upNow, c.up), 0) << "up stays on the hint's side";
    EXPECT_NEAR(glm::dot(upNow, q * kForward), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LookRotation,
                         ::testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}, true}, LookCase{{1, 0, 0}, {0, 1, 0}, true},
                                           LookCase{{0, 0, -3}, {0, 1, 0}, true}, LookCase{{1, 1, 0}, {0, 1, 0}, true},
                                           LookCase{{0, 1, 0}, {0, 0, -1}, true}, LookCase{{0, 0, 0}, {0, 1, 0}, false},
                                           LookCase{{0, 2, 0}, {0, 1, 0}, false},
                                           LookCase{{0, -1, 0}, {0, 1, 0}, false}));

TEST(MathTest, EulerRoundTripAndWorldPoseUnderParents) {
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 45, 60), Vec3(350, 10, 200), Vec3(0, 270, 0)}) {
        Quat q = eulerDegrees(e);
        Quat back = eulerDegrees(toEulerDegrees(q));
        // The rotations are compared, not the angles, since different angles can describe one
        // rotation: 350 degrees and -10 are the same turn.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[{"name":"P","position":[1,0,0],"rotation":[0,90,0],
                                            "children":[{"name":"C","position":[0,0,2]}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S"));
    SceneObject* c = rt.find("P/C");
    // The parent's yaw of 90 degrees turns the local offset (0,0,2) into (2,0,0), and its position
    // (1,0,0) is added to that.
    expectNear(c->position(), {3, 0, 0});
    c->setPosition({1, 5, 0});
    // setPosition takes a world position: (1,5,0) less the parent's (1,0,0) leaves (0,5,0), and
    // undoing the yaw does not change a vector along Y.
    expectNear(c->localPosition(), {0, 5, 0});
    // Reparenting keeps the world pose.
    c->setParent(nullptr);
    expectNear(c->position(), {1, 5, 0});
    // Forward still points to +X without the parent, so its yaw has been taken over into the
    // child's own rotation.
    expectNear(c->forward(), {1, 0, 0});
    EXPECT_EQ(rt.find("C"), c);
}

// ---- scripted input ----

TEST(InputScriptTest, ParsesEveryVerbInTimeOrder) {
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(parseInputScript("# menu run\n"
                                 "1.5 tap Canvas/Menu/Play\n"
                                 "0.5 tap \"Play \\\"now\\\"\"   # by label\n"
                                 "2 drag Canvas/Stick 10 -4.5\n"
                                 "2 axis Horizontal 2\n"
                                 "3 button Jump down\n"
                                 "3 key 107 up\n"
                                 "\n"
                                 "4 down A\n4 up A\n"
                                 "5 down Canvas/Stick -20 35\n"
                                 "6 move Canvas/Stick 4 -2\n"
                                 "6 move \"Volume\" 120 0 0.5\n",
                                 "run.txt", steps, error))
        << error;
    // Comment and blank lines yield no step. The tap at 0.5 moves ahead of the one at 1.5, while
    // steps with equal times keep their order in the text, such as the drag before the axis at 2.
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].verb, InputStep::Verb::Tap);
    EXPECT_TRUE(steps[0].targetIsLabel);
    EXPECT_EQ(steps[0].target, "Play \"now\"");
    EXPECT_EQ(steps[1].target, "Canvas/Menu/Play");
    EXPECT_FALSE(steps[1].targetIsLabel);
    EXPECT_FLOAT_EQ(steps[2].dy, -4.5f);
    EXPECT_FLOAT_EQ(steps[3].value, 1.0f) << "axis values are clamped to [-1, 1]";
    EXPECT_TRUE(steps[4].down);
    EXPECT_EQ(steps[5].target, "107");
    EXPECT_FALSE(steps[5].down);
    // Line numbers start at 1 and count the comment and the blank line too, and sorting does not
    // change them.
    EXPECT_EQ(steps[6].line, 9);
    EXPECT_EQ(steps[8].verb, InputStep::Verb::Down);
    EXPECT_EQ(steps[8].target, "Canvas/Stick");
    EXPECT_FLOAT_EQ(steps[8].dx, -20.0f);
    EXPECT_FLOAT_EQ(steps[8].dy, 35.0f);
    EXPECT_EQ(steps[9].verb, InputStep::Verb::Move);
    EXPECT_FLOAT_EQ(steps[9].dx, 4.0f);
    EXPECT_FLOAT_EQ(steps[9].dy, -2.0f);
    EXPECT_EQ(steps[9].seconds, 0) << "one frame when no time is given";
    EXPECT_TRUE(steps[10].targetIsLabel);
    EXPECT_EQ(steps[10].seconds, 0.5);
}

TEST(InputScriptTest, EveryStepWrittenOutReadsBackTheSame) {
    // Each line holds one step, so only the first element is compared. The long fractions, the
    // exponent and the escaped quote and backslash are the values most easily lost in writing.
    const char* lines[] = {
        "0.1 tap Canvas/Menu/Play",
        "0.25 tap \"Play \\\"now\\\" \\\\ here\"",
        "1.0166666666666666 down Canvas/Stick",
        "2 down Canvas/Stick -20.5 35.25",
        "2.5 move Canvas/Stick 0.1 -3.3333333",
        "3 move \"Volume\" 120 0 0.75",
        "3 up Canvas/Stick",
        "4 drag Canvas/Bar 100 -1e-05",
        "5 axis Vertical -0.25",
        "6 button Jump down",
        "7 key UpArrow up",
        "8 focus off",
    };
    for (const char* line : lines) {
        std::vector<InputStep> a, b;
        std::string error;
        ASSERT_TRUE(parseInputScript(line, "t", a, error)) << error;
        const std::string written = formatInputStep(a[0]);
        ASSERT_TRUE(parseInputScript(written, "t", b, error)) << written << ": " << error;
        // The numbers are compared exactly, not within a tolerance, so the written form has to
        // carry enough digits to restore the same value.
        EXPECT_EQ(b[0].time, a[0].time) << written;
        EXPECT_EQ(b[0].verb, a[0].verb) << written;
        EXPECT_EQ(b[0].target, a[0].target) << written;
        EXPECT_EQ(b[0].targetIsLabel, a[0].targetIsLabel) << written;
        EXPECT_EQ(b[0].dx, a[0].dx) << written;
        EXPECT_EQ(b[0].dy, a[0].dy) << written;
        EXPECT_EQ(b[0].seconds, a[0].seconds) << written;
        EXPECT_EQ(b[0].value, a[0].value) << written;
        EXPECT_EQ(b[0].down, a[0].down) << written;
    }
}

TEST(InputScriptTest, MalformedLinesNameFileAndLine) {
    // The second text is a fragment the error has to contain. An offset after down is optional but
    // comes as a pair: a lone 1 is answered with the "one target" message, while 1 y is answered
    // with the one about DX and DY.
    const std::pair<const char*, const char*> bad[] = {
        {"x tap A", "expected a time"},
        {"1 wave A", "unknown verb"},
        {"1 tap", "one target"},
        {"1 drag A 1", "DX and DY"},
        {"1 axis Sideways 1", "Horizontal"},
        {"1 button Jump sideways", "down or up"},
        {"1 tap \"open", "unclosed quote"},
        {"-1 tap A", "expected a time"},
        {"1 down A 1", "one target"},
        {"1 down A 1 y", "DX and DY"},
        {"1 move A", "move takes a target, DX, DY"},
        {"1 move A 5", "move takes a target, DX, DY"},
        {"1 move A 5 0 1 2", "move takes a target, DX, DY"},
        {"1 move A x 0", "move DX and DY are numbers"},
        {"1 move A 5 0 -1", "SECONDS is a number, 0 or more"},
        {"1 move A 5 0 soon", "SECONDS is a number, 0 or more"},
        {"1 move \"\" 5 0", "move takes a target"},
    };
    for (const auto& [line, why] : bad) {
        std::vector<InputStep> steps;
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("0 tap Ok\n") + line + "\n", "in.txt", steps, error)) << line;
        EXPECT_NE(error.find("in.txt:2:"), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(InputScriptTest, StepsArriveOnTheFrameTheirTimeIsReached) {
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(parseInputScript("0.1 tap A\n0.1 tap B\n0.5 tap C\n", "t", steps, error));
    Runtime rt;
    auto* input = rt.addService(std::make_unique<ScriptedInput>(steps));
    std::vector<std::pair<int64_t, std::string>> seen;
    input->setSink([&](const InputStep& s) { seen.emplace_back(rt.frameIndex(), s.target); });
    // With the scale at 0, scaled time would never reach 0.1 and no step would arrive.
    Time::setTimeScale(0); // input follows unscaled time
    for (int i = 0; i < 40; ++i) rt.frame(1.0f / 60);
    ASSERT_EQ(seen.size(), 3u);
    // 0.1 s is 6 frames of 1/60 s and 0.5 s is 30, so the 40 frames run past the last step. A and
    // B share a time and arrive in the same frame, in the order written.
    EXPECT_EQ(seen[0], (std::pair<int64_t, std::string>{6, "A"}));
    EXPECT_EQ(seen[1].first, 6);
    EXPECT_EQ(seen[2].first, 30);
    EXPECT_TRUE(input->finished());
}

} // namespace
