// The countdown that loses the activity: its label, one GameOver, scaled time.
#include <gtest/gtest.h>

#include "../flow/GameplayTestScene.h"
#include "game/common/MyTimer.h"

using namespace game;
using gameplay_test::World;

namespace {

// Tests the countdown from its label to the loss it triggers. The label function is checked alone
// with a table; the other tests run a gameplay scene with a timer in it, advance it by seconds and
// look at the label, the lose panel and the recorded events. Running out has to count once, even
// if checkTime is called again later, and time passes at the scaled rate.
TEST(MyTimer, LabelShowsWholeMinutesAndRoundedSeconds) {
    struct Case {
        float left;
        const char* label;
    };
    // Minutes are whole and only the remaining seconds are rounded, with no carry and no padding:
    // 59.7 gives 0 minutes and 60 seconds, so "0:60", and 65.2 gives "1:5". Anything below zero
    // shows as "0:0".
    for (const Case& c : {Case{90, "1:30"}, Case{89.99f, "1:30"}, Case{59.7f, "0:60"}, Case{65.2f, "1:5"},
                          Case{120, "2:0"}, Case{0.6f, "0:1"}, Case{0.4f, "0:0"}, Case{0, "0:0"}, Case{-0.01f, "0:0"},
                          Case{-0.7f, "0:0"}, Case{-75, "0:0"}})
        EXPECT_EQ(countdownLabel(c.left), c.label) << c.left;
}

std::string timerScene(float levelTime) {
    return gameplay_test::scene(R"(,{"name":"Clock","components":[{"type":"Text"},
        {"type":"MyTimer","timerText":"Clock","levelTime":)" +
                                std::to_string(levelTime) + "}]}");
}

struct Clock {
    World w;
    // EXPECT is used because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    explicit Clock(float levelTime) : w(timerScene(levelTime)) { EXPECT_TRUE(w.start()) << w.rt.lastLoadError(); }
    MyTimer& timer() { return *w.at("Clock").getComponent<MyTimer>(); }
    std::string label() { return w.at("Clock").getComponent<eng::Text>()->text; }
};

TEST(MyTimer, RunsOutOnceIntoTheLosePanel) {
    Clock c(90);
    EXPECT_EQ(c.label(), "1:30") << "first frame";
    int failures = 0;
    c.w.seconds(89.5f);
    EXPECT_FALSE(c.w.shown("UI/Lose"));
    const size_t failedBefore = c.w.events().size();
    c.w.seconds(1);
    EXPECT_TRUE(c.w.shown("UI/Lose"));
    EXPECT_EQ(c.label(), "0:0") << "never below zero";
    // Counting the event by name, along with the total below, shows that the failure was reported
    // once and that nothing else was reported with it.
    for (const auto& e : c.w.events()) failures += e == "mode_0:level_0:failed";
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(c.w.events().size(), failedBefore + 1);
    EXPECT_FALSE(c.timer().enabled());
    // The panel is closed by hand, so a second loss would show by opening it again.
    c.w.at("UI/Lose").setActive(false);
    c.timer().checkTime(); // a late call finds the countdown over
    c.w.seconds(2);
    EXPECT_FALSE(c.w.shown("UI/Lose"));
    EXPECT_EQ(c.w.events().size(), failedBefore + 1);
}

// With a way of showing the loss authored, running out fires it once instead of
// opening the lose panel; the panel is left to what it plays.
TEST(MyTimer, RunningOutWithAnAuthoredLossFiresItInsteadOfThePanel) {
    World w(gameplay_test::scene(R"(,{"name":"Clock","components":[{"type":"Text"},
        {"type":"MyTimer","timerText":"Clock","levelTime":5,
         "OnTimeUp":[{"target":"Shown","component":"SceneObject","call":"SetActive","arg":true}]}]},
        {"name":"Shown","active":false})"));
    ASSERT_TRUE(w.start()) << w.rt.lastLoadError();
    int fired = 0;
    // This listener runs beside the authored entry, so one run-out must both show the object and
    // raise the count to 1.
    w.at("Clock").getComponent<MyTimer>()->OnTimeUp.addListener([&] { ++fired; });
    w.seconds(6);
    EXPECT_TRUE(w.shown("Shown"));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(w.shown("UI/Lose"));
    w.at("Clock").getComponent<MyTimer>()->checkTime();
    EXPECT_EQ(fired, 1);
}

TEST(MyTimer, FreezesWhenToldAndCountsScaledTime) {
    Clock c(60);
    c.w.seconds(10);
    const float at = c.timer().textCount;
    // Ten seconds from 60 leave 50; the extra kDt is one step already counted by the time the ten
    // seconds begin.
    EXPECT_NEAR(at, 50 - gameplay_test::kDt, 1e-3);
    c.timer().boolenbabled(false);
    c.w.seconds(5);
    EXPECT_FLOAT_EQ(c.timer().textCount, at);
    c.timer().boolenbabled(true);
    eng::Time::setTimeScale(0);
    c.w.seconds(5);
    EXPECT_FLOAT_EQ(c.timer().textCount, at);
    eng::Time::setTimeScale(0.25f);
    c.w.seconds(8);
    // Eight seconds at a scale of 0.25 take 2 off the clock.
    EXPECT_NEAR(c.timer().textCount, at - 2, 1e-3);
}

TEST(MyTimer, StartsAgainWhenItsObjectIsEnabledAgain) {
    Clock c(30);
    c.w.seconds(10);
    c.w.at("Clock").setActive(false);
    c.w.at("Clock").setActive(true);
    // No frame runs after the object is switched back on, so the value is the full 30 again and
    // not the 20 or so that were left.
    EXPECT_FLOAT_EQ(c.timer().textCount, 30);
    EXPECT_FLOAT_EQ(c.timer().maxValue, 30);
}

// A frame far longer than the time left (a sped-up world) still ends on "0:0".
TEST(MyTimer, ABigLastStepNeverShowsANegativeClock) {
    Clock c(0.3f);
    eng::Time::setTimeScale(4);
    c.w.rt.frame(0.25f); // one scaled second
    EXPECT_TRUE(c.w.shown("UI/Lose"));
    EXPECT_EQ(c.label(), "0:0");
    // The step takes 0.25 * 4 = 1 second from at most 0.3, leaving about -0.7, which would round
    // to -1. The label has to stop at zero while textCount keeps the overshoot.
    EXPECT_LT(c.timer().textCount, -0.5f) << "the step overshot by more than half a second";
}

} // namespace
