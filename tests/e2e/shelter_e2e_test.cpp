// The animal shelter's chores through the real runner on ShelterTest, played by touch:
// the food dragged to the dog twice (paid once), the panda's water and food, the brush
// held on the kennel's dirt until it is clean, and the hurt Dalmatian iced, soaked and
// bandaged (and treated again after a restart).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ChoreTouch.h"
#include "RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(TOWNPLAY_DEFAULT_ASSETS);
const std::string kShelter = "Canvas/HUD/Shelter";
const std::string kGame = "Games/Shelter";
const char* const kPlaces[] = {"Head", "Back", "FrontLeg"};

using e2e::findComponent;
using e2e::isActive;
using e2e::rub;
using e2e::Screen;

int pref(const json& dump, const std::string& key) { return dump["prefs"].value(key, -1); }

e2e::RunResult play(const std::string& name, const std::string& script, double seconds,
                    const std::string& scene = "ShelterTest", const fs::path& assets = {}) {
    e2e::RunResult r = assets.empty() ? e2e::playScene(scene, name, script, seconds)
                                      : e2e::playScene(scene, name, script, seconds, {"--assets", assets.string()});
    // Every touch of the script landed on what it meant.
    if (r.dump.contains("log"))
        for (const auto& l : r.dump["log"]) {
            const std::string text = l["text"];
            EXPECT_EQ(text.find("nothing on screen to touch"), std::string::npos) << name << ": " << text;
            EXPECT_EQ(text.find("no finger is down there"), std::string::npos) << name << ": " << text;
        }
    return r;
}

// Where things show on the screen once a chore has opened: read from a short run that
// only opens it.
Screen look(const std::string& chore, const std::vector<std::string>& items) {
    auto r = play("shelter-look-" + chore, "1.0 tap " + kShelter + "/Chooser/" + chore + "\n", 1.5);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Screen s;
    EXPECT_TRUE(s.read(r.dump, items)) << "not all of the chore's items are there";
    return s;
}

// ---- feeding -------------------------------------------------------------------------

TEST(ShelterEndToEnd, FoodTouchedToTheDogTwiceFeedsAndPaysOnce) {
    const std::string food = kShelter + "/Feeding/Food", dog = kShelter + "/Feeding/Dog";
    const Screen screen = look("Feed", {food, dog});
    std::ostringstream s;
    s << "1.0 tap " << kShelter << "/Chooser/Feed\n";
    double t = rub(s, screen, food, {dog}, 1.5, 0.4);
    t = rub(s, screen, food, {dog}, t, 0.4); // again while the dog eats
    auto r = play("shelter-feed", s.str(), t + 6);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(isActive(r.dump, food)) << "the food is gone";
    EXPECT_EQ(pref(r.dump, "Cash"), 1500) << "one ActivityComplete, not two";
    EXPECT_TRUE(isActive(r.dump, "Canvas/LevelCompletePanel"));
}

// ---- the panda -----------------------------------------------------------------------

