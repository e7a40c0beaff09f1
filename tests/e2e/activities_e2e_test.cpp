// Each of the ten activities played from the level selection the way a player plays
// it: the level button and Play, the task panel closed, then the stick steered from
// place to place, GO pressed where the mission asks for it, (on the avenue) the fight
// and (on the way to the fair) a car from the showroom. The runs check the win panel,
// the 1000 paid and the next activity unlocked; the two lose paths (the fair's
// countdown, the fall from the slide tower) check the lose panel and that nothing was
// stored. One run starts from the splash of a fresh install, plays activity 0 and goes
// back to the main menu.
//
// The guide arrows are checked against the same routes: the way their chevrons point
// as drawn (the picture as the renderer loads it, on the ground plane's texture
// coordinates, turned as the strip is turned) runs along the walked leg they lie on.
//
// The scripts only touch the screen. The stick is put down off its centre in the
// direction of the next place (the camera looks along +Z, so up on the stick walks +Z)
// and held for as long as walking there takes at 5 m/s; the world stands still while
// the task panel is up, so every run is timed from the tap that closes it. The places
// are the content's own (scripts/content/places.json), and every leg walked is one of
// its ways, which the world keeps clear of random props.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

using nlohmann::json;

constexpr const char* kDt = "0.033";
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kCloseTask = "Canvas/TaskPanel/Window/Close";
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
// fight with the gang where it starts (PUNCH until both are down, from 2 s after arriving), on to the thief's
// hideout, PULL and PICK UP.
std::vector<Op> activityZeroFight() {
    std::vector<Op> ops = {go("Plaza/FountainFront"),
                           go("Plaza/EastOfTheFountain"),
                           go("Plaza/NorthEast"),
                           go("Roads/ToTheCity"),
                           go("City/GateEast"),
                           go("City/AvenueSouthEast"),
                           wait(2)};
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
        // Activity 1, the tower's roof and its photo, is won in act1_e2e_test.cpp.
        // Activities 2 and 3, the fair's darts and shooting gallery, are won in
        // fairplay_e2e_test.cpp (the darts timed against the sway).
        // Activity 4, the chores at home, is won in act4_e2e_test.cpp.
        // Activity 5, the horse race at the stables, is won in act5_e2e_test.cpp (the
        // hurdles jumped from the horse's back).
        // Activities 6 and 8, the shelter's chores, are won in act68_e2e_test.cpp.
        // Activity 7, the ball run and the roller coaster, is won in act7_e2e_test.cpp.
        // Activity 9, the ring shop, the slide and the shark, is won in act9_e2e_test.cpp.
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

const json* component(const json& o, const std::string& type) {
    for (const json& c : o["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

eng::Vec3 vec(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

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

// ---- the straight way and the slide's prompt ----------------------------------

struct StepAt {
    std::string path;
    eng::Vec3 at;
    bool press;
    bool invoked; // reached through the activity's game (no volume to walk into)
};

// Activity `a`'s steps in order, where they stand, and whether GO is pressed there.
std::vector<StepAt> stepsOf(int a) {
    auto dir = e2e::scratchDir("steps-" + std::to_string(a));
    auto r = e2e::runGame({"--headless", "--scene", "GamePlay", "--frames", "2", "--pref",
                           "CurrentLevel=" + std::to_string(a), "--prefs", (dir / "p.sqlite").string()},
                          dir / "dump.json");
    std::vector<StepAt> out;
    const std::string steps = "Activities/Activity" + std::to_string(a) + "/Steps/";
    for (const json& o : r.dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(steps, 0) != 0 || path.find('/', steps.size()) != std::string::npos) continue;
        const json* trigger = component(o, "WaitTrigger");
        out.push_back({path, vec(o["position"]), trigger && (*trigger)["Interacted"].get<bool>(),
                       component(o, "BoxCollider") == nullptr || trigger == nullptr});
    }
    return out;
}

// A player who walks straight at each step's beacon from the step before gets there:
// no fountain, lamp post or block stands on the line (activity 0's fountain did). Where
// a step is reached through the activity's game (activity 0's fight for the bag), the
// walk ends at the step before it, and that step is the one shown.
class StraightAtTheBeacons : public ::testing::TestWithParam<int> {};

TEST_P(StraightAtTheBeacons, EveryStepIsReachedAndTheActivityWon) {
    const int a = GetParam();
    const std::vector<StepAt> steps = stepsOf(a);
    ASSERT_FALSE(steps.empty());
    Play p{"straight", a, winOf(a).start, {}, 8};
    auto dir = e2e::scratchDir("straight-" + std::to_string(a));
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level" << a << "/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap " << kCloseTask << "\n";
    double t = kCloseTaskAt + 0.3;
    const e2e::Place start = e2e::place(p.start);
    eng::Vec3 at(start.x, start.y, start.z);
    size_t walked = 0;
    for (const StepAt& step : steps) {
        if (step.invoked) break;
        ++walked;
        const double dx = step.at.x - at.x, dz = step.at.z - at.z;
        t = e2e::holdStick(s, t, dx, dz, std::hypot(dx, dz) / e2e::kWalk);
        if (step.press) {
            s << t << " tap " << kGo << "\n";
            t += 0.3;
        }
        at = step.at;
    }
    std::ofstream(dir / "play.input") << s.str();
    auto r =
        e2e::runGame({"--headless", "--scene", "LevelSelection", "--dt", kDt, "--seconds", std::to_string(t + p.settle),
                      "--seed", "3", "--prefs", (dir / "p.sqlite").string(), "--input", (dir / "play.input").string(),
                      "--pref", "UnlockedLevel=" + std::to_string(a), "--pref", "Removeads=1"},
                     dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (size_t k = 0; k < steps.size(); ++k) {
        const json* o = e2e::findObject(r.dump, steps[k].path);
        ASSERT_TRUE(o);
        if (k < walked)
            EXPECT_FALSE((*o)["activeSelf"].get<bool>()) << steps[k].path << " was never reached\n" << s.str();
        else if (k == walked)
            EXPECT_TRUE((*o)["activeSelf"].get<bool>()) << steps[k].path << " is not the step shown\n" << s.str();
    }
    if (walked == steps.size()) EXPECT_TRUE(active(r.dump, "Canvas/LevelCompletePanel")) << s.str();
}

// Activity 7's ball run lies past the coaster's track: its way is walked in act7_e2e_test.cpp.
INSTANTIATE_TEST_SUITE_P(FountainLampsStation, StraightAtTheBeacons, ::testing::Values(0),
                         [](const auto& info) { return "Activity" + std::to_string(info.param); });

// What the dialogue box says now: its text, or nothing while it is closed.
std::string dialogueSays(const json& dump) {
    return active(dump, "Canvas/DialogueBox") ? labelOf(dump, "Canvas/DialogueBox/Text") : "";
}

// Into the pool by its ramp: wading through it splashes round the kid, and the splash
// stops on the way back out over the ramp.
TEST(ActivityFlow, WadingThroughThePoolSplashesRoundTheKid) {
    const std::vector<Op> wadeIn = {go("WaterPark/Entrance"), go("WaterPark/SouthEastOfThePool"),
                                    go("WaterPark/PoolRampOutside"), go("WaterPark/PoolRampInside"),
                                    go("WaterPark/InThePool")};
    const auto upTo = [&](const std::string& place) {
        Play p{"pool", 9, "Roads/BoulevardWest", wadeIn, 0.5};
        if (place != "WaterPark/InThePool")
            p.ops.insert(p.ops.end(), {go("WaterPark/PoolRampInside"), go("WaterPark/PoolRampOutside")});
        return p;
    };
    Outcome in = playFromLevelSelection("pool-in", upTo("WaterPark/InThePool"), prefsFor(9, 1));
    ASSERT_EQ(in.r.exitCode, 0) << in.why;
    const json* splash = e2e::findObject(in.r.dump, "Games/Pool/Splash");
    const json* girl = e2e::findObject(in.r.dump, "Players/Girl");
    ASSERT_TRUE(splash && girl);
    EXPECT_TRUE((*splash)["activeSelf"].get<bool>()) << in.why;
    const eng::Vec3 s = vec((*splash)["position"]), g = vec((*girl)["position"]);
    EXPECT_LT(std::hypot(s.x - g.x, s.z - g.z), 0.1) << "round the kid";
    EXPECT_NEAR(s.y, 0.78, 0.1) << "at the water's surface";

    Outcome out = playFromLevelSelection("pool-out", upTo("WaterPark/PoolRampOutside"), prefsFor(9, 1));
    ASSERT_EQ(out.r.exitCode, 0) << out.why;
    EXPECT_FALSE(active(out.r.dump, "Games/Pool/Splash")) << out.why;
}

// The house's front door works from both sides: from the hall DOOR swings it out, the
// kid walks out onto the front step, and there DOOR swings it the other way, in. (From
// the office, on the way through the house from the garden door: in activity 5, which
// starts on the same road and has no chore in the garden to stop the kid at the flowers.)
TEST(ActivityFlow, TheFrontDoorOpensAwayFromEitherSide) {
    const std::string door = "Canvas/HUD/Controls/Door";
    Play p{"FrontDoor",
           5,
           "Roads/SouthRoad",
           {go("Roads/SouthCrossing"), go("Home/Gate"), go("Home/GardenPath"), go("Home/ByTheFlowers"),
            go("Home/GardenDoorStep"), tap(kGo), wait(1), go("Home/InsideTheDoor"), go("Home/ExerciseRoomSouth"),
            go("Home/LivingRoom"), go("Home/Office")},
           0};
    p.ops.insert(p.ops.end(), {go("Home/InsideTheFrontDoor"), wait(0.3), tap(door), wait(1)});
    p.settle = 0;
    const auto yaw = [](const json& dump) {
        const json* hinge = e2e::findObject(dump, "Games/FrontDoor/Hinge");
        if (!hinge) return 999.0;
        const double y = (*hinge)["rotation"][1].get<double>();
        return y > 180 ? y - 360 : y;
    };
    Outcome opened = playFromLevelSelection("front-door-hall", p, prefsFor(5, 0));
    ASSERT_EQ(opened.r.exitCode, 0) << opened.why;
    EXPECT_NEAR(yaw(opened.r.dump), 100, 2) << "swung out, away from the hall\n" << opened.why;

    p.ops.insert(p.ops.end(), {go("Home/FrontDoor"), wait(0.3), tap(door), wait(2)});
    Outcome outside = playFromLevelSelection("front-door-step", p, prefsFor(5, 0));
    ASSERT_EQ(outside.r.exitCode, 0) << outside.why;
    const json* boy = e2e::findObject(outside.r.dump, "Players/Boy");
    ASSERT_TRUE(boy);
    EXPECT_LT((*boy)["position"][2].get<double>(), -79) << "out on the front step";
    EXPECT_NEAR(yaw(outside.r.dump), -100, 2) << "swung in, away from the step\n" << outside.why;
}

// The glass lift on the tall tower's west face: on activity 0's way into the city the
// kid steps into the car (its door opens at the kid's coming), taps GO, rides 16 m
// up to the roof and walks off onto it, the game's own camera back behind the kid.
TEST(ActivityFlow, TheLiftRidesFromTheStreetUpToTheTowersRoof) {
    Play p = winOf(0);
    const auto gate = std::find_if(p.ops.begin(), p.ops.end(),
                                   [](const Op& op) { return op.kind == Op::Go && op.text == "City/GateEast"; });
    ASSERT_NE(gate, p.ops.end());
    p.ops.erase(gate + 1, p.ops.end());
    p.ops.insert(p.ops.end(), {go("City/LiftFront"), go("City/InTheLift"), wait(0.5), tap(kGo), wait(6.5),
                               from("City/LiftTop"), go("City/RoofByTheLift")});
    p.settle = 1;
    Outcome o = playFromLevelSelection("lift", p, prefsFor(0, 0));
    ASSERT_EQ(o.r.exitCode, 0) << o.why;
    const json* boy = e2e::findObject(o.r.dump, "Players/Boy");
    ASSERT_TRUE(boy) << "the kid is back among the players after the ride";
    const eng::Vec3 at = vec((*boy)["position"]);
    EXPECT_NEAR(at.y, 17, 0.2) << "on the roof\n" << o.why;
    EXPECT_GT(at.x, 6) << "off the car, on the roof";
    EXPECT_NEAR(vec(e2e::findObject(o.r.dump, "Games/Lift/Car")->at("position")).y, 16, 0.01);
    EXPECT_TRUE(active(o.r.dump, "Main Camera"));
    EXPECT_FALSE(active(o.r.dump, "Games/Lift/Car/Camera"));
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

// ---- guide arrows --------------------------------------------------------------

// Which way along V the chevrons of the arrow picture point, as the renderer loads it
// (+1 or -1): the middle of a chevron leads its sides, so the middle column's stripes
// are the side column's moved along the way they point.
int chevronsPointAlongV() {
    std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/textures/arrow.png", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::Texture t;
    std::string error;
    if (!eng::decodeImage(bytes, t, error)) {
        ADD_FAILURE() << "arrow.png: " << error;
        return 0;
    }
    const int h = t.height, mid = t.width / 2, side = t.width / 8;
    int best = 0;
    double bestScore = -1;
    for (int shift = -h / 2 + 1; shift < h / 2; ++shift) {
        double score = 0;
        for (int r = 0; r < h; ++r) score += t.pixel(mid, r).a * t.pixel(side, ((r - shift) % h + h) % h).a;
        if (score > bestScore) bestScore = score, best = shift;
    }
    EXPECT_NE(best, 0) << "the picture's stripes are not chevrons";
    return best > 0 ? 1 : -1; // rows run along V, bottom row first
}

// The ground plane's local axis along which its texture's V grows.
eng::Vec3 planeAlongV() {
    eng::MeshRef plane = eng::builtinMesh("Plane");
    const eng::Vertex *lo = &plane->vertices.front(), *hi = lo;
    for (const eng::Vertex& v : plane->vertices) {
        if (v.uv.y < lo->uv.y || (v.uv.y == lo->uv.y && v.uv.x < lo->uv.x)) lo = &v;
        if (v.uv.y > hi->uv.y || (v.uv.y == hi->uv.y && v.uv.x < hi->uv.x)) hi = &v;
    }
    return glm::normalize(hi->position - lo->position);
}

// For every step of every activity: each arrow of the step lies on the route its win
// walks from the step before (a way of places.json, which the world keeps clear of
// props), and its chevrons point and scroll along that route towards the step within
// 10 degrees. A step reached along more than a few metres of level route has arrows
// (stairs, ramps and climbs have none: a strip on the ground would lie under them).
TEST(ActivityGuides, TheArrowsPointAndScrollAlongTheWalkedWayToEachStep) {
    auto dir = e2e::scratchDir("arrows");
    auto r = e2e::runGame({"--headless", "--scene", "GamePlay", "--seconds", "3", "--pref", "CurrentLevel=2", "--prefs",
                           (dir / "p.sqlite").string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const int pointing = chevronsPointAlongV();
    const eng::Vec3 alongV = planeAlongV();
    bool sawScroll = false;
    for (int a = 0; a < 10; ++a) {
        // Activity 7 goes on after its ball run's finish: its arrows are held to its way
        // in act7_e2e_test.cpp.
        if (a == 7) continue;
        // Activity 2's win drives from the showroom to the fair; the arrows lead a player
        // on foot, who walks back to the road and along it.
        static const Play onFootToTheFair{"Activity2_OnFoot",
                                          2,
                                          "Roads/EastRoad",
                                          {go("Plaza/Showroom"), go("Roads/EastRoad"), go("Roads/NearTheFair"),
                                           go("Fairground/Gate"), go("Fairground/Lamps"),
                                           go("Fairground/DartsCounter")},
                                          8};
        // Activity 3's win is the gallery's: its walk ends at the counter.
        static const Play toTheGallery{"Activity3_ToTheGallery",
                                       3,
                                       "Roads/NearTheFair",
                                       {go("Fairground/Gate"), go("Fairground/AisleSouth"), go("Fairground/TentDoor"),
                                        go("Fairground/GalleryCounter")},
                                       8};
        // Activity 1's win is the photo's: its walk ends on the roof, the face climbed.
        static const Play upTheTower{
            "Activity1_UpTheTower", 1, "Roads/CityRoad", {go("City/TowerFoot"), go("City/TowerRoofMiddle", 1.2)}, 8};
        // Activity 4's win is the chores': the walk from plant to mat to desk.
        static const Play theChores{"Activity4_TheChores",
                                    4,
                                    "Roads/SouthRoad",
                                    {go("Roads/SouthCrossing"), go("Home/Gate"), go("Home/GardenPath"),
                                     go("Home/ByTheFlowers"), go("Home/GardenDoorStep"), go("Home/InsideTheDoor"),
                                     go("Home/OnTheMat"), go("Home/InsideTheDoor"), go("Home/ExerciseRoomSouth"),
                                     go("Home/LivingRoom"), go("Home/Office")},
                                    8};
        // Activity 5's win is the race's: its walk ends by the horse, where the ride is bought.
        static const Play toTheHorse{
            "Activity5_ToTheHorse",
            5,
            "Roads/SouthRoad",
            {go("Roads/SouthCrossing"), go("Stables/Entrance"), go("Stables/PaddockPath"), go("Stables/HorseSide")},
            8};
        // Activity 9's walk: to the ring shop and back out, up the slide tower (the ride
        // takes over there).
        static const Play toTheSlide{"Activity9_ToTheSlide",
                                     9,
                                     "Roads/BoulevardWest",
                                     {go("WaterPark/Entrance"), go("WaterPark/RingShop"), go("WaterPark/Entrance"),
                                      go("WaterPark/BelowTheStairs"), go("WaterPark/StairsTop"),
                                      go("WaterPark/OnTheTower")},
                                     8};
        // The shelter's wins are their chores': their walks end at the kennels and the vet table.
        static const Play toTheKennels{"Activity6_ToTheKennels",
                                       6,
                                       "Roads/WestRoad",
                                       {go("AnimalShelter/Entrance"), go("AnimalShelter/Yard"),
                                        go("AnimalShelter/Food"), go("AnimalShelter/Yard"),
                                        go("AnimalShelter/ByTheKennels")},
                                       8};
        static const Play toTheVet{"Activity8_ToTheVet",
                                   8,
                                   "Roads/WestRoad",
                                   {go("AnimalShelter/Entrance"), go("AnimalShelter/Yard"),
                                    go("AnimalShelter/ByTheKennels"), go("AnimalShelter/Patio"),
                                    go("AnimalShelter/ByTheVetTable")},
                                   8};
        const Play& play = a == 1   ? upTheTower
                           : a == 2 ? onFootToTheFair
                           : a == 3 ? toTheGallery
                           : a == 4 ? theChores
                           : a == 5 ? toTheHorse
                           : a == 6 ? toTheKennels
                           : a == 8 ? toTheVet
                           : a == 9 ? toTheSlide
                                    : winOf(a);
        // The legs walked (a ride on the way puts the player somewhere else: no leg to there).
        std::vector<std::pair<eng::Vec3, eng::Vec3>> legs;
        const auto at = [](const std::string& name) {
            const e2e::Place p = e2e::place(name);
            return eng::Vec3(p.x, p.y, p.z);
        };
        eng::Vec3 last = at(play.start);
        for (const Op& op : play.ops)
            if (op.kind == Op::Go) {
                legs.push_back({last, at(op.text)});
                last = at(op.text);
            } else if (op.kind == Op::From)
                last = at(op.text);
        // The route as points 0.1 m apart, each with the direction of its leg.
        struct Sample {
            eng::Vec3 at, dir;
            bool level;
        };
        std::vector<Sample> walk;
        for (const auto& [p0, p1] : legs) {
            const eng::Vec3 d = p1 - p0;
            const float flat = std::hypot(d.x, d.z);
            const int n = std::max(1, static_cast<int>(glm::length(d) / 0.1f));
            for (int k = 0; k < n; ++k)
                walk.push_back({p0 + d * (static_cast<float>(k) / n),
                                flat > 0 ? eng::Vec3(d.x, 0, d.z) / flat : eng::Vec3(0), std::fabs(d.y) < 0.3f});
        }
        const std::string steps = "Activities/Activity" + std::to_string(a) + "/Steps/";
        size_t from = 0;
        for (const json& o : r.dump["objects"]) {
            const std::string path = o["path"];
            if (path.rfind(steps, 0) != 0 || path.find('/', steps.size()) != std::string::npos) continue;
            // A step without a volume to walk into is reached through the activity's game
            // (a fight, a bolt striking, a shop, a chore done): where its win's walk first
            // comes within a metre of it, else where the walk comes nearest; past the walk's
            // end the game goes on, and nothing more is walked.
            const json* box = component(o, "BoxCollider");
            const eng::Vec3 c = vec(o["position"]);
            size_t reached = from;
            if (!walk.empty() && from + 1 >= walk.size()) break;
            if (!box || !component(o, "WaitTrigger")) {
                const auto away = [&](size_t k) { return std::hypot(walk[k].at.x - c.x, walk[k].at.z - c.z); };
                while (reached < walk.size() && away(reached) > 1.0f) ++reached;
                if (reached == walk.size()) {
                    float best = 1e9f;
                    for (size_t k = from; k < walk.size(); ++k)
                        if (away(k) <= best) best = away(k), reached = k;
                }
            } else {
                const eng::Vec3 half = vec((*box)["size"]) * 0.5f + eng::Vec3(0.3f);
                while (reached < walk.size() && glm::any(glm::greaterThan(glm::abs(walk[reached].at - c), half)))
                    ++reached;
            }
            ASSERT_LT(reached, walk.size()) << play.name << " never reaches " << path;
            float levelWalk = 0;
            for (size_t k = from; k < reached; ++k) levelWalk += walk[k].level ? 0.1f : 0;
            int arrows = 0;
            for (const json& child : r.dump["objects"]) {
                const std::string cp = child["path"];
                if (cp.rfind(path + "/Arrow", 0) != 0) continue;
                ++arrows;
                const json* mat = component(child, "MeshRenderer");
                ASSERT_TRUE(mat && component(child, "Arrow")) << cp;
                const json& m = (*mat)["materials"][0];
                ASSERT_GT(m["scale"][1].get<float>(), 0) << cp;
                if (child["active"].get<bool>()) {
                    // Scrolled: the texture's offset runs down V, so the stripes travel up V.
                    EXPECT_LT(m["offset"][1].get<float>(), 0) << cp;
                    sawScroll = true;
                }
                const eng::Vec3 at = vec(child["position"]);
                eng::Vec3 drawn = eng::eulerDegrees(vec(child["rotation"])) * (alongV * static_cast<float>(pointing));
                drawn = glm::normalize(eng::Vec3(drawn.x, 0, drawn.z));
                // The nearest point of the route walked to this step.
                size_t near = from;
                float best = 1e9f;
                for (size_t k = from; k < reached; ++k) {
                    const float d = std::hypot(walk[k].at.x - at.x, walk[k].at.z - at.z);
                    if (d < best) best = d, near = k;
                }
                EXPECT_LT(best, 0.75f) << cp << " at " << at.x << ", " << at.z << " is off the walked way";
                const float angle = glm::degrees(std::acos(std::clamp(glm::dot(drawn, walk[near].dir), -1.0f, 1.0f)));
                EXPECT_LT(angle, 10.0f) << cp << " points " << angle << " degrees off the way to " << path;
            }
            if (levelWalk > 6) {
                EXPECT_GT(arrows, 0) << path << " has no arrow on the " << levelWalk << " m to it";
            }
            from = reached;
        }
    }
    EXPECT_TRUE(sawScroll) << "no arrow of activity 2's first step was scrolling";
}

// The two ways to lose: the fair's one-minute countdown runs out with the player
// standing still; on the slide tower the player walks off the open edge. Each is
// shown by its cutscene, whose line the dialogue box says, before the lose panel.
struct Loss {
    const char* name;
    Play play;
    const char* line; // what the dialogue box says
};
void PrintTo(const Loss& l, std::ostream* os) { *os << l.name; }

const Loss kLosses[] = {
    {"CountdownRunsOut",
     {"lose-countdown", 2, "Roads/EastRoad", {go("Roads/NearTheFair"), wait(61)}, 2},
     "The darts stall has closed. No prize today!"},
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

// Every way off the slide tower's platform loses: from its middle, off the open east
// and south edges (south between the stairs and the second slide's mouth), creeping
// (a light push on the stick), running (a full push) and jumping as the edge comes.
// A run used to land past the trap under the north-east corner.
std::vector<Loss> makeOffTheTower() {
    const std::string stick = "Canvas/HUD/Controls/Joystick";
    struct Edge {
        const char* name;
        double dx, dz;
    };
    struct How {
        const char* name;
        double push, hold, jumpAt; // pixels off the stick's centre, seconds, jump (0: none)
    };
    const Edge edges[] = {{"East", 1, 0}, {"South", -0.12, -1}};
    const How hows[] = {
        {"Creeping", 22, 5, 0}, {"Running", e2e::kStickPush, 2, 0}, {"Jumping", e2e::kStickPush, 2, 0.2}};
    static std::vector<std::string> names; // the rows' names live as long as the table
    names.reserve(6);
    std::vector<Loss> out;
    for (const Edge& e : edges)
        for (const How& h : hows) {
            names.push_back(std::string(h.name) + "OffThe" + e.name + "Edge");
            const double d = std::hypot(e.dx, e.dz);
            std::vector<Op> ops = {go("WaterPark/Entrance"),
                                   go("WaterPark/BelowTheStairs"),
                                   go("WaterPark/StairsTop", 3),
                                   go("WaterPark/OnTheTower"),
                                   wait(0.5),
                                   line("down " + stick + " " + std::to_string(h.push * e.dx / d) + " " +
                                        std::to_string(h.push * e.dz / d))};
            if (h.jumpAt > 0) ops.insert(ops.end(), {wait(h.jumpAt), tap("Canvas/HUD/Controls/Jump")});
            ops.insert(ops.end(), {wait(h.hold), line("up " + stick)});
            out.push_back({names.back().c_str(),
                           {names.back().c_str(), 9, "Roads/BoulevardWest", ops, 8},
                           "Ouch! You fell off the slide tower."});
        }
    return out;
}
const std::vector<Loss>& offTheTower() {
    static const std::vector<Loss> table = makeOffTheTower();
    return table;
}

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
INSTANTIATE_TEST_SUITE_P(OffTheTower, ActivityLosses, ::testing::ValuesIn(offTheTower()),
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
