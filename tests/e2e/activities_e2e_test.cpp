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
constexpr double kCloseTaskAt = 12; // the task panel is up by then (cutscene and all)

// One thing the player does: walk to a place (at `speed` when the way is slower, as on
// stairs), tap a control, wait, or any other script line.
struct Op {
    enum Kind { Go, Tap, Wait, Line } kind;
    std::string text; // the place, the control or the line
    double seconds = 0, speed = e2e::kWalk;
};
Op go(const std::string& place, double speed = e2e::kWalk) { return {Op::Go, place, 0, speed}; }
Op tap(const std::string& what) { return {Op::Tap, what}; }
Op wait(double s) { return {Op::Wait, {}, s}; }
Op line(const std::string& l) { return {Op::Line, l}; }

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
    double t = t0;
    std::string from = p.start;
    e2e::Place at = e2e::place(from);
    for (const Op& op : p.ops) {
        switch (op.kind) {
        case Op::Go: {
            const e2e::Place to = e2e::place(op.text);
            EXPECT_TRUE(e2e::isWay(from, op.text)) << from << " to " << op.text << " is not a way in places.json";
            const double dx = to.x - at.x, dz = to.z - at.z;
            t = e2e::holdStick(s, t, dx, dz, std::hypot(dx, dz) / op.speed);
            from = op.text;
            at = to;
            break;
        }
        case Op::Tap:
            s << t << " tap " << op.text << "\n";
            t += 0.3;
            break;
        case Op::Wait: t += op.seconds; break;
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
         "Plaza/PlayerSpawn",
         {go("Plaza/FountainFront"), go("Plaza/EastOfTheFountain"), go("Plaza/NorthEast"), go("Roads/ToTheCity"),
          go("City/GateEast"), go("City/AvenueSouthEast"), tap(kGo)},
         8},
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
        {"Activity2_DartsBeforeClosing",
         2,
         "Roads/EastRoad",
         {go("Fairground/Gate"), go("Fairground/Lamps"), go("Fairground/DartsCounter"), tap(kGo)},
         8},
        {"Activity3_TicketAndGallery",
         3,
         "Roads/NearTheFair",
         {go("Fairground/Gate"), go("Fairground/AisleSouth"), go("Fairground/TentDoor"), tap(kGo),
          go("Fairground/GalleryCounter"), tap(kGo)},
         8},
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
        {"Activity6_FeedTheAnimals",
         6,
         "Roads/WestRoad",
         {go("AnimalShelter/Entrance"), go("AnimalShelter/Yard"), go("AnimalShelter/Food"), tap(kGo),
          go("AnimalShelter/ByTheBowls"), tap(kGo)},
         8},
        {"Activity7_RollerCoaster",
         7,
         "Roads/BoulevardEast",
         {go("AmusementPark/Entrance"), go("AmusementPark/Path"), go("AmusementPark/StationRamp"),
          go("AmusementPark/Platform"), tap(kGo)},
         10},
        {"Activity8_PuppyToTheVet",
         8,
         "Roads/WestRoad",
         {go("AnimalShelter/Entrance"), go("AnimalShelter/Yard"), go("AnimalShelter/ByTheKennels"), tap(kGo),
          go("AnimalShelter/Patio"), go("AnimalShelter/ByTheVetTable"), tap(kGo)},
         8},
        {"Activity9_BigSlide",
         9,
         "Roads/BoulevardWest",
         {go("WaterPark/Entrance"), go("WaterPark/BelowTheStairs"), go("WaterPark/StairsTop", 3),
          go("WaterPark/OnTheTower"), tap(kGo)},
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

// A win near the top of the cash range: the balance stops at the largest int, and the
// HUD shows it, rather than the sum turning negative.
TEST(ActivityFlow, AWinNearTheTopOfTheCashRangeStopsThere) {
    std::vector<std::string> prefs = prefsFor(0, 0);
    prefs.push_back("Cash=2147483000");
    Outcome o = playFromLevelSelection("cash-top", winOf(0), prefs);
    ASSERT_EQ(o.r.exitCode, 0) << o.why;
    const json& d = o.r.dump;
    ASSERT_TRUE(active(d, "Canvas/LevelCompletePanel")) << o.why;
    EXPECT_EQ(pref(d, "Cash", -1), 2147483647);
    EXPECT_EQ(labelOf(d, "Canvas/HUD/CashBar/Cash"), "2147483647");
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
