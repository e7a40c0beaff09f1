// Activity 7 played from the level selection, by touch, through its games: the ball run
// on the park's north lane (LEFT and RIGHT held round the walls, JUMP under the bars, a
// coin in each wall's way past), then the roller coaster ridden from RIDE to the car's
// return, with a pause on the way that holds the ride. The run lost on three bars, or
// with the ball driven into the first wall, loses the activity once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::findComponent;
using e2e::go;
using e2e::isActive;
using e2e::Op;
using e2e::pref;
using e2e::tap;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;
constexpr int kActivity = 7;
constexpr int kCoins = 3;
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kRun = "Canvas/HUD/Controls/BallRun/";
const std::string kRide = "Canvas/HUD/Controls/Coaster/Ride";
const std::string kCoaster = "Games/Coaster";

int coinCash() {
    std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/prefabs/Coin.json");
    const json coin = json::parse(in, nullptr, false);
    for (const json& c : coin["root"]["components"])
        if (c["type"] == "PickupItem") return c["CoinsCash"].get<int>();
    return -1;
}

// The coins of the run the rider took (a taken coin is gone from the scene).
int coinsTaken(const json& dump) {
    int n = 0;
    for (int i = 0; i < kCoins; ++i)
        n += e2e::findObject(dump, "Games/BallRun/Run/Coins/Coin" + std::to_string(i)) == nullptr;
    return n;
}

// The hearts still up on the run's controls (which are put away by now).
int heartsLeft(const json& dump) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const json* heart = e2e::findObject(dump, kRun + "Hearts/Heart" + std::to_string(i));
        n += heart && (*heart)["activeSelf"].get<bool>();
    }
    return n;
}

double rideTime(const json& dump) {
    const json* c = findComponent(dump, kCoaster + "/Ride", "RollerCoster");
    return c ? (*c)["animtime"].get<double>() : -1;
}

using e2e::Played;

Played run(const std::string& name, const std::string& script, double seconds) {
    auto dir = e2e::scratchDir("act7-" + name);
    std::ofstream(dir / "play.input") << script;
    std::vector<std::string> args = e2e::scriptedRun(kDt, seconds, 3, dir / "p.sqlite", dir / "play.input");
    // The girl plays the odd activities.
    for (const std::string& kv :
         {std::string("UnlockedLevel=7"), std::string("CurrentCharacter=1"), std::string("Removeads=1")})
        args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    Played out;
    out.r = e2e::runGame(args, dir / "dump.json");
    out.script = script;
    return out;
}

// The ways walked: from the boulevard up the park's west side, under the coaster's
// track, to the lane's start; and back from there to the station's platform.
const char* const kStart = "Roads/BoulevardEast";
const std::vector<std::string> kToTheRun = {"AmusementPark/Entrance",        "AmusementPark/Path",
                                            "AmusementPark/StationRamp",     "AmusementPark/WestOfTheRamp",
                                            "AmusementPark/NorthOfTheTrack", "AmusementPark/BallRunCorner",
                                            "AmusementPark/BallRunStart"};
const std::vector<std::string> kToTheCoaster = {"AmusementPark/BallRunCorner", "AmusementPark/NorthOfTheTrack",
                                                "AmusementPark/WestOfTheRamp", "AmusementPark/StationRamp",
                                                "AmusementPark/Platform"};

std::vector<Op> walk(const std::vector<std::string>& way, const std::vector<Op>& then) {
    std::vector<Op> ops;
    for (const std::string& p : way) ops.push_back(go(p));
    ops.insert(ops.end(), then.begin(), then.end());
    return ops;
}

