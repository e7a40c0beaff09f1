// Cutscenes: the list and its clamp, play and cutscene modes, skipping behind a
// rewarded video, the controller's delayed and override plays, and the start and end
// hooks of a cutscene's objects.
#include <gtest/gtest.h>

#include "../flow/GameplayTestScene.h"
#include "engine/core/Log.h"
#include "game/missions/TimelineController.h"
#include "game/missions/TimelineManager.h"
#include "game/services/ads/HouseAdScreen.h"

using namespace game;
using gameplay_test::World;

namespace {

// Cutscene "C<i>" lasts 10 + i seconds, so its length tells which one plays.
std::string cutsceneJson(double duration) {
    // The single activation span covers the whole length, so Props/Prop is shown for as long as
    // the cutscene plays. That gives the tests a visible sign of it besides the player's own
    // state.
    return R"({"duration":)" + std::to_string(duration) +
           R"(,"tracks":[{"type":"activation","target":"Props/Prop","spans":[{"start":0,"end":)" +
           std::to_string(duration) + "}]}]}";
}

// list(3) gives "C0","C1","C2" with the quotes, ready to go between the brackets of a JSON array.
// list(0) gives an empty string and so an empty list of cutscenes.
std::string list(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? "," : "") + "\"C" + std::to_string(i) + "\"";
    return out;
}

// Starts with a comma because it is appended after the scene's other roots. Trigger carries both a
// listed cutscene and an override, so a test can tell by the length which one played: 15 s or 30
// s. Bare has an override but no skip button. Signals starts inactive, so switching it on is a
// real start.
const std::string kProps = R"(,{"name":"Props","children":[{"name":"Prop","active":false}]},
  {"name":"Own","components":[{"type":"CutscenePlayer"}]},
  {"name":"OwnSkip","components":[{"type":"Image"},{"type":"Button"}]},
  {"name":"Trigger","components":[{"type":"TimelineController","Cutscene":"Level3EndingTimelineNew",
     "OverideThisTimeline":"Long","SkipButton":"OwnSkip"}]},
  {"name":"Bare","components":[{"type":"TimelineController","OverideThisTimeline":"Short"}]},
  {"name":"Signals","active":false,"components":[{"type":"TimelineEvents",
     "OnTimelineStart":[{"target":"Flags/Started","component":"SceneObject","call":"SetActive","arg":true}],
     "OnTimelineEnd":[{"target":"Flags/Ended","component":"SceneObject","call":"SetActive","arg":true}]}]},
  {"name":"Flags","children":[{"name":"Started","active":false},{"name":"Ended","active":false}]})";

// A gameplay world with `entries` cutscenes in its list. The scene text is built first, then the
// cutscene sources are registered, and the world starts last, so the sources are in place before
// anything can play.
struct Cutscenes {
    World w;
    explicit Cutscenes(int entries = 21)
        : w(gameplay_test::scene(kProps, R"(,"Custscens":[)" + list(entries) + R"(],"AllCutscenesAssets":"Props")")) {
        // Registers all 21 sources even when the list is shorter. With 15 entries C20 still
        // exists, so a 24 s cutscene (C14) shows that the list was clamped and not that a source
        // was absent.
        for (int i = 0; i < 21; ++i)
            eng::AnimAssets::get()->addCutsceneSource("C" + std::to_string(i), cutsceneJson(10 + i));
        eng::AnimAssets::get()->addCutsceneSource("Short", cutsceneJson(0.05));
        eng::AnimAssets::get()->addCutsceneSource("Long", cutsceneJson(30));
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed start is
        // reported here and the test body still runs.
        EXPECT_TRUE(w.start()) << w.rt.lastLoadError();
    }
    TimelineManager& tm() { return *TimelineManager::Instance; }
    // The player shared by the listed cutscenes, as opposed to own(), which the controllers are
    // handed for their overrides.
    eng::CutscenePlayer& director() { return *tm().playableDirector; }
    eng::CutscenePlayer& own() { return *w.at("Own").getComponent<eng::CutscenePlayer>(); }
    TimelineController& trigger() { return *w.at("Trigger").getComponent<TimelineController>(); }
    TimelineController& bare() { return *w.at("Bare").getComponent<TimelineController>(); }
};

TEST(Timeline, TheEnumerationNamesTwentyOneCutscenesInOrder) {
    // Stops here on a wrong count, because the lines below index the vector by enumerator.
    ASSERT_EQ(cutsceneNames().size(), static_cast<size_t>(kCutsceneCount));
    EXPECT_EQ(cutsceneNames()[static_cast<int>(Cutscene::Level3MissionFailedTimelineNew)],
              "Level3MissionFailedTimelineNew");
    EXPECT_EQ(cutsceneNames()[static_cast<int>(Cutscene::Level5StartingTimelineNEw)], "Level5StartingTimelineNEw");
    EXPECT_EQ(static_cast<int>(Cutscene::Level10LevelFailedTimelineNew), 20);
}

