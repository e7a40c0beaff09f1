// Each of the ten activities played from the level selection the way a player plays
// it: the level button and Play, the task panel closed, then the stick steered from
// place to place, GO pressed where the mission asks for it, and (on the tower) the
// Fly button and a look drag. The runs check the win panel, the 1000 paid and the
// next activity unlocked; the two lose paths (the fair's countdown, the fall from the
// slide tower) check the lose panel and that nothing was stored. One run starts from
// the splash of a fresh install, plays activity 0 and goes back to the main menu.
//
// The scripts only touch the screen. The stick is put down off its centre in the
// direction of the next place (the camera looks along +Z, so up on the stick walks +Z)
// and held for as long as walking there takes at 5 m/s; the world stands still while
// the task panel is up, so every run is timed from the tap that closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

constexpr const char* kDt = "0.033";
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kFly = "Canvas/HUD/Controls/Fly";
const std::string kLook = "Canvas/HUD/Controls/LookArea";
const std::string kCloseTask = "Canvas/TaskPanel/Window/Close";
constexpr double kCloseTaskAt = 12; // the task panel is up by then (cutscene and all)

// One thing the player does: walk to (x, z) (at `speed` when the way is slower, as on
// stairs), tap a control, wait, or any other script line.
struct Op {
    enum Kind { Go, Tap, Wait, Line } kind;
    double x = 0, z = 0, speed = e2e::kWalk;
    std::string text;
};
Op go(double x, double z, double speed = e2e::kWalk) { return {Op::Go, x, z, speed, {}}; }
Op tap(const std::string& what) { return {Op::Tap, 0, 0, 0, what}; }
Op wait(double s) { return {Op::Wait, s, 0, 0, {}}; }
Op line(const std::string& l) { return {Op::Line, 0, 0, 0, l}; }

struct Play {
    const char* name;
    int activity;
    double startX, startZ; // where the activity puts the player
    std::vector<Op> ops;
    double settle; // seconds to let run after the last step (ending cutscene, panel)
};
void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

// Turns the player's moves into script lines from `t0` on; returns the time it ends.
double writeMoves(std::ostringstream& s, const Play& p, double t0) {
    double t = t0, x = p.startX, z = p.startZ;
    for (const Op& op : p.ops) {
        switch (op.kind) {
        case Op::Go: {
            const double dx = op.x - x, dz = op.z - z;
            t = e2e::holdStick(s, t, dx, dz, std::hypot(dx, dz) / op.speed);
            x = op.x;
            z = op.z;
            break;
        }
        case Op::Tap:
            s << t << " tap " << op.text << "\n";
            t += 0.3;
            break;
        case Op::Wait: t += op.x; break;
        case Op::Line: s << t << " " << op.text << "\n"; break;
        }
    }
    return t;
}

// The ten wins. Routes keep to streets and paths, round the fountain, benches and lamps.
const std::vector<Play>& wins() {
    static const std::vector<Play> plays = {
        {"Activity0_Fountain_City",
         0,
         0,
         -14,
         {go(0, -10.3), go(6, -10), go(5, 2), go(3, 12), go(1, 16.5), go(1, 45), tap(kGo)},
         8},
        {"Activity1_FlyToTheRoof",
         1,
         0,
         12,
         {go(10.5, 16.5), tap(kFly), line("drag " + kLook + " 0 300"), wait(0.5), go(10.5, 27, 4), tap(kFly), wait(2),
          tap(kGo)},
         8},
        // The same roof climbed: the stick held up into the tower's south face at 20.5,
        // 16 m up at 2.5 m/s, onto the roof and on to its middle (10.5 m in about 8.8 s).
        {"Activity1_ClimbToTheRoof", 1, 0, 12, {go(10.5, 16.5), go(10.5, 27, 1.2), tap(kGo)}, 8},
        {"Activity2_DartsBeforeClosing", 2, 20, -5, {go(49.5, -5), go(60, -1), go(72, 0.8), tap(kGo)}, 8},
        {"Activity3_TicketAndGallery",
         3,
         30,
         -5,
         {go(49.5, -5), go(60, -8), go(87, -8), tap(kGo), go(89, 0.8), tap(kGo)},
         8},
        {"Activity4_GardenDoorWorkoutHomework",
         4,
         0,
         -58,
         {go(0, -72), go(-38, -72), go(-62, -67), go(-64, -66), tap(kGo), go(-71.5, -72), tap(kGo), wait(1),
          go(-76.2, -72), go(-79, -75.3), go(-85, -75.3), go(-88.5, -69), tap(kGo)},
         8},
        {"Activity5_HorseToTheTrack",
         5,
         0,
         -58,
         {go(0, -72), go(18.5, -72), go(40, -66), go(43, -64.5), tap(kGo), go(44, -71.7), go(49.5, -71.7), go(48, -82),
          go(56, -92.3), go(76.5, -92.3), tap(kGo)},
         8},
        {"Activity6_FeedTheAnimals",
         6,
         -25,
         -5,
         {go(-50.5, -5), go(-60, -5), go(-62.5, 0.5), tap(kGo), go(-71, 5.5), tap(kGo)},
         8},
        {"Activity7_RollerCoaster", 7, 82, 16, {go(82, 31), go(74, 38), go(70.5, 45.8), go(80, 45.8), tap(kGo)}, 10},
        {"Activity8_PuppyToTheVet",
         8,
         -25,
         -5,
         {go(-50.5, -5), go(-60, -5), go(-71, 4.5), tap(kGo), go(-68, -4), go(-68, -10.5), tap(kGo)},
         8},
        {"Activity9_BigSlide",
         9,
         -80,
         16,
         {go(-80, 31), go(-101.4, 52), go(-101.4, 74.5, 3), go(-99.5, 75.5), tap(kGo)},
         10},
    };
    return plays;
}

