// Each of the ten activities played from the level selection the way a player plays
// it: the level button and Play, the task panel closed, then the stick steered from
// place to place, GO pressed where the mission asks for it, (on the tower) the Fly
// button and a look drag, (on the avenue) the fight and (on the way to the fair) a car
// from the showroom. The runs check the win panel, the 1000 paid and the next activity
// unlocked; the two lose paths (the fair's countdown, the fall from the slide tower)
// check the lose panel and that nothing was stored. One run starts from the splash of a
// fresh install, plays activity 0 and goes back to the main menu.
//
// The scripts only touch the screen. The stick is put down off its centre in the
// direction of the next place (the camera looks along +Z, so up on the stick walks +Z)
// and held for as long as walking there takes at 5 m/s; the world stands still while
// the task panel is up, so every run is timed from the tap that closes it. The places
// are the content's own (scripts/content/places.json), and every leg walked is one of
// its ways, which the world keeps clear of random props.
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
const std::string kAim = "Canvas/HUD/CrossBow/Look";
const std::string kFire = "Canvas/HUD/CrossBow/Fire";
constexpr double kCloseTaskAt = 12; // the task panel is up by then (cutscene and all)

using e2e::from;
using e2e::go;
using e2e::line;
using e2e::Op;
using e2e::tap;
using e2e::wait;

struct Play {
    const char* name;
    int activity;
    const char* start; // the place where the activity puts the player
    std::vector<Op> ops;
    double settle; // seconds to let run after the last step (ending cutscene, panel)
};
void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

