// The water park's test scene through the real runner, played by touch: the shop on a
// fresh install, ring 1 bought with exactly its price and selected, the walk up the
// ramp, boarding, the start, a left press and its release on the way down, and the
// arrival in the pool, with the boy and with the girl; the flowing water's offset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kShop = "Canvas/RingShop";
const std::string kSlide = "Games/WaterSlide";
const std::string kTube = kSlide + "/Body/Tube";

const json* component(const json& dump, const std::string& path, const std::string& type) {
    const json* o = e2e::findObject(dump, path);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

int pref(const json& dump, const std::string& key, int fallback = -1) {
    return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : fallback;
}

// The whole visit as a player plays it: ring 1 bought and selected, up the ramp onto
// the slide's top, SLIDE twice, LEFT held a moment on the way down.
std::string visit() {
    std::ostringstream s;
    s << "0.5 tap " << kShop << "/Right\n"
      << "1.0 tap " << kShop << "/Buy\n"
      << "1.5 tap " << kShop << "/Select\n";
    e2e::holdStick(s, 1.6, 0, 1, 3.4); // up the ramp, onto the top
    s << "5.8 tap Canvas/HUD/SlideButton\n"
      << "8.0 tap Canvas/HUD/SlideButton\n"
      << "8.4 down Canvas/HUD/SlideControls/Left\n"
      << "9.2 up Canvas/HUD/SlideControls/Left\n";
    return s.str();
}

e2e::RunResult play(const std::string& name, const std::string& script, double seconds,
                    const std::map<std::string, int>& prefs = {}) {
    auto dir = e2e::scratchDir(name);
    const fs::path input = dir / "play.input";
    std::ofstream(input) << script;
    std::vector<std::string> args = {
        "--headless",   "--scene",   "WaterParkTest",        "--prefs", (dir / "p.sqlite").string(), "--input",
        input.string(), "--seconds", std::to_string(seconds)};
    for (const auto& [k, v] : prefs) args.insert(args.end(), {"--pref", k + "=" + std::to_string(v)});
    return e2e::runGame(args, dir / "dump.json");
}

TEST(WaterParkE2E, AFreshInstallOpensTheShopOnModelZeroLocked) {
    e2e::RunResult r = play("waterpark-fresh", "", 1);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* shop = component(r.dump, "Games/RingShop/Shop", "SlideRingsAndBoatSelection");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*shop)["chIndex"], 0);
    EXPECT_EQ(pref(r.dump, "CurrentBoatAndRings"), 0);
    EXPECT_TRUE((*component(r.dump, kShop + "/Lock", "Image"))["enabled"].get<bool>());
    EXPECT_TRUE(active(r.dump, kShop + "/Buy"));
    EXPECT_FALSE(active(r.dump, kShop + "/Left"));
    EXPECT_TRUE(active(r.dump, kShop + "/Right"));
}

struct Moment {
    double at;
    const char* what;
};

class WaterParkRide : public ::testing::TestWithParam<int> {};