// The first of the wins of `activity`.
const Play& winOf(int activity) {
    for (const Play& p : wins())
        if (p.activity == activity) return p;
    return wins().front();
}

struct Outcome {
    e2e::RunResult r;
    std::string why;
};

// From the level selection with `prefs`: choose the activity, Play, close the task
// panel, then the moves.
Outcome playFromLevelSelection(const std::string& name, const Play& p, const std::vector<std::string>& prefs,
                               double extraSeconds = 0) {
    auto dir = e2e::scratchDir("activity-" + name);
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level" << p.activity << "/Button\n";
    s << "0.8 tap Canvas/Play\n";
    s << kCloseTaskAt << " tap " << kCloseTask << "\n";
    const double end = writeMoves(s, p, kCloseTaskAt + 0.3) + p.settle + extraSeconds;
    std::ofstream(dir / "play.input") << s.str();
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "LevelSelection",
                                     "--dt",
                                     kDt,
                                     "--seconds",
                                     std::to_string(end),
                                     "--seed",
                                     "3",
                                     "--prefs",
                                     (dir / "p.sqlite").string(),
                                     "--input",
                                     (dir / "play.input").string()};
    for (const std::string& kv : prefs) {
        args.push_back("--pref");
        args.push_back(kv);
    }
    Outcome o;
    o.r = e2e::runGame(args, dir / "dump.json");
    o.why = s.str() + o.r.output.substr(o.r.output.size() > 4000 ? o.r.output.size() - 4000 : 0);
    return o;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

int pref(const json& dump, const std::string& key, int fallback) {
    return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : fallback;
}

std::vector<std::string> prefsFor(int activity, int character) {
    return {"UnlockedLevel=" + std::to_string(activity), "CurrentCharacter=" + std::to_string(character),
            "Removeads=1"};
}

class ActivityWins : public ::testing::TestWithParam<Play> {};

TEST_P(ActivityWins, PlayedByTouchItIsWonPaidAndTheNextUnlocked) {
    const Play& p = GetParam();
    // The girl plays the odd activities, the boy the even ones.
    const int character = p.activity % 2;
    Outcome o = playFromLevelSelection(p.name, p, prefsFor(p.activity, character));
    ASSERT_EQ(o.r.exitCode, 0) << o.why;
    const json& d = o.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << o.why;
    EXPECT_TRUE(active(d, "Canvas/LevelCompletePanel")) << o.why;
    EXPECT_FALSE(active(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(pref(d, "Cash", -1), 1500) << "a fresh balance of 500 plus the 1000 of the win";
    EXPECT_EQ(pref(d, "CurrentLevel", -1), p.activity);
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), p.activity < 9 ? p.activity + 1 : 9);
    EXPECT_TRUE(active(d, character == 0 ? "Players/Boy" : "Players/Girl"));
}

INSTANTIATE_TEST_SUITE_P(Ten, ActivityWins, ::testing::ValuesIn(wins()),
                         [](const auto& info) { return std::string(info.param.name); });

