// Faults a player met in the shipped game, each played through the runner the way it
// was found: the internet switched off, the store build, the game sent to the
// background and brought back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::runGame;
using nlohmann::json;

const std::filesystem::path kData = std::filesystem::path(TOWNPLAY_SOURCE_DIR) / "tests" / "e2e" / "data" / "faults";

// An environment setting for one run of the game.
struct ScopedEnv {
    const char* name;
    ScopedEnv(const char* n, const std::string& value) : name(n) { ::setenv(n, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name); }
};

int countAds(const json& dump, const std::string& event, const std::string& format) {
    int n = 0;
    for (const auto& e : dump["ads"]) n += e.value("event", "") == event && e.value("format", "") == format;
    return n;
}

// The gameplay scene played from activity `level` with the script `input` (a file in
// `dir`) for `seconds` of game time at 30 frames a second, on a fresh store of its own;
// `more` are further options (stored values, say).
e2e::RunResult playGamePlay(const std::filesystem::path& dir, int level, const std::string& input,
                            const std::string& seconds, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "GamePlay",
                                     "--dt",
                                     "0.033",
                                     "--seconds",
                                     seconds,
                                     "--pref",
                                     "CurrentLevel=" + std::to_string(level),
                                     "--prefs",
                                     (dir / (input + "-" + seconds + ".sqlite")).string(),
                                     "--input",
                                     (dir / input).string()};
    args.insert(args.end(), more.begin(), more.end());
    return runGame(args, dir / (input + "-" + seconds + ".json"));
}

struct ReachCase {
    const char* reach;
    bool online;
};

class Reachability : public ::testing::TestWithParam<ReachCase> {};

// With no internet nothing of the ad networks starts, and the game plays on to the
// main menu; carrier data or a local network start them and the menu's banner shows.
TEST_P(Reachability, TheAdServiceWaitsForTheDevicesInternet) {
    const ReachCase& c = GetParam();
    auto dir = e2e::scratchDir(std::string("reach-") + c.reach);
    ScopedEnv env("TOWNPLAY_REACHABILITY", c.reach);
    auto r = runGame({"--headless", "--seconds", "8", "--log", "--prefs", (dir / "p.sqlite").string()}, dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["scene"], "MainMenu");
    EXPECT_NE(r.output.find(" Waiting for internet connection"), std::string::npos);
    EXPECT_EQ(r.output.find(" Internet connected") != std::string::npos, c.online) << r.output;
    EXPECT_EQ(r.output.find("is initialized") != std::string::npos, c.online);
    EXPECT_EQ(countAds(r.dump, "shown", "banner"), c.online ? 1 : 0) << r.dump["ads"].dump();
}

INSTANTIATE_TEST_SUITE_P(Faults, Reachability,
                         ::testing::Values(ReachCase{"none", false}, ReachCase{"carrier", true},
                                           ReachCase{"lan", true}),
                         [](const auto& info) { return std::string(info.param.reach); });