// The level button and Play, the task panel closed, then up the park's west side,
// under the coaster's track, to the lane's start, and GO. Returns when GO is tapped.
double toTheBallRun(std::ostream& s) {
    s << "0.5 tap Canvas/Levels/Level" << kActivity << "/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double t =
        e2e::writeRoute(s, kStart, walk(kToTheRun, {e2e::wait(0.5), tap(kGo)}), kCloseTaskAt + 0.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return t;
}

// The run from GO at `t0`: round the three walls (open on alternate sides) and, when
// `duck`, JUMP just before each bar; when `steer` is false the ball goes straight on.
void ballRun(std::ostream& s, double t0, bool steer, bool duck) {
    auto at = [&](double dt, const std::string& what) { s << t0 + dt << " " << what << "\n"; };
    if (!steer) return;
    at(0.8, "down " + kRun + "Left");
    at(1.3, "up " + kRun + "Left");
    if (duck) at(3.3, "tap " + kRun + "Jump");
    at(3.6, "down " + kRun + "Right");
    at(4.8, "up " + kRun + "Right");
    if (duck) at(6.0, "tap " + kRun + "Jump");
    at(6.3, "down " + kRun + "Left");
    at(7.5, "up " + kRun + "Left");
    if (duck) at(8.7, "tap " + kRun + "Jump");
}

constexpr double kRunOver = 15; // the finish, the beat, and the kid back at the start

// After the run: back down the west side to the ramp, up to the station (GO) and RIDE.
// Returns when RIDE is tapped.
double toTheCoaster(std::ostream& s, double t) {
    std::string notAWay;
    t = e2e::writeRoute(s, kToTheRun.back(), walk(kToTheCoaster, {tap(kGo), e2e::wait(0.5), tap(kRide)}), t, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return t;
}

constexpr double kPauseAfter = 20, kPauseFor = 5;

struct WinScript {
    std::string text;
    double rideAt = 0;
};

const WinScript& winScript() {
    static const WinScript w = [] {
        WinScript out;
        std::ostringstream s;
        const double go = toTheBallRun(s);
        ballRun(s, go, true, true);
        out.rideAt = toTheCoaster(s, go + kRunOver);
        s << out.rideAt + kPauseAfter << " tap Canvas/HUD/Pause\n"
          << out.rideAt + kPauseAfter + kPauseFor << " tap Canvas/PausePanel/Window/Resume\n";
        out.text = s.str();
        return out;
    }();
    return w;
}

// The ball run steered and ducked to the finish, every coin taken; the coaster ridden
// its 76 s (a 5 s pause on the way) home: the win, paid with the coins.
TEST(Act7, TheBallRunThenTheCoasterWinTheParkWithItsCoins) {
    const WinScript& w = winScript();
    const Played p = run("won", w.text, w.rideAt + kPauseFor + 76 + 12);
    const json& d = p.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << p.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << p.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(coinsTaken(d), kCoins) << "a coin in each wall's way past";
    EXPECT_EQ(pref(d, "Cash", -1), 500 + 1000 + kCoins * coinCash());
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), kActivity + 1);
    EXPECT_EQ(pref(d, "CurrentLevel", -1), kActivity);
    EXPECT_EQ(e2e::outcomes(d, ":cleared"), 1) << d["analytics"].dump();
    EXPECT_EQ(e2e::outcomes(d, ":failed"), 0);
    EXPECT_DOUBLE_EQ(rideTime(d), 76) << "the whole ride";
    EXPECT_FALSE(isActive(d, kCoaster + "/Ride")) << "the ride put away after the car came home";
    EXPECT_TRUE(isActive(d, kCoaster + "/Celebration"));
    EXPECT_FALSE(isActive(d, "Games/BallRun/Run")) << "the run put away";
    EXPECT_FALSE(isActive(d, "Canvas/HUD/Controls/BallRun"));
    EXPECT_EQ(heartsLeft(d), 3);
    EXPECT_TRUE(isActive(d, "Players/Girl")) << "back after the ending";
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_TRUE(isActive(d, "Games/ParkVisitors/AI1"));
}

// The pause panel up 20 s into the ride holds it: 4 s later the ride has not moved on.
TEST(Act7, APauseDuringTheRideHoldsIt) {
    const WinScript& w = winScript();
    const double pauseAt = w.rideAt + kPauseAfter;
    const Played before = run("pause-tapped", w.text, pauseAt + 0.2);
    const Played held = run("pause-held", w.text, pauseAt + 4);
    ASSERT_EQ(held.r.dump["scene"], "GamePlay") << held.why();
    EXPECT_TRUE(isActive(held.r.dump, "Canvas/PausePanel")) << held.why();
    EXPECT_EQ(held.r.dump["timeScale"], 0.0);
    const double t = rideTime(before.r.dump);
    EXPECT_GT(t, kPauseAfter - 2) << before.why();
    EXPECT_NEAR(rideTime(held.r.dump), t, 0.1) << "held by the pause";
    EXPECT_TRUE(isActive(held.r.dump, kCoaster + "/Ride"));
}