TEST(ShelterEndToEnd, PandaEatsAtItsSpotAfterWaterAndFood) {
    // Water at 2 s; its button back after 6.5 s; food at 9 s: the panda eats from 14.8 s.
    const std::string script = "1.0 tap " + kShelter + "/Chooser/Panda\n2.0 tap " + kShelter +
                               "/Panda/Water\n9.0 tap " + kShelter + "/Panda/Food\n";
    auto early = play("shelter-panda-early", script, 14.4);
    ASSERT_EQ(early.exitCode, 0) << early.output;
    const json* anim = findComponent(early.dump, kGame + "/Pen/Panda", "Animator");
    ASSERT_NE(anim, nullptr);
    EXPECT_NE((*anim)["layers"][0]["state"], "Eating") << "not before 5.8 s after the food press";
    EXPECT_TRUE(isActive(early.dump, kGame + "/Pen/Camera")) << "the feeding camera still on";
    const json* feeder = findComponent(early.dump, kGame + "/Pen/Feeder", "Animator");
    ASSERT_NE(feeder, nullptr);
    EXPECT_EQ((*feeder)["layers"][0]["state"], "FoodFeeder");

    auto r = play("shelter-panda", script, 15.2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    anim = findComponent(r.dump, kGame + "/Pen/Panda", "Animator");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ((*anim)["layers"][0]["state"], "Eating");
    const json* panda = e2e::findObject(r.dump, kGame + "/Pen/Panda");
    const json* spot = e2e::findObject(r.dump, kGame + "/Pen/EatingSpot");
    ASSERT_TRUE(panda && spot);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((*panda)["position"][i].get<double>(), (*spot)["position"][i].get<double>(), 1e-3);
    EXPECT_TRUE(isActive(r.dump, kGame + "/Pen/Cheer")) << "TaskComplete's effect";
    EXPECT_FALSE(isActive(r.dump, kGame + "/Pen/Camera")) << "control is back with the player's camera";
    EXPECT_FALSE(isActive(r.dump, kShelter + "/Panda"));
}

// ---- the kennel ----------------------------------------------------------------------

TEST(ShelterEndToEnd, BrushHeldOnTheDirtCleansTheKennel) {
    const std::string brush = kShelter + "/Kennel/Brush", dirt = kShelter + "/Kennel/Dirt";
    const Screen screen = look("Kennel", {brush, dirt});
    std::ostringstream s;
    s << "1.0 tap " << kShelter << "/Chooser/Kennel\n";
    const double t = rub(s, screen, brush, {dirt}, 1.5, 8.5);
    auto r = play("shelter-kennel", s.str(), t + 3.5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int dust = 0;
    for (const auto& o : r.dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(kGame + "/Kennel/Dirt/", 0) != 0) continue;
        ++dust;
        const json* m = findComponent(r.dump, path, "MeshRenderer");
        ASSERT_NE(m, nullptr) << path;
        EXPECT_LE((*m)["materials"][0]["color"][3].get<double>(), 0) << path;
    }
    EXPECT_EQ(dust, 4);
    const json* bar = findComponent(r.dump, kShelter + "/Kennel/Bar", "Slider");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR((*bar)["value"].get<double>(), 1, 1e-5);
    EXPECT_FALSE(isActive(r.dump, brush)) << "the brush is gone";
    EXPECT_EQ(pref(r.dump, "Cash"), 1500);
}

// ---- the hurt Dalmatian --------------------------------------------------------------

const std::string kVet = kShelter + "/Vet";

Screen vetScreen() {
    std::vector<std::string> items = {kVet + "/Ice", kVet + "/Pad", kVet + "/Jar", kVet + "/Cotton", kVet + "/Bandage"};
    for (const char* p : kPlaces) items.push_back(kVet + "/" + p);
    return look("Vet", items);
}

// The whole treatment from `t`: ice on each wound, the pad soaked on the jar, the
// ointment on each wound, a bandage on each; returns when the last bandage is laid.
double treat(std::ostream& s, const Screen& screen, double t) {
    std::vector<std::string> wounds;
    for (const char* p : kPlaces) wounds.push_back(kVet + "/" + p);
    s << t << " tap " << kShelter << "/Chooser/Vet\n";
    t = rub(s, screen, kVet + "/Ice", wounds, t + 0.5, 2.3);          // 100 steps a wound
    t = rub(s, screen, kVet + "/Pad", {kVet + "/Jar"}, t + 1.2, 4.4); // 200 steps
    t = rub(s, screen, kVet + "/Cotton", wounds, t + 0.3, 2.3);
    return rub(s, screen, kVet + "/Bandage", wounds, t + 1.2, 0.3);
}

void expectTreated(const json& dump) {
    const json* text = findComponent(dump, "Canvas/DialogueBox/Text", "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"], "The Dalmatian Dog Treatment is Complete.");
    for (const char* p : kPlaces) {
        EXPECT_TRUE(isActive(dump, kGame + "/Vet/Dalmatian/Bandages/" + p)) << p;
        const json* wound = findComponent(dump, kGame + "/Vet/Dalmatian/Wounds/" + p, "MeshRenderer");
        ASSERT_NE(wound, nullptr);
        EXPECT_LE((*wound)["materials"][0]["color"][3].get<double>(), 0) << p << " iced away";
    }
}

TEST(ShelterEndToEnd, IceOintmentAndBandagesTreatTheDalmatian) {
    const Screen screen = vetScreen();
    std::ostringstream s;
    const double t = treat(s, screen, 1.0);
    auto r = play("shelter-vet", s.str(), t + 2.5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectTreated(r.dump);
    const json* pad = findComponent(r.dump, kVet + "/Pad", "Image");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ((*pad)["sprite"], "CottonSoaked") << "soaked on the jar";
    for (const char* hint : {"Ice", "Pad", "Cotton", "Bandage"})
        EXPECT_FALSE(isActive(r.dump, kVet + "/Hints/" + hint)) << hint << "'s hint went with its first drag";
    EXPECT_EQ(pref(r.dump, "Cash"), 1500);
}

TEST(ShelterEndToEnd, AfterARestartTheTreatmentCompletesAgain) {
    // The treatment where the gameplay scene would hold it: ShelterTest stands in for
    // "GamePlay", which Restart loads.
    std::ifstream in(kAssets / "scenes" / "ShelterTest.json");
    json scene = json::parse(in);
    scene["scene"] = "GamePlay";
    const fs::path assets = e2e::assetsWith(e2e::scratchDir("shelter-restart-assets"), "GamePlay", scene);

    const Screen screen = vetScreen();
    std::ostringstream s;
    double t = treat(s, screen, 1.0);
    // Treated; paused before the win shows, and restarted.
    s << t + 0.2 << " tap Canvas/HUD/Pause\n" << t + 0.8 << " tap Canvas/PausePanel/Window/Restart\n";
    t = treat(s, screen, t + 4.0);
    auto r = play("shelter-restart", s.str(), t + 2.5, "GamePlay", assets);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectTreated(r.dump);
    EXPECT_EQ(pref(r.dump, "Cash"), 2500) << "two treatments paid, one each side of the restart";
}

} // namespace