// A value past the end falls back to the last entry: with 15 entries both 20 and 99 play C14,
// which lasts 10 + 14 = 24 s. A negative value or an empty list plays nothing and leaves the
// duration at 0.
TEST(Timeline, ValuesPlayTheirEntryAndValuesBeyondTheListPlayTheLast) {
    struct Case {
        int entries, value;
        double duration; // 0: nothing plays
    };
    for (const Case& c : {Case{21, 0, 10}, Case{21, 6, 16}, Case{21, 20, 30}, Case{15, 20, 24}, Case{15, 14, 24},
                          Case{15, 99, 24}, Case{15, -1, 0}, Case{0, 3, 0}}) {
        // A fresh scene per case, so a cutscene left playing by the case before cannot pass for
        // this one.
        Cutscenes s(c.entries);
        s.tm().PlayFromTimelines(c.value);
        EXPECT_EQ(s.director().isPlaying(), c.duration > 0) << c.entries << " " << c.value;
        EXPECT_DOUBLE_EQ(s.director().duration(), c.duration) << c.entries << " " << c.value;
    }
    // The overload that takes the enumeration clamps in the same way. The prop switched on by the
    // track is then put away by SetAllTimeLineAssets, without the test stopping the player first.
    Cutscenes s(15);
    s.tm().PlayFromTimelines(Cutscene::Level10LevelFailedTimelineNew);
    EXPECT_DOUBLE_EQ(s.director().duration(), 24);
    EXPECT_TRUE(s.w.shown("Props/Prop"));
    s.tm().SetAllTimeLineAssets();
    EXPECT_FALSE(s.w.shown("Props/Prop"));
}

TEST(Timeline, CutsceneModeAndBackRestoreThePlayScene) {
    Cutscenes s;
    // Order of the flags: player, cutscene camera, controls, traffic, crowd. Cutscene mode flips
    // all five.
    auto state = [&] {
        return std::vector<bool>{s.w.shown("Players/Boy"), s.w.shown("CutsceneCamera"), s.w.shown("UI/Controls"),
                                 s.w.shown("World/Traffic"), s.w.shown("World/Crowd")};
    };
    auto* controls = s.w.at("UI/Controls").getComponent<eng::CanvasGroup>();
    auto* other = s.w.at("UI/Other").getComponent<eng::CanvasGroup>();
    const auto play = state();
    // Pins the starting state by value, so that the comparison with `play` further down cannot
    // pass on a scene that was wrong from the start.
    EXPECT_EQ(play, (std::vector<bool>{true, false, true, true, false}));
    s.tm().isTimeLine(true);
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    EXPECT_FLOAT_EQ(other->alpha, 0);
    EXPECT_TRUE(controls->blocksRaycasts) << "touch blocking is left alone";
    s.tm().isTimeLine(false);
    EXPECT_EQ(state(), play);
    EXPECT_FLOAT_EQ(controls->alpha, 1);
    EXPECT_FLOAT_EQ(other->alpha, 1);
}

// The position is the duration less the margin, held at 0 or above: 12 - 0.1 = 11.9, while 0.05 -
// 0.1 would be negative and becomes 0.
TEST(Timeline, SkipsLandJustBeforeTheEndAndNeverBeforeTheStart) {
    EXPECT_DOUBLE_EQ(skipPosition(12, 0.1), 11.9);
    EXPECT_DOUBLE_EQ(skipPosition(0.05, 0.1), 0);
    EXPECT_DOUBLE_EQ(skipPosition(0.05, 0.2), 0);
    EXPECT_DOUBLE_EQ(skipPosition(0, 0.2), 0);

    Cutscenes s;
    s.tm().PlayFromTimelines(Cutscene::Level1EndingTimeLineNew); // 11 s
    s.tm().SkipCutscene();
    EXPECT_NEAR(s.director().time(), 10.9, 1e-9);
    // Six frames fall short of the remaining 0.1 s and the seventh passes it, as frames of 1/64 s
    // do: 0.094 s, then 0.109 s.
    s.w.frames(6); // the last 0.1 s still plays
    EXPECT_TRUE(s.director().isPlaying());
    s.w.frames(1);
    EXPECT_FALSE(s.director().isPlaying());

    // The controller skips to 0.2 s before the end, which for 0.05 s is clamped to the start. The
    // cutscene keeps playing from there instead of being stopped.
    s.bare().PlayThisTimeline(&s.own()); // 0.05 s: shorter than the skip
    s.bare().SkipCutscene();
    EXPECT_TRUE(s.own().isPlaying());
    EXPECT_DOUBLE_EQ(s.own().time(), 0);
}

struct AdSkipCase {
    const char* name;
    bool watched;
};

class SkipBehindAd : public ::testing::TestWithParam<AdSkipCase> {};

