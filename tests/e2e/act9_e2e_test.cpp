// Activity 9, the water park, played from the level selection by touch through its games:
// GO at the ring shop's booth, BUY and SELECT the first ring, up the slide tower, SLIDE
// to sit in the ring and SLIDE to go, LEFT and RIGHT on the way down for the coins, out
// of the pool where the ride lands and round to the lagoon's pier, where the crossbow is
// dragged onto the shark and FIRE wins. Too little cash at the shop offers free cash.
// (The fall from the tower, the lose path, is in activities_e2e_test.cpp's losses.)
//
// The ride lands the kid where its body comes to rest in the pool, so a first run stops
// there and reads where; the walk on to the pier is planned from it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::findComponent;
using e2e::findObject;
using e2e::go;
using e2e::isActive;
using e2e::line;
using e2e::Op;
using e2e::tap;
using e2e::wait;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;
constexpr int kFreshCash = 500;
constexpr int kRingPrice = 300; // the first ring, on display when the shop opens
constexpr int kCoinCash = 10;
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kShop = "Canvas/RingShop";
const std::string kSlideButton = "Canvas/HUD/SlideButton";
const std::string kLeft = "Canvas/HUD/SlideControls/Left";
const std::string kRight = "Canvas/HUD/SlideControls/Right";
const std::string kAim = "Canvas/HUD/CrossBow/Look";
const std::string kFire = "Canvas/HUD/CrossBow/Fire";
const std::string kSlide = "Games/WaterSlide1";
const std::string kSteps = "Activities/Activity9/Steps/";

int pref(const json& dump, const std::string& key) { return e2e::pref(dump, key, -1); }
int events(const json& dump, const std::string& outcome) { return e2e::outcomes(dump, outcome); }

using e2e::Played;