// Next on the win panel of activity 4 goes on to activity 5, which opens with its task.
TEST(ActivityFlow, NextOnTheWinPanelOpensTheNextActivity) {
    Play p = winOf(4);
    p.ops.push_back(wait(8));
    p.ops.push_back(tap("Canvas/LevelCompletePanel/Window/Next"));
    p.settle = 12;
    Outcome o = playFromLevelSelection("next", p, prefsFor(4, 0));
    ASSERT_EQ(o.r.exitCode, 0) << o.why;
    const json& d = o.r.dump;
    EXPECT_EQ(pref(d, "CurrentLevel", -1), 5);
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 5);
    EXPECT_TRUE(active(d, "Activities/Activity5")) << o.why;
    EXPECT_FALSE(active(d, "Activities/Activity4"));
    EXPECT_TRUE(active(d, "Canvas/TaskPanel"));
}

// The two ways to lose: the fair's one-minute countdown runs out with the player
// standing still; on the slide tower the player walks off the open edge.
struct Loss {
    const char* name;
    Play play;
    const char* line; // what the dialogue box says
};
void PrintTo(const Loss& l, std::ostream* os) { *os << l.name; }

const Loss kLosses[] = {
    {"CountdownRunsOut", {"lose-countdown", 2, 20, -5, {go(30, -5), wait(61)}, 2}, nullptr},
    {"FallFromTheSlideTower",
     {"lose-fall", 9, -80, 16, {go(-80, 31), go(-101.4, 52), go(-101.4, 74.5, 3), go(-99.5, 75.5), go(-96, 77.5)}, 8},
     "Ouch! You fell off the slide tower."},
};

class ActivityLosses : public ::testing::TestWithParam<Loss> {};

TEST_P(ActivityLosses, TheLosePanelShowsAndNothingIsStored) {
    const Loss& l = GetParam();
    Outcome o = playFromLevelSelection(l.play.name, l.play, prefsFor(l.play.activity, 0));
    ASSERT_EQ(o.r.exitCode, 0) << o.why;
    const json& d = o.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << o.why;
    EXPECT_TRUE(active(d, "Canvas/LevelFailPanel")) << o.why;
    EXPECT_FALSE(active(d, "Canvas/LevelCompletePanel"));
    EXPECT_EQ(pref(d, "Cash", -1), -1) << "no cash paid or stored";
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), l.play.activity);
    if (l.line) {
        const json* text = e2e::findObject(d, "Canvas/DialogueBox/Text");
        ASSERT_TRUE(text);
        bool said = false;
        for (const json& c : (*text)["components"])
            if (c["type"] == "Text") said = c["text"] == l.line;
        EXPECT_TRUE(said) << text->dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Two, ActivityLosses, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh install: the splash, the main menu's Play (its interstitial closed), the first
// level and Play (that interstitial closed in the game), activity 0 won, the win panel's
// interstitial closed, and Menu back to the main menu.
TEST(ActivityFlow, FreshInstallFromTheSplashThroughActivityZeroBackToTheMenu) {
    auto dir = e2e::scratchDir("activity-fresh");
    const std::string adClose = "AdsManager/AdOverlay/Panel/Card/Close";
    std::ostringstream s;
    s << "3.6 tap Canvas/Play\n6.4 tap " << adClose << "\n6.6 tap Canvas/Levels/Level0/Button\n7.0 tap Canvas/Play\n";
    s << "9.6 tap " << adClose << "\n";
    const double closeAt = 17;
    s << closeAt << " tap " << kCloseTask << "\n";
    Play p = winOf(0);
    double t = writeMoves(s, p, closeAt + 0.3);
    t += 7.5; // the ending, then the win panel and its interstitial, which may be closed 2 s on
    s << t << " tap " << adClose << "\n";
    s << t + 0.5 << " tap Canvas/LevelCompletePanel/Window/Menu\n";
    std::ofstream(dir / "play.input") << s.str();
    auto r = e2e::runGame({"--headless", "--dt", kDt, "--seconds", std::to_string(t + 4), "--seed", "3", "--prefs",
                           (dir / "p.sqlite").string(), "--input", (dir / "play.input").string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["scene"], "MainMenu")
        << s.str() << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    EXPECT_EQ(pref(r.dump, "Cash", -1), 1500);
    EXPECT_EQ(pref(r.dump, "UnlockedLevel", -1), 1);
    EXPECT_EQ(pref(r.dump, "CurrentLevel", -1), 0);
}

} // namespace