// Turns the player's moves into script lines from `t0` on; returns the time it ends.
double writeMoves(std::ostringstream& s, const Play& p, double t0) {
    std::string notAWay;
    const double t = e2e::writeRoute(s, p.start, p.ops, t0, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return t;
}

// Activity 0: to the fountain (where the thief snatches the bag), up the avenue, the
// fight with the gang where it starts (PUNCH until both are down), on to the thief's
// hideout, PULL and PICK UP.
std::vector<Op> activityZeroFight() {
    std::vector<Op> ops = {go("Plaza/FountainFront"),
                           go("Plaza/EastOfTheFountain"),
                           go("Plaza/NorthEast"),
                           go("Roads/ToTheCity"),
                           go("City/GateEast"),
                           go("City/AvenueSouthEast"),
                           wait(4)};
    for (int i = 0; i < 26; ++i) {
        ops.push_back(tap("Canvas/HUD/Controls/Punch")); // a tap takes 0.3 s
        ops.push_back(wait(0.4));
    }
    ops.insert(ops.end(), {wait(1.5), go("City/NearTheHideout"), wait(0.5), tap("Canvas/HUD/Controls/PullThief"),
                           wait(0.7), tap("Canvas/HUD/Controls/PickUp")});
    return ops;
}

// The ten wins. Routes keep to streets and paths, round the fountain, benches and lamps.
const std::vector<Play>& wins() {
    static const std::vector<Play> plays = {
        {"Activity0_Fountain_City_Fight", 0, "Plaza/PlayerSpawn", activityZeroFight(), 8},
        {"Activity1_FlyToTheRoof",
         1,
         "Roads/CityRoad",
         {go("City/TowerFoot"), tap(kFly), line("drag " + kLook + " 0 300"), wait(0.5), go("City/TowerRoofMiddle", 4),
          tap(kFly), wait(2), tap(kGo)},
         8},
        // The same roof climbed: the stick held up into the tower's south face at 20.5,
        // 16 m up at 2.5 m/s, onto the roof and on to its middle (10.5 m in about 8.8 s).
        {"Activity1_ClimbToTheRoof",
         1,
         "Roads/CityRoad",
         {go("City/TowerFoot"), go("City/TowerRoofMiddle", 1.2), tap(kGo)},
         8},
        // Activities 2 and 3, the fair's darts and shooting gallery, are won in
        // fairplay_e2e_test.cpp (the darts timed against the sway).
        {"Activity4_GardenDoorWorkoutHomework",
         4,
         "Roads/SouthRoad",
         {go("Roads/SouthCrossing"), go("Home/Gate"), go("Home/GardenPath"), go("Home/ByTheFlowers"), tap(kGo),
          go("Home/GardenDoorStep"), tap(kGo), wait(1), go("Home/InsideTheDoor"), go("Home/ExerciseRoomSouth"),
          go("Home/LivingRoom"), go("Home/Office"), tap(kGo)},
         8},
        {"Activity5_HorseToTheTrack",
         5,
         "Roads/SouthRoad",
         {go("Roads/SouthCrossing"), go("Stables/Entrance"), go("Stables/PaddockPath"), go("Stables/HorseSide"),
          tap(kGo), go("Stables/PaddockGate"), go("Stables/InsideTheGate"), go("Stables/TrackWest"),
          go("Stables/TrackSouth"), go("Stables/TrackStart"), tap(kGo)},
         8},
        // Activities 6 and 8, the shelter's chores, are won in act68_e2e_test.cpp.
        {"Activity7_RollerCoaster",
         7,
         "Roads/BoulevardEast",
         {go("AmusementPark/Entrance"), go("AmusementPark/Path"), go("AmusementPark/StationRamp"),
          go("AmusementPark/Platform"), tap(kGo)},
         10},
        // Down the big slide (the ride leaves the player in the pool), out over the pool's
        // ramp and round to the lagoon's pier, where the crossbow's aim is dragged down
        // onto the shark lurking off the beach, 12 m west and 2.7 m down: FIRE.
        {"Activity9_BigSlideAndTheShark",
         9,
         "Roads/BoulevardWest",
         {go("WaterPark/Entrance"),
          go("WaterPark/BelowTheStairs"),
          go("WaterPark/StairsTop", 3),
          go("WaterPark/OnTheTower"),
          tap(kGo),
          wait(7.5),
          from("WaterPark/PoolSide"),
          go("WaterPark/InThePool"),
          go("WaterPark/PoolRampInside"),
          go("WaterPark/PoolRampOutside"),
          go("WaterPark/SouthEastOfThePool"),
          go("WaterPark/NorthEastCorner"),
          go("Lagoon/Gate"),
          go("Lagoon/RampFoot"),
          go("Lagoon/PierStart"),
          go("Lagoon/CrossBowStand"),
          tap(kGo),
          wait(1),
          line("drag " + kAim + " -34 -179"),
          wait(1),
          tap(kFire)},
         8},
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

bool enabled(const json& dump, const std::string& path, const std::string& type) {
    const json* o = e2e::findObject(dump, path);
    if (!o) return false;
    for (const json& c : (*o)["components"])
        if (c["type"] == type) return c["enabled"].get<bool>();
    return false;
}

int pref(const json& dump, const std::string& key, int fallback) {
    return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : fallback;
}

std::vector<std::string> prefsFor(int activity, int character) {
    return {"UnlockedLevel=" + std::to_string(activity), "CurrentCharacter=" + std::to_string(character),
            "Removeads=1"};
}

// What a label on screen says.
std::string labelOf(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    if (o)
        for (const auto& c : (*o)["components"])
            if (c["type"] == "Text") return c["text"];
    return "<no label>";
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
    EXPECT_EQ(labelOf(d, "Canvas/HUD/CashBar/Cash"), "1500") << "the HUD follows the stored cash";
    EXPECT_EQ(pref(d, "CurrentLevel", -1), p.activity);
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), p.activity < 9 ? p.activity + 1 : 9);
    EXPECT_TRUE(active(d, character == 0 ? "Players/Boy" : "Players/Girl"));
    if (p.activity == 9) {
        // The shot at the shark is over: normal speed, the bolt gone, the camera let go.
        EXPECT_EQ(d["timeScale"], 1.0);
        for (const json& o : d["objects"]) EXPECT_EQ(o["path"].get<std::string>().find("Bolt"), std::string::npos);
        EXPECT_FALSE(enabled(d, "Games/Lagoon/AimCamera", "CameraFollow"));
    }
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

// At the lagoon's pier the aim is dragged up into the empty sky and FIRE pressed: 0.3 s
// later the bolt flies along the camera's centre ray, ahead of it, not towards the
// world's origin (nothing lies under the ray for it to aim at).
TEST(ActivityFlow, ACrossBowShotAtTheSkyFliesAlongTheCentreRay) {
    Play p = winOf(9);
    p.ops.resize(p.ops.size() - 3); // up to the aim
    p.ops.push_back(line("drag " + kAim + " 0 250"));
    p.ops.push_back(wait(1));
    p.ops.push_back(tap(kFire));
    p.ops.push_back(wait(0.3));
    p.settle = 0;
    Outcome o = playFromLevelSelection("sky-shot", p, prefsFor(9, 1));
    ASSERT_EQ(o.r.exitCode, 0) << o.why;
    const json& d = o.r.dump;
    // The camera is held at its shot view while the bolt flies; the shot left from the
    // stand's eye, along the camera's forward.
    const json* bolt = e2e::findObject(d, "Bolt");
    const json* cam = e2e::findObject(d, "Games/Lagoon/AimCamera");
    const json* eye = e2e::findObject(d, "Games/Lagoon/Stand/Eye");
    ASSERT_TRUE(bolt && cam && eye) << o.why;
    EXPECT_EQ(d["timeScale"], 0.5) << "in flight";
    auto vec = [](const json& v) {
        return std::vector<double>{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    };
    const std::vector<double> b = vec((*bolt)["position"]), c = vec((*eye)["position"]);
    std::vector<double> r = vec((*cam)["rotation"]);
    if (r[0] > 180) r[0] -= 360; // up is a negative pitch
    const double pitch = r[0] * M_PI / 180, yaw = r[1] * M_PI / 180;
    EXPECT_LT(r[0], -10) << "looking up";
    const double f[3] = {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const double d3[3] = {b[0] - c[0], b[1] - c[1], b[2] - c[2]};
    const double ahead = d3[0] * f[0] + d3[1] * f[1] + d3[2] * f[2];
    const double len = std::sqrt(d3[0] * d3[0] + d3[1] * d3[1] + d3[2] * d3[2]);
    EXPECT_GT(ahead, 3) << "ahead of the camera's eye";
    // Off the centre ray by no more than the crossbow's own offset from the camera.
    const double off[3] = {d3[0] - ahead * f[0], d3[1] - ahead * f[1], d3[2] - ahead * f[2]};
    EXPECT_LT(std::sqrt(off[0] * off[0] + off[1] * off[1] + off[2] * off[2]), 0.5) << "along its forward";
    const double o3[3] = {-c[0], -c[1], -c[2]};
    const double olen = std::sqrt(o3[0] * o3[0] + o3[1] * o3[1] + o3[2] * o3[2]);
    EXPECT_LT((d3[0] * o3[0] + d3[1] * o3[1] + d3[2] * o3[2]) / (len * olen), 0.5) << "not towards (0, 0, 0)";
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
    {"CountdownRunsOut", {"lose-countdown", 2, "Roads/EastRoad", {go("Roads/NearTheFair"), wait(61)}, 2}, nullptr},
    {"FallFromTheSlideTower",
     {"lose-fall",
      9,
      "Roads/BoulevardWest",
      {go("WaterPark/Entrance"), go("WaterPark/BelowTheStairs"), go("WaterPark/StairsTop", 3),
       go("WaterPark/OnTheTower"), go("WaterPark/OverTheEdge")},
      8},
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
    s << "3.6 tap Canvas/Menu/Play\n6.4 tap " << adClose
      << "\n6.6 tap Canvas/Levels/Level0/Button\n7.0 tap Canvas/Play\n";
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