// The level button, Play, the task panel closed, then `route` from the activity's start;
// `t` is set to when the route ends.
std::ostringstream opening(const std::vector<Op>& route, double& t) {
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level9/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    t = e2e::writeRoute(s, "Roads/BoulevardWest", route, kCloseTaskAt + 0.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return s;
}

Played run(const std::string& name, const std::string& script, double seconds, std::vector<std::string> prefs = {}) {
    auto dir = e2e::scratchDir("act9-" + name);
    std::ofstream(dir / "play.input") << script;
    std::vector<std::string> args = e2e::scriptedRun(kDt, seconds, 3, dir / "p.sqlite", dir / "play.input");
    // The girl plays the odd activities.
    prefs.insert(prefs.end(), {"UnlockedLevel=9", "CurrentCharacter=1", "Removeads=1"});
    for (const std::string& kv : prefs) args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    return {e2e::runGame(args, dir / "dump.json"), script};
}

// Into the park, GO at the booth: the shop opens on the first ring.
// (The leg to the booth is held a little longer, to stand where the walk back starts.)
const std::vector<Op> kToTheShop = {go("WaterPark/Entrance"), go("WaterPark/RingShop", 4.8), tap(kGo), wait(1)};

// The first ring bought and chosen (the shop closes two seconds after SELECT), back out
// by the entrance, up the tower, SLIDE to sit, SLIDE to go; LEFT a moment, then RIGHT.
std::vector<Op> downTheSlide() {
    std::vector<Op> ops = kToTheShop;
    ops.insert(ops.end(), {tap(kShop + "/Buy"),
                           wait(0.5),
                           tap(kShop + "/Select"),
                           wait(2.5),
                           go("WaterPark/Entrance"),
                           go("WaterPark/BelowTheStairs"),
                           go("WaterPark/StairsTop", 3),
                           go("WaterPark/OnTheTower"),
                           wait(0.5),
                           tap(kSlideButton),
                           wait(2),
                           tap(kSlideButton),
                           wait(1.5),
                           line("down " + kLeft),
                           wait(1),
                           line("up " + kLeft),
                           wait(1.5),
                           line("down " + kRight),
                           wait(1),
                           line("up " + kRight)});
    return ops;
}
constexpr double kRideSeconds = 16; // from the last steer to the kid at rest in the pool

// The dump when the ride has ended, and when that is.
struct Landed {
    Played p;
    double t = 0;
};
const Landed& landed() {
    static const Landed l = [] {
        Landed out;
        std::ostringstream s = opening(downTheSlide(), out.t);
        out.t += kRideSeconds;
        out.p = run("landed", s.str(), out.t);
        return out;
    }();
    return l;
}

// From where the ride left the kid: into the pool, out over its ramp and round to the
// lagoon's pier; GO takes the crossbow.
std::ostringstream toThePier(double& t) {
    const Landed& l = landed();
    std::ostringstream s = opening(downTheSlide(), t);
    t = l.t;
    const json* girl = findObject(l.p.r.dump, "Players/Girl");
    EXPECT_TRUE(girl) << l.p.why();
    if (!girl) return s;
    const e2e::Place pool = e2e::place("WaterPark/InThePool");
    const double dx = pool.x - (*girl)["position"][0].get<double>(), dz = pool.z - (*girl)["position"][2].get<double>();
    t = e2e::holdStick(s, t, dx, dz, std::hypot(dx, dz) / e2e::kWalk);
    std::string notAWay;
    t = e2e::writeRoute(s, "WaterPark/InThePool",
                        {go("WaterPark/PoolRampInside"), go("WaterPark/PoolRampOutside"),
                         go("WaterPark/SouthEastOfThePool"), go("WaterPark/NorthEastCorner"), go("Lagoon/Gate"),
                         go("Lagoon/RampFoot"), go("Lagoon/PierStart"), go("Lagoon/CrossBowStand"), tap(kGo), wait(1)},
                        t, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return s;
}

// What the coins picked up on the way down paid (the runs are repeatable: the win's
// ride is the same as the landed run's).
int rideCash() { return pref(landed().p.r.dump, "Cash") - (kFreshCash - kRingPrice); }

// The ride: the ring bought and chosen, the kid down Slide 1 in it and out in the pool,
// back among the players; the arrival spent, the trap disarmed, the way on shown.
TEST(WaterParkActivity, TheRingIsBoughtAndSlideOneRiddenIntoThePool) {
    const Played& p = landed().p;
    ASSERT_EQ(p.r.exitCode, 0) << p.why();
    const json& d = p.r.dump;
    EXPECT_EQ(pref(d, "Rings0"), 1) << p.why();
    EXPECT_EQ(pref(d, "CurrentBoatAndRings"), 0);
    EXPECT_FALSE(isActive(d, kShop));
    const json* girl = findObject(d, "Players/Girl");
    ASSERT_TRUE(girl) << "back among the players\n" << p.why();
    const e2e::Place end = e2e::place("WaterPark/SlideEnd1");
    EXPECT_LT(std::hypot((*girl)["position"][0].get<double>() - end.x, (*girl)["position"][2].get<double>() - end.z),
              6);
    EXPECT_FALSE(isActive(d, kSlide + "/Ride/End")) << "arrived";
    EXPECT_FALSE(isActive(d, "Activities/Activity9/Trap"));
    EXPECT_FALSE(isActive(d, kSteps + "Pool"));
    EXPECT_TRUE(isActive(d, kSteps + "Pier")) << "on to the lagoon";
    EXPECT_GT(rideCash(), 0) << "steered through some coins";
    EXPECT_EQ(rideCash() % kCoinCash, 0) << "whole coins";
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
}

// The whole activity: the shark shot from the pier wins, once, paid on top of what the
// ride earned and the ring cost.
TEST(WaterParkActivity, TheShopTheSlideAndTheShotAtTheSharkWin) {
    double t = 0;
    std::ostringstream s = toThePier(t);
    s << t << " drag " << kAim << " -34 -179\n" << t + 1 << " tap " << kFire << "\n";
    const Played p = run("won", s.str(), t + 1.3 + 8);
    ASSERT_EQ(p.r.exitCode, 0) << p.why();
    const json& d = p.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << p.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << p.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(events(d, ":cleared"), 1) << d["analytics"].dump();
    EXPECT_EQ(events(d, ":failed"), 0);
    EXPECT_EQ(pref(d, "UnlockedLevel"), 9) << "the last activity";
    EXPECT_EQ(pref(d, "CurrentLevel"), 9);
    EXPECT_EQ(pref(d, "Cash"), kFreshCash + 1000 + rideCash() - kRingPrice) << rideCash() / kCoinCash << " coins";
    // The game's own end: the ride arrived and the ring chosen is owned.
    EXPECT_FALSE(isActive(d, kSlide + "/Ride/End"));
    const int ring = pref(d, "CurrentBoatAndRings");
    EXPECT_EQ(ring, 0);
    EXPECT_EQ(pref(d, "Rings" + std::to_string(ring)), 1);
    // The shot at the shark is over: normal speed, the bolt gone, the camera let go.
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(findObject(d, "Bolt"), nullptr);
    const json* follow = findComponent(d, "Games/Lagoon/AimCamera", "CameraFollow");
    EXPECT_TRUE(!follow || !(*follow)["enabled"].get<bool>());
    EXPECT_TRUE(isActive(d, "Players/Girl"));
}

// Short of the ring's price: BUY shows the notice and offers free cash; nothing is
// bought and the shop stays the step to do.
TEST(WaterParkActivity, TooLittleCashAtTheShopOffersFreeCash) {
    double t = 0;
    std::ostringstream s = opening(kToTheShop, t);
    s << t << " tap " << kShop << "/Buy\n";
    const Played p = run("short", s.str(), t + 0.6, {"Cash=100"});
    ASSERT_EQ(p.r.exitCode, 0) << p.why();
    const json& d = p.r.dump;
    EXPECT_TRUE(isActive(d, "Canvas/RewardPanel")) << p.why();
    EXPECT_TRUE(isActive(d, kShop + "/Alert"));
    EXPECT_EQ(pref(d, "Cash"), 100);
    EXPECT_EQ(pref(d, "Rings0"), -1);
    EXPECT_TRUE(isActive(d, kSteps + "Ring"));
    EXPECT_FALSE(isActive(d, kSteps + "Stairs"));
}

// At the pier the aim is dragged up into the empty sky and FIRE pressed: 0.3 s later
// the bolt flies along the camera's centre ray, ahead of it, not towards the world's
// origin (nothing lies under the ray for it to aim at).
TEST(WaterParkActivity, ACrossBowShotAtTheSkyFliesAlongTheCentreRay) {
    double t = 0;
    std::ostringstream s = toThePier(t);
    s << t << " drag " << kAim << " 0 250\n" << t + 1 << " tap " << kFire << "\n";
    const Played p = run("sky-shot", s.str(), t + 1.3 + 0.3);
    ASSERT_EQ(p.r.exitCode, 0) << p.why();
    const json& d = p.r.dump;
    const json* bolt = findObject(d, "Bolt");
    const json* cam = findObject(d, "Games/Lagoon/AimCamera");
    const json* eye = findObject(d, "Games/Lagoon/Stand/Eye");
    ASSERT_TRUE(bolt && cam && eye) << p.why();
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

} // namespace