TEST_P(WaterParkRide, BuySelectBoardSteerAndArrive) {
    const int character = GetParam();
    const std::string kid = character == 1 ? "Girl" : "Boy";
    const std::map<std::string, int> prefs = {{"Cash", 300}, {"CurrentCharacter", character}};
    const std::string tag = "waterpark-" + kid;

    // Holding LEFT on the way down: the tube is seated with the kid, on lane 2, in ring 1.
    e2e::RunResult held = play(tag + "-held", visit(), 8.8, prefs);
    ASSERT_EQ(held.exitCode, 0) << held.output;
    EXPECT_EQ(pref(held.dump, "Cash"), 0);
    EXPECT_EQ(pref(held.dump, "Rings1"), 1);
    EXPECT_EQ(pref(held.dump, "CurrentBoatAndRings"), 1);
    EXPECT_TRUE(active(held.dump, kTube + "/" + kid)) << "the kid in play rides in the tube";
    EXPECT_EQ(e2e::findObject(held.dump, kTube + "/" + (character == 1 ? "Boy" : "Girl")), nullptr);
    EXPECT_TRUE(active(held.dump, kTube + "/DuckRing")) << "ring 1 on the ride";
    EXPECT_FALSE(active(held.dump, kTube + "/Ring"));
    EXPECT_EQ((*component(held.dump, kTube, "TubeController"))["cur_index"], 2);
    EXPECT_FALSE((*component(held.dump, kSlide + "/Body", "RigidBody"))["isKinematic"].get<bool>());
    EXPECT_TRUE(active(held.dump, kSlide + "/Body/RideCamera"));
    EXPECT_FALSE(active(held.dump, "Main Camera"));
    EXPECT_TRUE(active(held.dump, "Canvas/HUD/SlideControls"));
    EXPECT_FLOAT_EQ((*component(held.dump, "Canvas/HUD/Controls", "CanvasGroup"))["alpha"].get<float>(), 0);

    // Let go: back to lane 3.
    e2e::RunResult released = play(tag + "-released", visit(), 9.6, prefs);
    ASSERT_EQ(released.exitCode, 0) << released.output;
    EXPECT_EQ((*component(released.dump, kTube, "TubeController"))["cur_index"], 3);

    // Down in the pool: out of the tube, upright, walking again, the splash going off.
    e2e::RunResult end = play(tag + "-end", visit(), 20, prefs);
    ASSERT_EQ(end.exitCode, 0) << end.output;
    const json* out = e2e::findObject(end.dump, kid);
    ASSERT_NE(out, nullptr) << "unparented at the scene's root";
    for (int k = 0; k < 3; ++k) EXPECT_NEAR((*out)["rotation"][k].get<double>(), 0, 1e-3);
    EXPECT_GT((*out)["position"][2].get<double>(), 40) << "in the pool";
    EXPECT_TRUE(active(end.dump, kSlide + "/Ride/EndSplash"));
    EXPECT_FALSE(active(end.dump, kSlide + "/Ride/End"));
    EXPECT_TRUE(active(end.dump, "Main Camera"));
    EXPECT_FALSE(active(end.dump, "Canvas/HUD/SlideControls"));
    EXPECT_FLOAT_EQ((*component(end.dump, "Canvas/HUD/Controls", "CanvasGroup"))["alpha"].get<float>(), 1);
    const json* body = component(end.dump, kid, "RigidBody");
    EXPECT_TRUE((*body)["useGravity"].get<bool>());
    EXPECT_FALSE((*body)["isKinematic"].get<bool>());

    // The water keeps flowing, its offset inside 0..10 and one step.
    for (const char* w : {"Games/WaterSlide/SlideWater", "Water/PoolWater"}) {
        const double y = (*component(end.dump, w, "WaterFlow"))["y"].get<double>();
        EXPECT_GE(y, 0) << w;
        EXPECT_LE(y, 10 + 1.0 / 60 + 1e-4) << w;
    }
}

INSTANTIATE_TEST_SUITE_P(BoyAndGirl, WaterParkRide, ::testing::Values(0, 1));

} // namespace