// The two ways to lose the run: three bars taken standing (the third heart), or the ball
// driven straight into the first wall. The lose panel, once; nothing stored but the
// coins the rider took on the way.
TEST(Act7, TheRunLostLosesTheActivityOnce) {
    struct Case {
        const char* name;
        bool steer;
        int coins, hearts; // taken, and left
    };
    for (const Case& c : {Case{"three-bars", true, kCoins, 0}, Case{"wall", false, 0, 3}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream s;
        const double go = toTheBallRun(s);
        ballRun(s, go, c.steer, false);
        // Then the way to the coaster is walked and RIDE tapped: nothing is offered.
        toTheCoaster(s, go + kRunOver);
        const Played p = run(c.name, s.str(), go + kRunOver + 20);
        const json& d = p.r.dump;
        ASSERT_EQ(d["scene"], "GamePlay") << p.why();
        EXPECT_TRUE(isActive(d, "Canvas/LevelFailPanel")) << p.why();
        EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
        EXPECT_EQ(e2e::outcomes(d, ":failed"), 1) << d["analytics"].dump();
        EXPECT_EQ(e2e::outcomes(d, ":cleared"), 0);
        EXPECT_EQ(coinsTaken(d), c.coins);
        EXPECT_EQ(heartsLeft(d), c.hearts);
        EXPECT_EQ(pref(d, "Cash", -1), c.coins ? 500 + c.coins * coinCash() : -1) << "only the coins taken";
        EXPECT_EQ(pref(d, "UnlockedLevel", -1), kActivity);
        EXPECT_FALSE(isActive(d, "Activities/Activity7/Steps")) << "nothing left to win";
        EXPECT_FALSE(isActive(d, kCoaster + "/Ride")) << "no ride offered";
        EXPECT_DOUBLE_EQ(rideTime(d), 0);
    }
}

// Every arrow of the activity's steps lies on the ways walked and points along its leg
// (within 10 degrees); the two long walks, to the lane and back to the ramp, have arrows.
TEST(Act7, TheArrowsLieAlongTheWaysWalked) {
    auto dir = e2e::scratchDir("act7-arrows");
    auto r =
        e2e::runGame({"--headless", "--scene", "GamePlay", "--seconds", "1", "--prefs", (dir / "p.sqlite").string()},
                     dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    struct Leg {
        e2e::Place a, b;
    };
    // The steps up to the lane are walked to on the way out, the rest on the way back
    // (along the same ways the other way round).
    auto legsOf = [](std::string from, const std::vector<std::string>& way) {
        std::vector<Leg> legs;
        for (const std::string& to : way) {
            legs.push_back({e2e::place(from), e2e::place(to)});
            from = to;
        }
        return legs;
    };
    const std::vector<Leg> out = legsOf(kStart, kToTheRun), back = legsOf(kToTheRun.back(), kToTheCoaster);
    const std::string steps = "Activities/Activity7/Steps/";
    int lane = 0, stairs = 0;
    for (const json& o : r.dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(steps, 0) != 0 || path.find("/Arrow") == std::string::npos) continue;
        const bool outward = path.rfind(steps + "ParkGate/", 0) == 0 || path.rfind(steps + "Lane/", 0) == 0;
        lane += path.rfind(steps + "Lane/", 0) == 0;
        stairs += path.rfind(steps + "Stairs/", 0) == 0;
        const double x = o["position"][0].get<double>(), z = o["position"][2].get<double>();
        double best = 1e9, legYaw = 0;
        for (const Leg& l : outward ? out : back) {
            const double dx = l.b.x - l.a.x, dz = l.b.z - l.a.z, len2 = dx * dx + dz * dz;
            const double u = len2 > 0 ? std::clamp(((x - l.a.x) * dx + (z - l.a.z) * dz) / len2, 0.0, 1.0) : 0;
            const double d = std::hypot(l.a.x + u * dx - x, l.a.z + u * dz - z);
            if (d < best) best = d, legYaw = std::atan2(dx, dz) * 180 / 3.14159265358979323846;
        }
        EXPECT_LT(best, 0.75) << path << " is off the ways walked";
        const double off = std::remainder(o["rotation"][1].get<double>() - legYaw, 360.0);
        EXPECT_LT(std::fabs(off), 10) << path << " points " << off << " degrees off its leg";
    }
    EXPECT_GT(lane, 0) << "no arrow on the way to the lane";
    EXPECT_GT(stairs, 0) << "no arrow on the way back to the ramp";
}

} // namespace