// CutsceneOpen shows the panel and stops time, CutsceneEnd lets time run again and brings up the
// rewarded video. What happens to the playhead then depends on whether the reward was earned
// before the video closed.
TEST_P(SkipBehindAd, OnlyAWatchedVideoSkipsTheCutscene) {
    Cutscenes s;
    s.w.seconds(0.5f);                                             // the ad service is up
    s.tm().PlayFromTimelines(Cutscene::Level2StartingTimeLineNew); // 12 s
    s.w.seconds(1);
    s.w.gm().CutsceneOpen();
    EXPECT_TRUE(s.w.shown("UI/CutsceneSkip"));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    const double held = s.director().time();
    s.w.seconds(3);
    EXPECT_DOUBLE_EQ(s.director().time(), held) << "the cutscene stands still behind the panel";
    s.w.gm().CutsceneEnd();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    s.w.seconds(0.3f);
    ASSERT_EQ(s.w.showing(), "Admob rewarded");
    // The wait is bounded at 384 frames, so a reward that does not arrive fails the checks below
    // instead of hanging the test.
    if (GetParam().watched) {
        // The reward skips the cutscene and hides the panel in one go.
        for (int i = 0; i < 64 * 6 && s.w.shown("UI/CutsceneSkip"); ++i) {
            const auto& ad = s.w.net->screen().showing();
            if (ad && ad->rewardEarned) s.w.net->screen().close(); // the player closes it once it has paid
            s.w.frames(1);
        }
        EXPECT_FALSE(s.w.shown("UI/CutsceneSkip"));
        EXPECT_TRUE(s.director().isPlaying());
        // The skip lands on 12 - 0.1 = 11.9. The loop notices the hidden panel after a frame has
        // run, so the playhead may be up to one frame further on.
        EXPECT_GE(s.director().time(), 11.9 - 1e-9);
        EXPECT_LE(s.director().time(), 11.9 + gameplay_test::kDt + 1e-6);
    } else {
        ASSERT_TRUE(s.w.net->screen().close());
        s.w.frames(2);
        EXPECT_TRUE(s.director().isPlaying());
        // About 1.3 s have played by now; a skip would have put the playhead at 11.9.
        EXPECT_LT(s.director().time(), 3);
        EXPECT_TRUE(s.w.shown("UI/CutsceneSkip")) << "until ClosePanelCutscene";
        s.w.gm().ClosePanelCutscene();
        EXPECT_FALSE(s.w.shown("UI/CutsceneSkip"));
    }
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SkipBehindAd,
                         ::testing::Values(AdSkipCase{"Watched", true}, AdSkipCase{"Skipped", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timeline, ControllerPlaysItsCutsceneNowOrAfterADelayInGameTime) {
    Cutscenes s;
    s.trigger().Play();
    EXPECT_DOUBLE_EQ(s.director().duration(), 15); // Level3EndingTimelineNew is entry 5
    // Stopped so that a playing director below can come from the delayed call alone.
    s.director().stop();

    s.trigger().Play(2);
    eng::Time::setTimeScale(0);
    // Five seconds of frames is well past the 2 s delay, so a delay counted in real time would
    // have run out here. Afterwards the full 2 s are still due: 127 frames are not enough and the
    // 128th starts the cutscene.
    s.w.seconds(5);
    EXPECT_FALSE(s.director().isPlaying()) << "not while time stands still";
    eng::Time::setTimeScale(1);
    s.w.frames(127);
    EXPECT_FALSE(s.director().isPlaying());
    s.w.frames(1);
    EXPECT_TRUE(s.director().isPlaying());
    EXPECT_DOUBLE_EQ(s.director().duration(), 15);
}

TEST(Timeline, OverridePlaysOnItsOwnPlayerWithItsOwnSkipButton) {
    Cutscenes s;
    auto* skip = s.w.at("OwnSkip").getComponent<eng::Button>();
    int stale = 0;
    // Stands for a handler left on the button by earlier code; `stale` must stay at 0 once the
    // controller has armed the button.
    skip->onClick.addListener([&] { ++stale; });
    {
        eng::LogCapture log;
        s.bare().PlayThisTimeline(&s.own());
        EXPECT_TRUE(s.own().isPlaying()) << "plays without a skip button";
        EXPECT_NEAR(s.own().duration(), 0.05, 1e-6);
        // The text is matched as the controller logs it, spelling included.
        EXPECT_EQ(log.count("NoSkipButtton"), 1);
    }
    // Arming the button replaces whatever code handlers it had.
    s.trigger().PlayThisTimeline(&s.own());
    // 30 s is the override "Long", not the controller's listed cutscene of 15 s, and it replaces
    // the short one on the same player.
    EXPECT_DOUBLE_EQ(s.own().duration(), 30);
    EXPECT_EQ(skip->onClick.listenerCount(), 1u);
    s.w.seconds(1);
    skip->onClick();
    EXPECT_EQ(stale, 0);
    // The controller's margin is 0.2 s, twice the manager's: 30 - 0.2 = 29.8.
    EXPECT_NEAR(s.own().time(), 29.8, 1e-9);
    EXPECT_FALSE(s.director().isPlaying()) << "the shared player is not touched";
}

// No frames run between the switches and the checks, so both hooks have to fire within setActive
// itself.
TEST(Timeline, CutsceneObjectsSignalTheirStartAndEnd) {
    Cutscenes s;
    s.w.at("Signals").setActive(true);
    EXPECT_TRUE(s.w.shown("Flags/Started"));
    EXPECT_FALSE(s.w.shown("Flags/Ended"));
    s.w.at("Signals").setActive(false);
    EXPECT_TRUE(s.w.shown("Flags/Ended"));
}

} // namespace