namespace {

// The open world: activity 9 up the slide tower as its route goes, then the world's
// Slide 1 ridden with SLIDE instead of the activity's GO: held on the slide all the way
// down, out of the tube in the pool, and the activity still on (nothing lost).
TEST(WaterParkE2E, TheWorldsSlideOneIsRiddenIntoThePool) {
    using e2e::go;
    auto dir = e2e::scratchDir("waterpark-world");
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level9/Button\n0.8 tap Canvas/Play\n12 tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    double t = e2e::writeRoute(s, "Roads/BoulevardWest",
                               {go("WaterPark/Entrance"), go("WaterPark/BelowTheStairs"), go("WaterPark/StairsTop", 3),
                                go("WaterPark/OnTheTower")},
                               12.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    s << t + 0.5 << " tap Canvas/HUD/SlideButton\n" << t + 3 << " tap Canvas/HUD/SlideButton\n";
    const double end = t + 3 + 16;
    std::ofstream(dir / "play.input") << s.str();
    e2e::RunResult r =
        e2e::runGame({"--headless", "--scene", "LevelSelection", "--dt", "0.033", "--seconds", std::to_string(end),
                      "--seed", "3", "--prefs", (dir / "p.sqlite").string(), "--input", (dir / "play.input").string(),
                      "--pref", "UnlockedLevel=9", "--pref", "Removeads=1"},
                     dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* kid = e2e::findObject(r.dump, "Boy");
    ASSERT_NE(kid, nullptr) << "out of the tube at the scene's root\n" << s.str();
    const e2e::Place pool = e2e::place("WaterPark/SlideEnd1");
    const json& p = (*kid)["position"];
    EXPECT_LT(std::hypot(p[0].get<double>() - pool.x, p[2].get<double>() - pool.z), 6) << p.dump();
    EXPECT_LT(p[1].get<double>(), 2.5) << "down in the pool";
    EXPECT_TRUE(active(r.dump, "Games/WaterSlide1/Ride/EndSplash"));
    EXPECT_FALSE(active(r.dump, "Canvas/LevelFailPanel"));
    EXPECT_TRUE(active(r.dump, "Main Camera"));
    // The pool's surface and Slide 1's water flow, within 0..10 and one step.
    for (const char* w : {"World/WaterPark/PoolWater", "Games/WaterSlide1/SlideWater"}) {
        const json* flow = component(r.dump, w, "WaterFlow");
        ASSERT_NE(flow, nullptr) << w;
        EXPECT_GT((*flow)["y"].get<double>(), 0) << w;
        EXPECT_LE((*flow)["y"].get<double>(), 10 + 0.033 + 1e-4) << w;
    }
}

// The shop by the entrance in the open world: GO at its booth opens it, ring 1 is
// bought with exactly its price, and the close button leaves the showroom.
TEST(WaterParkE2E, TheShopByTheEntranceOpensSellsAndCloses) {
    using e2e::go;
    auto dir = e2e::scratchDir("waterpark-shop");
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level9/Button\n0.8 tap Canvas/Play\n12 tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double t =
        e2e::writeRoute(s, "Roads/BoulevardWest", {go("WaterPark/Entrance"), go("WaterPark/RingShop")}, 12.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    s << t + 0.5 << " tap Canvas/HUD/Controls/Action\n"
      << t + 1.5 << " tap Canvas/RingShop/Right\n"
      << t + 2.5 << " tap Canvas/RingShop/Buy\n";
    auto run = [&](double seconds, const std::string& more, const std::string& name) {
        std::ofstream(dir / (name + ".input")) << s.str() << more;
        return e2e::runGame({"--headless", "--scene", "LevelSelection", "--dt", "0.033", "--seconds",
                             std::to_string(seconds), "--seed", "3", "--prefs", (dir / (name + ".sqlite")).string(),
                             "--input", (dir / (name + ".input")).string(), "--pref", "UnlockedLevel=9", "--pref",
                             "Removeads=1", "--pref", "Cash=300"},
                            dir / (name + ".json"));
    };
    e2e::RunResult open = run(t + 3, "", "open");
    ASSERT_EQ(open.exitCode, 0) << open.output;
    EXPECT_TRUE(active(open.dump, "Canvas/RingShop")) << s.str();
    EXPECT_TRUE(active(open.dump, "Games/RingShop/ShopCamera"));
    EXPECT_EQ(pref(open.dump, "Rings1"), 1);
    EXPECT_EQ(pref(open.dump, "Cash"), 0);
    EXPECT_EQ(pref(open.dump, "CurrentBoatAndRings"), 1);
    EXPECT_TRUE(active(open.dump, "Games/RingShop/Models/DuckRing"));

    std::ostringstream close;
    close << t + 3.5 << " tap Canvas/RingShop/Close\n";
    e2e::RunResult closed = run(t + 4.5, close.str(), "closed");
    ASSERT_EQ(closed.exitCode, 0) << closed.output;
    EXPECT_FALSE(active(closed.dump, "Canvas/RingShop"));
    EXPECT_FALSE(active(closed.dump, "Games/RingShop/ShopCamera"));
    EXPECT_EQ(pref(closed.dump, "CurrentBoatAndRings"), 1) << "closing keeps the choice";
}

} // namespace