// The store build for iOS asks the tracking question before analytics starts, and the
// level events still go out after it.
TEST(Faults, TheIosBuildAsksForTrackingBeforeTheFirstEvent) {
    auto dir = e2e::scratchDir("ios");
    ScopedEnv env("TOWNPLAY_STORE_PLATFORM", "ios");
    std::ofstream(dir / "play.input") << "3.6 tap Canvas/Menu/Play\n"; // the main menu's Play
    auto r = runGame({"--headless", "--seconds", "5", "--log", "--prefs", (dir / "p.sqlite").string(), "--input",
                      (dir / "play.input").string()},
                     dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t asked = r.output.find("Analytics: asking the player for tracking authorisation");
    const size_t answered = r.output.find("Analytics: tracking authorized");
    ASSERT_NE(asked, std::string::npos) << r.output;
    ASSERT_NE(answered, std::string::npos);
    EXPECT_LT(asked, answered);
    ASSERT_FALSE(r.dump["analytics"].empty()) << "the level-started event";
    EXPECT_EQ(r.dump["analytics"][0]["id"], "mode_0:level_0:started");
}

// Sent to the background and brought back with a fresh app-open ad loaded: it shows.
TEST(Faults, ComingBackToTheGameShowsTheLoadedAppOpenAd) {
    auto dir = e2e::scratchDir("focus");
    std::ofstream(dir / "focus.input") << "3 focus off\n3.5 focus on\n";
    auto r = runGame({"--headless", "--assets", kData.string(), "--scene", "AppOpen", "--seconds", "5", "--prefs",
                      (dir / "p.sqlite").string(), "--input", (dir / "focus.input").string()},
                     dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(countAds(r.dump, "shown", "appOpen"), 1) << r.dump["ads"].dump();

    std::ofstream(dir / "stay.input") << "# never leaves the foreground\n";
    auto stay = runGame({"--headless", "--assets", kData.string(), "--scene", "AppOpen", "--seconds", "5", "--prefs",
                         (dir / "p2.sqlite").string(), "--input", (dir / "stay.input").string()},
                        dir / "d2.json");
    EXPECT_EQ(countAds(stay.dump, "shown", "appOpen"), 0);
}

// The pause panel's interstitial shows while the panel is up (game time is stopped
// then), and Resume brings no second one.
TEST(Faults, ThePauseAdShowsWhileThePauseIsUp) {
    auto dir = e2e::scratchDir("pause-ad");
    const std::string script = "12 tap Canvas/TaskPanel/Window/Close\n13 tap Canvas/HUD/Pause\n";
    std::ofstream(dir / "pause.input") << script;
    std::ofstream(dir / "resume.input") << script << "14 tap Canvas/PausePanel/Window/Resume\n";
    auto paused = playGamePlay(dir, 0, "pause.input", "13.5");
    ASSERT_EQ(paused.exitCode, 0) << paused.output;
    EXPECT_EQ(paused.dump["timeScale"], 0.0);
    EXPECT_EQ(countAds(paused.dump, "requested", "interstitial"), 1) << paused.dump["ads"].dump();
    EXPECT_EQ(countAds(paused.dump, "shown", "interstitial"), 1);

    auto resumed = playGamePlay(dir, 0, "resume.input", "17");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ(resumed.dump["timeScale"], 1.0);
    EXPECT_EQ(countAds(resumed.dump, "shown", "interstitial"), 1) << resumed.dump["ads"].dump();
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

// At the stables with 299, one short of the horse ride: SELECT opens the reward
// panel, and its WATCH plays a rewarded video. The 150 comes only with a video watched
// to its end (5 s), whether it is then left up or closed; closed early, or with no
// video to show (no internet), nothing is paid and the offer stays open.
TEST(Faults, TheRewardPanelPaysOnlyForAVideoWatchedToItsEnd) {
    struct Case {
        const char* name;
        const char* reach;
        const char* close; // when the ad's close button is tapped, if it is
        bool paid;
    };
    const std::string offer = "1.0 tap Canvas/HUD/Controls/Action\n2.0 tap Canvas/HorsePanel/Window/Select\n"
                              "2.5 tap Canvas/RewardPanel/Window/Watch\n";
    for (const Case& c : {Case{"watched", "lan", nullptr, true}, Case{"watched-closed", "lan", "8.5", true},
                          Case{"closed-early", "lan", "4.0", false}, Case{"not-loaded", "none", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        ScopedEnv env("TOWNPLAY_REACHABILITY", c.reach);
        std::string script = offer;
        if (c.close) script += std::string(c.close) + " tap Ads/AdOverlay/Panel/Card/Close\n";
        auto r = e2e::playScene("StablesTest", std::string("reward-") + c.name, script, 9, {"--pref", "Cash=299"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const int cash = c.paid ? 449 : 299;
        EXPECT_EQ(r.dump["prefs"].value("Cash", -1), cash);
        const json* label = e2e::findComponent(r.dump, "Canvas/HUD/CashBar/Cash", "Text");
        ASSERT_TRUE(label);
        EXPECT_EQ((*label)["text"], std::to_string(cash));
        EXPECT_EQ(active(r.dump, "Canvas/RewardPanel"), !c.paid) << "the offer goes once paid";
        EXPECT_EQ(countAds(r.dump, "shown", "rewarded"), c.reach == std::string("none") ? 0 : 1)
            << r.dump["ads"].dump();
        EXPECT_EQ(active(r.dump, "Ads/AdOverlay/Panel"), c.reach != std::string("none") && !c.close)
            << "the video is on screen until it is closed";
    }
}

// SKIP a moment before activity 0's opening ends and WATCH: the cutscene ends and
// its task panel opens before the video comes up, so the skip offer goes with it:
// only the task panel stays, time held, and no video after it is closed.
TEST(Faults, ASkipOfferEndsWithItsCutscene) {
    auto dir = e2e::scratchDir("skip-late");
    const std::string taps =
        "6.85 tap Canvas/CutsceneHUD/SkipCutscene\n6.9 tap Canvas/CutsceneSkipPanel/Window/Watch\n";
    std::ofstream(dir / "late.input") << taps;
    std::ofstream(dir / "late-close.input") << taps << "9 tap Canvas/TaskPanel/Window/Close\n";
    auto late = playGamePlay(dir, 0, "late.input", "8");
    ASSERT_EQ(late.exitCode, 0) << late.output;
    EXPECT_TRUE(active(late.dump, "Canvas/TaskPanel"));
    EXPECT_FALSE(active(late.dump, "Canvas/CutsceneSkipPanel"));
    EXPECT_EQ(late.dump["timeScale"], 0.0);

    auto closed = playGamePlay(dir, 0, "late-close.input", "12");
    ASSERT_EQ(closed.exitCode, 0) << closed.output;
    EXPECT_FALSE(active(closed.dump, "Canvas/TaskPanel"));
    EXPECT_EQ(closed.dump["timeScale"], 1.0);
    EXPECT_EQ(countAds(closed.dump, "requested", "rewarded"), 0) << closed.dump["ads"].dump();
}

// A fresh install skips activity 0's opening with a watched video that ends after the
// cutscene did: the task panel opens once, and stays closed once closed.
TEST(Faults, AVideoSkipAfterTheCutsceneEndedOpensNoSecondTaskPanel) {
    auto dir = e2e::scratchDir("skip-video");
    const std::string close = "AdsManager/AdOverlay/Panel/Card/Close";
    std::ofstream(dir / "skip.input") << "3.6 tap Canvas/Menu/Play\n6.4 tap " << close
                                      << "\n6.6 tap Canvas/Levels/Level0/Button\n7.0 tap Canvas/Play\n9.5 tap " << close
                                      << "\n11.5 tap Canvas/CutsceneHUD/SkipCutscene\n"
                                         "11.8 tap Canvas/CutsceneSkipPanel/Window/Watch\n17.5 tap "
                                      << close << "\n18.5 tap Canvas/TaskPanel/Window/Close\n";
    auto r = runGame({"--headless", "--dt", "0.033", "--seconds", "21", "--prefs", (dir / "p.sqlite").string(),
                      "--input", (dir / "skip.input").string()},
                     dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(r.dump["scene"], "GamePlay");
    EXPECT_EQ(countAds(r.dump, "closed", "rewarded"), 1) << "the video was watched";
    EXPECT_FALSE(active(r.dump, "Canvas/TaskPanel")) << "the task panel came back";
    EXPECT_EQ(r.dump["timeScale"], 1.0);
}

const json* pref(const json& dump, const std::string& key) {
    return dump["prefs"].contains(key) ? &dump["prefs"][key] : nullptr;
}

// Activity 2 lost on its countdown, then SKIP on the lose panel: the skip panel comes up
// over the lose panel and takes the touches. Its SKIP moves on to activity 3; its
// CANCEL gives the lose panel back with time and sound as they were under it.
TEST(Faults, TheLosePanelsSkipPanelIsOnTopAndUsable) {
    auto dir = e2e::scratchDir("lose-skip");
    const std::string lose = "12 tap Canvas/TaskPanel/Window/Close\n76 tap Canvas/LevelFailPanel/Window/Skip\n";
    std::ofstream(dir / "skip.input") << lose << "77 tap Canvas/SkipPanel/Window/Skip\n";
    std::ofstream(dir / "cancel.input") << lose << "77 tap Canvas/SkipPanel/Window/Close\n";
    const std::vector<std::string> unlocked = {"--pref", "UnlockedLevel=2"};
    auto skipped = playGamePlay(dir, 2, "skip.input", "82", unlocked);
    ASSERT_EQ(skipped.exitCode, 0) << skipped.output;
    ASSERT_NE(pref(skipped.dump, "CurrentLevel"), nullptr);
    EXPECT_EQ(*pref(skipped.dump, "CurrentLevel"), 3);
    EXPECT_TRUE(active(skipped.dump, "Activities/Activity3"));
    EXPECT_FALSE(active(skipped.dump, "Canvas/LevelFailPanel"));

    auto cancelled = playGamePlay(dir, 2, "cancel.input", "82", unlocked);
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.output;
    EXPECT_TRUE(active(cancelled.dump, "Canvas/LevelFailPanel"));
    EXPECT_FALSE(active(cancelled.dump, "Canvas/SkipPanel"));
    EXPECT_EQ(cancelled.dump["timeScale"], 1.0);
    EXPECT_EQ(cancelled.dump["volume"], 0.0) << "the lose panel keeps the sound off";
    EXPECT_EQ(*pref(cancelled.dump, "CurrentLevel"), 2);
}

// Activity 2's countdown runs out: its "Too late!" cutscene plays first, and the lose
// panel opens when it has been shown, not while it plays.
TEST(Faults, TheCountdownsLossIsShownBeforeTheLosePanel) {
    auto dir = e2e::scratchDir("too-late");
    std::ofstream(dir / "wait.input") << "12 tap Canvas/TaskPanel/Window/Close\n";
    auto showing = playGamePlay(dir, 2, "wait.input", "73.5"); // the clock ran out at 72
    ASSERT_EQ(showing.exitCode, 0) << showing.output;
    EXPECT_TRUE(active(showing.dump, "Cutscenes/Level3MissionFailedTimelineNew"));
    EXPECT_FALSE(active(showing.dump, "Canvas/LevelFailPanel"));
    auto shown = playGamePlay(dir, 2, "wait.input", "76");
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_FALSE(active(shown.dump, "Cutscenes/Level3MissionFailedTimelineNew"));
    EXPECT_TRUE(active(shown.dump, "Canvas/LevelFailPanel"));
    int failed = 0;
    for (const auto& e : shown.dump["analytics"]) failed += e.value("id", "") == "mode_0:level_2:failed";
    EXPECT_EQ(failed, 1) << shown.dump["analytics"].dump();
}

// Flown south from the plaza for 30 s, well past the hedge at the world's edge, then
// landed: within 3 s of landing the player stands on the ground inside the hedge
// (the ground ends 120 m out; beyond it a landing fell for ever).
TEST(Faults, AFlightOutOverTheHedgeLandsInsideTheWorld) {
    auto dir = e2e::scratchDir("world-edge");
    std::ofstream(dir / "fly.input") << "7.5 tap Canvas/TaskPanel/Window/Close\n"
                                        "8.0 tap Canvas/HUD/Controls/Fly\n"
                                        "8.2 drag Canvas/HUD/Controls/LookArea 0 300\n"
                                        "8.6 down Canvas/HUD/Controls/Joystick 0 -73\n"
                                        "38.6 up Canvas/HUD/Controls/Joystick\n"
                                        "38.7 tap Canvas/HUD/Controls/Fly\n";
    auto r = playGamePlay(dir, 0, "fly.input", "41.7");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* boy = e2e::findObject(r.dump, "Players/Boy");
    ASSERT_TRUE(boy);
    const json& at = (*boy)["position"];
    EXPECT_GT(at[2].get<double>(), -118) << "inside the hedge";
    EXPECT_LT(at[2].get<double>(), -100) << "the flight went all the way";
    EXPECT_NEAR(at[1].get<double>(), 1.0, 0.25) << "standing on the ground";
    for (const auto& c : (*boy)["components"])
        if (c["type"] == "FlyBehaviour") EXPECT_FALSE(c["fly"].get<bool>()) << "landed";
}

// Activity 1: walked to the tall tower and up to a step from its south face (at z 20.5),
// then the view dragged round until the camera looks back south at the player from
// inside the tower's side: the camera stays out of the building, on the player's side
// of the wall, with its own size (0.3 m) clear of it.
TEST(Faults, WithAWallBehindThePlayerTheCameraStaysOnThePlayersSide) {
    auto dir = e2e::scratchDir("camera-wall");
    const e2e::Place from = e2e::place("Roads/CityRoad"), foot = e2e::place("City/TowerFoot");
    std::ostringstream s;
    s << "12 tap Canvas/TaskPanel/Window/Close\n";
    double t = e2e::holdStick(s, 12.3, foot.x - from.x, foot.z - from.z,
                              std::hypot(foot.x - from.x, foot.z - from.z) / e2e::kWalk);
    t = e2e::holdStick(s, t + 0.1, 0, 1, 0.66);                   // up to 0.8 m from the face
    s << t + 0.2 << " drag Canvas/HUD/Controls/LookArea 667 0\n"; // the view turned right round
    std::ofstream(dir / "wall.input") << s.str();
    auto r = playGamePlay(dir, 1, "wall.input", std::to_string(t + 2.5));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* cam = e2e::findObject(r.dump, "Main Camera");
    const json* boy = e2e::findObject(r.dump, "Players/Boy");
    ASSERT_TRUE(cam && boy);
    const double wallZ = 20.5;
    EXPECT_LT((*boy)["position"][2].get<double>(), wallZ) << s.str();
    EXPECT_NEAR((*cam)["rotation"][1].get<double>(), 180, 10) << "looking back south at the player";
    EXPECT_LT((*cam)["position"][2].get<double>(), wallZ - 0.3) << "the camera went into the tower";
}

// Activity 1 up the rope at the tall tower's back: the figure climbing the rope in the
// cutscene is the kid in play, the girl when she is chosen and the boy when he is.
TEST(Faults, TheRopeClimbShowsTheKidInPlay) {
    auto dir = e2e::scratchDir("rope-climber");
    const std::vector<std::string> way = {"Roads/CityRoad", "City/TowerFoot",        "Roads/CityRoad",
                                          "City/GateEast",  "City/AvenueByTheTower", "City/TowerBack"};
    std::vector<e2e::Op> ops;
    for (size_t i = 1; i < way.size(); ++i) ops.push_back(e2e::go(way[i]));
    std::ostringstream s;
    s << "12 tap Canvas/TaskPanel/Window/Close\n";
    const double t = e2e::writeRoute(s, way.front(), ops, 12.4);
    s << t + 0.3 << " tap Canvas/HUD/Controls/Action\n"; // GO at the rope's foot
    std::ofstream(dir / "rope.input") << s.str();
    const std::string climber = "Activities/Activity1/TowerRope/Climber";
    for (const char* kid : {"Boy", "Girl"}) {
        SCOPED_TRACE(kid);
        const bool girl = kid == std::string("Girl");
        auto r = playGamePlay(dir, 1, "rope.input", std::to_string(t + 2.3),
                              {"--pref", std::string("CurrentCharacter=") + (girl ? "1" : "0"), "--seed", "3"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(active(r.dump, climber)) << "halfway up the rope" << s.str();
        EXPECT_EQ(active(r.dump, climber + "/Girl"), girl);
        EXPECT_EQ(active(r.dump, climber + "/Boy"), !girl);
    }
}

// Activity 9: up the slide tower and off its edge. The loss's cutscene shows the kid in
// play (the girl or the boy, as chosen) falling from the platform in free fall and
// lying on the ground under the edge a moment later.
TEST(Faults, FallingOffTheSlideTowerShowsTheKidInPlayFalling) {
    auto dir = e2e::scratchDir("tower-faller");
    std::ostringstream s;
    s << "12 tap Canvas/TaskPanel/Window/Close\n";
    const double t = e2e::writeRoute(s, "Roads/BoulevardWest",
                                     {e2e::go("WaterPark/Entrance"), e2e::go("WaterPark/BelowTheStairs"),
                                      e2e::go("WaterPark/StairsTop", 3), e2e::go("WaterPark/OnTheTower"),
                                      e2e::go("WaterPark/OverTheEdge")},
                                     12.4); // off the edge at the end
    std::ofstream(dir / "fall.input") << s.str();
    const std::string faller = "Cutscenes/Level10LevelFailedTimelineNew/Faller/";
    const auto state = [](const json& dump, const std::string& path) {
        const json* a = e2e::findComponent(dump, path, "Animator");
        return a && !(*a)["layers"].empty() ? (*a)["layers"][0]["state"].get<std::string>() : std::string("<none>");
    };
    const auto height = [](const json& dump, const std::string& path) {
        const json* o = e2e::findObject(dump, path);
        return o ? (*o)["position"][1].get<double>() : -1e9;
    };
    for (const char* kid : {"Boy", "Girl"}) {
        SCOPED_TRACE(kid);
        const bool girl = kid == std::string("Girl");
        const std::string model = faller + kid + "/Model";
        const std::vector<std::string> chosen = {"--pref", std::string("CurrentCharacter=") + (girl ? "1" : "0"),
                                                 "--pref", "UnlockedLevel=9"};
        auto falling = playGamePlay(dir, 9, "fall.input", std::to_string(t + 0.9), chosen);
        ASSERT_EQ(falling.exitCode, 0) << falling.output;
        EXPECT_TRUE(active(falling.dump, faller + kid)) << s.str();
        EXPECT_FALSE(active(falling.dump, faller + (girl ? "Boy" : "Girl")));
        EXPECT_EQ(state(falling.dump, model), "FreeFall");
        EXPECT_GT(height(falling.dump, model), 1.0) << "in the air";
        EXPECT_LT(height(falling.dump, model), 7.5) << "off the platform";
        auto fallen = playGamePlay(dir, 9, "fall.input", std::to_string(t + 2.9), chosen);
        ASSERT_EQ(fallen.exitCode, 0) << fallen.output;
        EXPECT_TRUE(active(fallen.dump, faller + kid)) << "the cutscene still on";
        EXPECT_NE(state(fallen.dump, model), "FreeFall") << "landed";
        EXPECT_NEAR(height(fallen.dump, model), 0.1, 0.15) << "on the ground under the edge";
    }
}

// Activity 1: in through the glass lift's door on the tall tower's west face. The lift's
// camera comes on by the glass and eases back, once, to its view of the car from the
// street, a little above: part of the way there a moment after the kid steps in, at
// it within three seconds.
TEST(Faults, TheLiftsCameraEasesBackToItsView) {
    auto dir = e2e::scratchDir("lift-camera");
    std::ostringstream s;
    s << "12 tap Canvas/TaskPanel/Window/Close\n";
    const double t = e2e::writeRoute(
        s, "Roads/CityRoad", {e2e::go("City/GateEast"), e2e::go("City/LiftFront"), e2e::go("City/InTheLift")}, 12.4);
    std::ofstream(dir / "lift.input") << s.str();
    const std::string camera = "Games/Lift/Car/Camera";
    const auto at = [&](const json& dump) {
        const json* o = e2e::findObject(dump, camera);
        return o ? (*o)["position"].get<std::vector<double>>() : std::vector<double>{1e9, 1e9, 1e9};
    };
    const e2e::Place car = e2e::place("City/InTheLift");
    const double viewX = car.x - 5.5, viewY = 2.6; // the view, from the car's middle on the street
    auto easing = playGamePlay(dir, 1, "lift.input", std::to_string(t + 0.3));
    ASSERT_EQ(easing.exitCode, 0) << easing.output;
    EXPECT_TRUE(active(easing.dump, camera)) << s.str();
    EXPECT_GT(at(easing.dump)[0], viewX + 0.3) << "on its way, not there at once";
    EXPECT_LT(at(easing.dump)[0], car.x - 2.6) << "on its way from the glass";
    auto there = playGamePlay(dir, 1, "lift.input", std::to_string(t + 3));
    ASSERT_EQ(there.exitCode, 0) << there.output;
    const std::vector<double> p = at(there.dump);
    EXPECT_NEAR(p[0], viewX, 0.05);
    EXPECT_NEAR(p[1], viewY, 0.05);
    EXPECT_NEAR(p[2], car.z, 0.05);
}

// The HUD's zoom: "+" brings the view in to 45 degrees, "-" takes it back out to 60.
TEST(Faults, TheHudsZoomButtonsBringTheViewInAndOut) {
    auto dir = e2e::scratchDir("zoom");
    std::ofstream(dir / "zoom.input") << "7.5 tap Canvas/TaskPanel/Window/Close\n"
                                         "8 tap Canvas/HUD/Controls/Zoom/ZoomIn\n"
                                         "10 tap Canvas/HUD/Controls/Zoom/ZoomOut\n";
    const auto fov = [](const json& dump) {
        const json* cam = e2e::findObject(dump, "Main Camera");
        if (cam)
            for (const auto& c : (*cam)["components"])
                if (c["type"] == "Camera") return c["fieldOfView"].get<double>();
        return -1.0;
    };
    auto in = playGamePlay(dir, 0, "zoom.input", "9.5");
    ASSERT_EQ(in.exitCode, 0) << in.output;
    EXPECT_NEAR(fov(in.dump), 45, 1.05) << "zoomed in (to within a frame's step)";
    auto out = playGamePlay(dir, 0, "zoom.input", "11.5");
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_NEAR(fov(out.dump), 60, 1.05) << "zoomed back out";
}

} // namespace
