// The hazards played through the runner by touch: the building site's swinging beam
// that ends activity 1 for a kid who walks under it (once), the shark that bites a kid
// wading off the lagoon's beach, and the fixture race whose horse box goes through two
// hurdles to a second place. The crossbow's shots at the lagoon are activity 9's
// (activities_e2e_test.cpp).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RunGame.h"

namespace {

using e2e::go;
using e2e::wait;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;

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

int count(const json& list, const std::string& key, const std::string& has, const std::string& key2 = "",
          const std::string& is2 = "") {
    int n = 0;
    for (const json& e : list)
        n += e.value(key, "").find(has) != std::string::npos && (key2.empty() || e.value(key2, "") == is2);
    return n;
}

// Activity `activity` of the gameplay scene with its task panel closed, then the route
// from its start; the run goes on `settle` seconds after the route's end.
e2e::RunResult play(const std::string& name, int activity, const char* start, const std::vector<e2e::Op>& ops,
                    double settle, std::string& why) {
    auto dir = e2e::scratchDir("hazards-" + name);
    std::ostringstream s;
    s << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double end = e2e::writeRoute(s, start, ops, kCloseTaskAt + 0.3, &notAWay) + settle;
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    std::ofstream(dir / "play.input") << s.str();
    auto r =
        e2e::runGame({"--headless", "--scene", "GamePlay", "--dt", kDt, "--seconds", std::to_string(end), "--pref",
                      "CurrentLevel=" + std::to_string(activity), "--pref", "UnlockedLevel=" + std::to_string(activity),
                      "--prefs", (dir / "p.sqlite").string(), "--input", (dir / "play.input").string()},
                     dir / "dump.json");
    why = s.str() + r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    return r;
}

// On the way to the tower the kid turns into the building site and stands under its
// first beam: the swing catches the kid, the ragdoll falls in the kid's place, and the
// lose panel comes up 2 s later, once: one level-failed event, one interstitial.
TEST(Hazards, TheBuildingSitesBeamEndsActivityOneOnce) {
    std::string why;
    auto r = play("site", 1, "Roads/CityRoad", {go("City/SiteGate"), go("City/SiteBeamNear"), wait(4)}, 6, why);
    ASSERT_EQ(r.exitCode, 0) << why;
    const json& d = r.dump;
    EXPECT_TRUE(active(d, "Canvas/LevelFailPanel")) << why;
    EXPECT_EQ(count(d["analytics"], "id", ":failed"), 1) << d["analytics"].dump();
    EXPECT_EQ(count(d["analytics"], "id", "mode_0:level_1:failed"), 1);
    EXPECT_EQ(count(d["ads"], "event", "requested", "format", "interstitial"), 1) << d["ads"].dump();
    EXPECT_TRUE(active(d, "Ragdolls"));
    EXPECT_TRUE(active(d, "Ragdolls/Boy")) << "the chosen kid's ragdoll";
    EXPECT_FALSE(active(d, "Ragdolls/Girl"));
    EXPECT_FALSE(active(d, "Players/Boy")) << "the kid is gone";
    // The ragdoll lies where the kid was caught, in the side street.
    const json* hips = e2e::findObject(d, "Ragdolls/Boy/Hips");
    ASSERT_TRUE(hips);
    const double y = (*hips)["position"][1].get<double>(), x = (*hips)["position"][0].get<double>();
    EXPECT_LT(y, 0.6) << "down on the ground";
    EXPECT_NEAR(x, 21, 3);
    // The dead camera looks on from the beam's view.
    const json* cam = e2e::findObject(d, "Main Camera");
    const json* view = e2e::findObject(d, "Games/BuildingSite/BeamNear");
    ASSERT_TRUE(cam && view);
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double dk = (*cam)["position"][k].get<double>() - (*view)["position"][k].get<double>();
        d2 += dk * dk;
    }
    EXPECT_LT(d2, 0.5 * 0.5);
}

// A kid wading off the lagoon's beach within 6 m of the shark, which lurks there by the
// pier once its lap is done, is bitten: the red overlay, the kid's hit reaction.
TEST(Hazards, TheSharkBitesAKidWadingWithinSixMetres) {
    std::string why;
    auto r = play("wading", 9, "Roads/BoulevardWest",
                  {go("WaterPark/Entrance"), go("WaterPark/SouthEastOfThePool"), go("WaterPark/NorthEastCorner"),
                   go("Lagoon/Gate"), go("Lagoon/RampFoot"), go("Lagoon/PierStart"), go("Lagoon/Beach"),
                   go("Lagoon/Wading")},
                  1, why);
    ASSERT_EQ(r.exitCode, 0) << why;
    const json& d = r.dump;
    EXPECT_TRUE(active(d, "Canvas/HUD/Damage")) << why;
    const json* anim = component(d, "Players/Boy/Model", "Animator");
    ASSERT_TRUE(anim);
    EXPECT_EQ((*anim)["layers"][0]["state"], "TakeHit");
    const json* shark = component(d, "Games/Lagoon/Shark", "SharkAI");
    ASSERT_TRUE(shark);
    EXPECT_LT((*shark)["SharkDistance"].get<double>(), 6);
    EXPECT_FALSE((*shark)["Attack"].get<bool>()) << "not calmed";
    const json* sharkAnim = component(d, "Games/Lagoon/Shark", "Animator");
    ASSERT_TRUE(sharkAnim);
    EXPECT_EQ((*sharkAnim)["layers"][0]["state"], "Bite");
}

// The fixture race: START sends the "Horse" box down the track through both hurdles to
// the finish: two hearts gone, the third left, and the race finished second.
TEST(Hazards, AFixtureRaceThroughTwoHurdlesFinishesSecond) {
    auto dir = e2e::scratchDir("hazards-race");
    std::ofstream(dir / "race.input") << "1 tap Canvas/Start\n";
    auto r = e2e::runGame({"--headless", "--scene", "HurdlesTest", "--seconds", "12", "--prefs",
                           (dir / "p.sqlite").string(), "--input", (dir / "race.input").string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json& d = r.dump;
    EXPECT_FALSE(active(d, "Canvas/HUD/Hearts/Heart1"));
    EXPECT_FALSE(active(d, "Canvas/HUD/Hearts/Heart2"));
    EXPECT_TRUE(active(d, "Canvas/HUD/Hearts/Heart3"));
    EXPECT_TRUE(active(d, "Canvas/Results/Second"));
    EXPECT_TRUE(active(d, "Canvas/Results/Same"));
    EXPECT_FALSE(active(d, "Canvas/Results/Win"));
    EXPECT_FALSE(active(d, "Canvas/Results/Lose"));
}

} // namespace
