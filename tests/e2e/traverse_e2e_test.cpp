// Getting around town, played by touch on "GamePlay": activity 1 won by the rope shot
// from the plaza at the hook on the tall tower's top, and by the rope down its back
// (each then the photo of the view from the roof);
// the climbing gloves, whose climb makes the whole world weightless, let go of and
// given up mid-climb by a restart; the park's grip tower climbed with CLIMB held; the
// baby at home sent crawling and back up by its button; and activity 2 won by car: the
// blue car picked in the showroom, driven up the ramp over the ditch and parked at the
// fair's gate before the countdown runs out.
//
// The routes are the content's places (scripts/content/places.json) and walk only its
// ways; each script is written into the test's scratch folder and played headless.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

constexpr const char* kDt = "0.033";
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kLook = "Canvas/HUD/Controls/LookArea";
constexpr double kCloseTaskAt = 7.5; // the opening cutscene is over and the task panel up

// Writes the lines that walk the chain of places from `t`, a tenth of a second's pause
// between legs (each a way of the table of places); returns when the last is reached.
double route(std::ostream& s, double t, const std::vector<std::string>& places) {
    std::vector<e2e::Op> ops;
    for (size_t i = 1; i < places.size(); ++i) {
        if (i > 1) ops.push_back(e2e::wait(0.1));
        ops.push_back(e2e::go(places[i]));
    }
    std::string notAWay;
    t = e2e::writeRoute(s, places.front(), ops, t, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return t;
}

using e2e::Played;

// "GamePlay" straight into `activity`, the script saved as `scriptName` and played for
// `seconds`.
Played play(const std::string& name, int activity, const std::string& scriptName, const std::string& script,
            double seconds) {
    auto dir = e2e::scratchDir("traverse-" + name);
    std::ofstream(dir / scriptName) << script;
    const std::string level = std::to_string(activity);
    Played run;
    run.script = script;
    run.r = e2e::runGame({"--headless", "--scene", "GamePlay", "--pref", "CurrentLevel=" + level, "--pref",
                          "UnlockedLevel=" + level, "--pref", "CurrentCharacter=0", "--dt", kDt, "--seconds",
                          std::to_string(seconds), "--seed", "3", "--prefs", (dir / "p.sqlite").string(), "--input",
                          (dir / scriptName).string()},
                         dir / "dump.json");
    return run;
}

const json* component(const json& dump, const std::string& path, const std::string& type) {
    const json* o = e2e::findObject(dump, path);
    if (!o) return nullptr;
    for (const json& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

// The value of the bool parameter `name` of the animator at `path`, or nullopt.
std::optional<bool> animatorBool(const json& dump, const std::string& path, const std::string& name) {
    const json* a = component(dump, path, "Animator");
    if (!a || !a->contains("parameters")) return std::nullopt;
    for (const json& p : (*a)["parameters"])
        if (p.value("name", "") == name) return p["value"].get<bool>();
    return std::nullopt;
}

double height(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o ? (*o)["position"][1].get<double>() : -1000;
}

bool gravityOn(const json& dump) {
    const json* rb = component(dump, "Players/Boy", "RigidBody");
    return rb && (*rb)["useGravity"].get<bool>();
}

// The world's gravity, as the dump's physics section tells it (empty when it does not).
std::vector<double> worldGravity(const json& dump) {
    if (dump.contains("physics") && dump["physics"].contains("gravity"))
        return dump["physics"]["gravity"].get<std::vector<double>>();
    return {};
}

void expectEarthGravity(const std::vector<double>& g) {
    ASSERT_EQ(g.size(), 3u);
    EXPECT_NEAR(g[0], 0, 1e-4);
    EXPECT_NEAR(g[1], -9.81, 1e-3);
    EXPECT_NEAR(g[2], 0, 1e-4);
}

// ---- activity 1 by rope ---------------------------------------------------------------

// The photo of the view that wins activity 1, from GO on the roof at `t`: the zoom slid
// up and SNAP.
void photo(std::ostream& s, double t) {
    s << t + 1.0 << " drag Canvas/Photo/Viewfinder/Zoom 0 150\n";
    s << t + 2.0 << " tap Canvas/Photo/Viewfinder/Shutter\n";
}

// From the tower's foot back to the plaza's rope spot, where the hook on the tower's top
// is in sight over the roof's edge; the look drag puts the cross-hair on it (0.27
// degrees of heading and 0.18 of pitch a pixel: 10 degrees right, 34 up).
TEST(TraverseWorld, Activity1ByRopeFromThePlazaOntoTheTowerRoof) {
    std::ostringstream s;
    s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    double t = route(s, kCloseTaskAt + 0.5, {"Roads/CityRoad", "City/TowerFoot", "Plaza/RopeThrow"});
    s << t + 0.3 << " drag " << kLook << " 37 188\n";
    s << t + 1.0 << " tap Canvas/HUD/Controls/Rope\n";
    s << t + 5.0 << " tap " << kGo << "\n"; // on the roof: the camera out
    photo(s, t + 5.0);
    Played run = play("rope", 1, "rope.input", s.str(), t + 16);
    ASSERT_EQ(run.r.exitCode, 0) << run.why();
    const json& d = run.r.dump;
    EXPECT_TRUE(active(d, "Canvas/LevelCompletePanel")) << run.why();
    EXPECT_TRUE(gravityOn(d)) << "the pull is over";
    EXPECT_GT(height(d, "Players/Boy"), 16.5) << "standing on the roof";
}

// To the tower's foot (the activity's first step), then up the avenue and round to the
// rope hanging down the tower's back (the side street east of it is the building
// site's): GO there plays the climb and puts the player on the roof, where GO brings
// out the camera for the photo of the view.
TEST(TraverseWorld, Activity1UpTheRopeAtTheTowersBack) {
    std::ostringstream s;
    s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    double t = route(s, kCloseTaskAt + 0.4,
                     {"Roads/CityRoad", "City/TowerFoot", "Roads/CityRoad", "City/GateEast", "City/AvenueByTheTower",
                      "City/TowerBack"});
    s << t + 0.3 << " tap " << kGo << "\n"; // the climb: control off, the cutscene, onto the roof
    s << t + 9.0 << " tap " << kGo << "\n"; // control back, on the roof: the camera out
    photo(s, t + 9.0);
    Played run = play("rope-back", 1, "rope-back.input", s.str(), t + 18);
    ASSERT_EQ(run.r.exitCode, 0) << run.why();
    const json& d = run.r.dump;
    EXPECT_TRUE(active(d, "Canvas/LevelCompletePanel")) << run.why();
    EXPECT_GT(height(d, "Players/Boy"), 16.5) << "on the roof";
    EXPECT_TRUE(gravityOn(d));
}

// ---- the park's grip tower ------------------------------------------------------------

// Up the avenue and into the park to the grip tower's foot, a look drag to face its
// west face (90 degrees right) or none (the cross-hair on the park beside it), then
// CLIMB held for two seconds: the lift raises the player only while the cross-hair's ray
// is on the marked face.
TEST(TraverseWorld, TheGripTowerLiftsOnlyWhileTheCrossHairIsOnIt) {
    struct Case {
        const char* name;
        int drag; // pixels of look drag to the right
        bool lifted;
    };
    for (const Case& c : {Case{"facing", 333, true}, Case{"looking-away", 0, false}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream s;
        s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
        double t = route(s, kCloseTaskAt + 0.4,
                         {"Roads/CityRoad", "City/GateEast", "City/AvenueSouthEast", "City/ParkPath", "City/GripWall"});
        if (c.drag) s << t + 0.2 << " drag " << kLook << " " << c.drag << " 0\n";
        s << t + 1.0 << " down Canvas/HUD/Controls/Climb\n";
        Played run = play(std::string("grip-") + c.name, 1, "grip.input", s.str(), t + 3.0);
        ASSERT_EQ(run.r.exitCode, 0) << run.why();
        const json& d = run.r.dump;
        EXPECT_TRUE(active(d, "Canvas/HUD/Controls/Climb")) << "shown at the grip tower's foot";
        if (c.lifted)
            EXPECT_GT(height(d, "Players/Boy"), 3.5) << "two seconds of the lift" << run.why();
        else
            EXPECT_NEAR(height(d, "Players/Boy"), 1.0, 0.1) << run.why();
        EXPECT_TRUE(gravityOn(d)) << "the lift leaves the body dynamic";
    }
}

// ---- the baby at home -----------------------------------------------------------------

// The way into the house (the garden gate, past the flowers, the garden door), on to
// the living room and the baby: CRAWL sends it crawling; a touch while the button is
// away (2 s) does nothing; the next one stands it up again. Played in activity 5, which
// starts on the same road and puts no chore in the kid's way at the flowers.
TEST(TraverseWorld, TheBabysButtonSendsItCrawlingAndBackUp) {
    std::ostringstream s;
    s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    double t = route(s, kCloseTaskAt + 0.4,
                     {"Roads/SouthRoad", "Roads/SouthCrossing", "Home/Gate", "Home/GardenPath", "Home/ByTheFlowers"});
    t = route(s, t + 0.5, {"Home/ByTheFlowers", "Home/GardenDoorStep"});
    s << t + 0.2 << " tap " << kGo << "\n"; // the garden door opens
    t = route(
        s, t + 1.2,
        {"Home/GardenDoorStep", "Home/InsideTheDoor", "Home/ExerciseRoomSouth", "Home/LivingRoom", "Home/ByTheBaby"});
    const std::string crawl = "Canvas/HUD/Controls/Crawl", baby = "World/Home/House/Baby/Model";
    struct Case {
        const char* name;
        std::vector<double> taps; // seconds after reaching the baby
        bool crawling;
    };
    for (const Case& c : {Case{"one-touch", {0.5}, true}, Case{"touch-while-away", {0.5, 1.5}, true},
                          Case{"two-touches", {0.5, 3.0}, false}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream lines;
        lines << s.str();
        for (double at : c.taps) lines << t + at << " tap " << crawl << "\n";
        Played run = play(std::string("baby-") + c.name, 5, "baby.input", lines.str(), t + 3.6);
        ASSERT_EQ(run.r.exitCode, 0) << run.why();
        const json& d = run.r.dump;
        EXPECT_TRUE(active(d, crawl)) << "shown by the baby" << run.why();
        EXPECT_EQ(animatorBool(d, baby, "Crawl"), std::optional<bool>(c.crawling)) << run.why();
        EXPECT_EQ(animatorBool(d, baby, "Stand"), std::optional<bool>(!c.crawling));
    }
}

// ---- the car park's tow truck --------------------------------------------------------

// Past the fair's gate to the tow truck, parked nose to nose with a car it is tied to by
// a rope: HOOK held aims the boom at the car (the button's lamp red), TOW held with it
// pushes the truck away, and the taut rope drags the car after it. Either alone moves
// nothing.
TEST(TraverseWorld, TheTowTruckDragsTheCarOnlyWithHookAndTowHeld) {
    struct Case {
        const char* name;
        bool hook, tow;
        bool dragged;
    };
    const std::string truck = "Games/Traverse/CarPark/TowTruck", towed = "Games/Traverse/CarPark/Parked4";
    const std::string lamp = "Canvas/HUD/Controls/Hook/Lamp";
    constexpr double kTowedParkedZ = 3.6; // where the car stands in its bay (games/traverse.py), the truck north of it
    for (const Case& c : {Case{"hook-and-tow", true, true, true}, Case{"hook-only", true, false, false},
                          Case{"tow-only", false, true, false}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream s;
        s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
        const double t = route(s, kCloseTaskAt + 0.4,
                               {"Roads/EastRoad", "Roads/NearTheFair", "Fairground/Gate", "Roads/ByTheTowTruck"});
        if (c.hook) s << t + 0.3 << " down Canvas/HUD/Controls/Hook\n";
        if (c.tow) s << t + 0.5 << " down Canvas/HUD/Controls/Tow\n";
        Played run = play(std::string("tow-") + c.name, 2, "tow.input", s.str(), t + 3.5);
        ASSERT_EQ(run.r.exitCode, 0) << run.why();
        const json& d = run.r.dump;
        const json* car = e2e::findObject(d, towed);
        ASSERT_TRUE(car) << run.why();
        const double moved = (*car)["position"][2].get<double>() - kTowedParkedZ;
        EXPECT_TRUE(active(d, "Canvas/HUD/Controls/Hook")) << "shown by the tow truck";
        const json* tint = component(d, lamp, "Image");
        ASSERT_TRUE(tint);
        EXPECT_EQ((*tint)["color"][1].get<double>() < 0.5, c.hook) << "red while the boom aims at the car";
        if (c.dragged) {
            EXPECT_GT(moved, 2.0) << "the car dragged along on the rope";
            EXPECT_GT(height(d, truck), 0.5) << "the truck still on its wheels";
        } else {
            EXPECT_NEAR(moved, 0, 0.1) << run.why();
        }
    }
}

// ---- the climbing gloves --------------------------------------------------------------

struct GlovesRun {
    Played run;
    double onTheWall = 0; // when the stick goes up against the tower
};

// Takes the gloves on the way to the tower, then pushes into its wall; `then` adds the
// lines after the push, and the run lasts `seconds` after it.
GlovesRun gloves(const std::string& name, const std::string& then, double seconds) {
    std::ostringstream s;
    s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    double t = route(s, kCloseTaskAt + 0.5, {"Roads/CityRoad", "City/Gloves"});
    s << t + 0.2 << " tap " << kGo << "\n";
    t = route(s, t + 0.5, {"City/Gloves", "City/TowerFoot"});
    t += 0.1;
    s << t << " down " << e2e::kStick << " 0 " << e2e::kStickPush << "\n";
    std::string rest = then;
    for (size_t at = rest.find("T+"); at != std::string::npos; at = rest.find("T+")) {
        // "T+1.5" in `then` is 1.5 s after the push.
        size_t end = at + 2;
        while (end < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[end])) || rest[end] == '.')) ++end;
        const double dt = std::stod(rest.substr(at + 2, end - at - 2));
        std::ostringstream when;
        when << t + dt;
        rest.replace(at, end - at, when.str());
    }
    s << rest;
    GlovesRun g;
    g.onTheWall = t;
    g.run = play("gloves-" + name, 1, "gloves.input", s.str(), t + seconds);
    return g;
}

TEST(TraverseWorld, TheGlovesClimbWithTheWorldWeightlessUntilLetGo) {
    // 2 s after the push: well up the tower's face.
    GlovesRun mid = gloves("mid", "", 2.0);
    ASSERT_EQ(mid.run.r.exitCode, 0) << mid.run.why();
    const json& m = mid.run.r.dump;
    const json* climb = component(m, "Players/Boy", "ClimbingScript");
    ASSERT_TRUE(climb) << mid.run.why();
    EXPECT_TRUE((*climb)["isClimbing"].get<bool>()) << mid.run.why();
    EXPECT_FALSE(gravityOn(m));
    EXPECT_GT(height(m, "Players/Boy"), 3);
    const std::vector<double> g = worldGravity(m);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_NEAR(std::fabs(g[0]) + std::fabs(g[1]) + std::fabs(g[2]), 0, 1e-6) << "the whole world weightless";

    // Let go halfway up: the player drops back to the street with gravity back.
    GlovesRun off = gloves("letgo", "T+1.5 up " + e2e::kStick + "\nT+1.6 tap Canvas/HUD/Controls/LetGo\n", 4.0);
    ASSERT_EQ(off.run.r.exitCode, 0) << off.run.why();
    const json& o = off.run.r.dump;
    EXPECT_FALSE((*component(o, "Players/Boy", "ClimbingScript"))["isClimbing"].get<bool>());
    EXPECT_TRUE(gravityOn(o));
    EXPECT_NEAR(height(o, "Players/Boy"), 1.0, 0.1) << "back down on the street";
    expectEarthGravity(worldGravity(o));
}

// Pause and Restart halfway up the wall: the new scene finds the world's gravity as it
// should be, and a jump there comes back down.
TEST(TraverseWorld, ARestartMidClimbLeavesTheWorldItsGravity) {
    const std::string restart = "T+1.5 tap Canvas/HUD/Pause\nT+2 tap Canvas/PausePanel/Window/Restart\n"
                                // the reloaded activity's task panel is up 9 s later
                                "T+12 tap Canvas/TaskPanel/Window/Close\nT+12.6 tap Canvas/HUD/Controls/Jump\n";
    GlovesRun g = gloves("restart", restart, 12.95);
    ASSERT_EQ(g.run.r.exitCode, 0) << g.run.why();
    const json& d = g.run.r.dump;
    EXPECT_EQ(d["scene"], "GamePlay");
    expectEarthGravity(worldGravity(d));
    EXPECT_TRUE(gravityOn(d));
    EXPECT_FALSE((*component(d, "Players/Boy", "ClimbingScript"))["isClimbing"].get<bool>());
    EXPECT_GT(height(d, "Players/Boy"), 1.5) << "a jump that rises needs the world's gravity" << g.run.why();
}

// ---- activity 2 by car ----------------------------------------------------------------

TEST(TraverseWorld, Activity2ByCarOverTheRampBeforeTheCountdownEnds) {
    std::ostringstream s;
    s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    double t = route(s, kCloseTaskAt + 0.5, {"Roads/EastRoad", "Plaza/Showroom"});
    s << t + 0.2 << " tap " << kGo << "\n";
    s << t + 0.8 << " tap Activities/Activity2/ShowroomUI/Right\n";  // the blue car
    s << t + 1.8 << " tap Activities/Activity2/ShowroomUI/Select\n"; // keys 2 s later, the stick a second on
    t += 5.2;
    // Full ahead along the road's north lane: up the ramp, over the ditch, down to the
    // gate, where the player gets out.
    s << t << " down " << e2e::kStick << " 0 " << e2e::kStickPush << "\n";
    s << t + 4.2 << " up " << e2e::kStick << "\n";
    t += 5.0;
    t = route(s, t, {"Fairground/CarPark", "Fairground/Gate", "Fairground/Lamps", "Fairground/DartsCounter"});
    s << t + 0.3 << " tap " << kGo << "\n";
    Played run = play("car", 2, "car.input", s.str(), t + 8);
    ASSERT_EQ(run.r.exitCode, 0) << run.why();
    const json& d = run.r.dump;
    bool reached = false;
    for (const json& line : d["log"]) reached |= line.value("text", "") == "reaches";
    EXPECT_TRUE(reached) << "the car flew the ditch to its landing point";
    // At the stall in time: the countdown stops there and the darts come up (their six
    // throws win or lose the activity: fairplay_e2e_test.cpp).
    EXPECT_TRUE(active(d, "Canvas/HUD/Controls/Darts")) << run.why();
    EXPECT_FALSE(active(d, "Canvas/LevelFailPanel"));
    const json* timer = component(d, "Activities/Activity2/Timer", "MyTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE((*timer)["setval"].get<bool>()) << "the countdown stopped at the stall";
    EXPECT_GT((*timer)["textCount"].get<double>(), 0);
}

} // namespace
