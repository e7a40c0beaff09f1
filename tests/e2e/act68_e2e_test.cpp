// The shelter's two activities played from the level selection, by touch, through their
// chores. Activity 6: GO at the dog's food, the bowl dragged onto the dog (twice: the
// second drag while it eats pays nothing), the panda's WATER and FOOD, then GO at the
// kennels and the brush held on the dirt until it is clean, which wins. Activity 8: GO
// at the vet table, the ice pack held on each wound, the cotton pad soaked on the jar
// and dabbed on each, a bandage on each; the last bandage wins. Neither can be lost;
// each is won once.
//
// The chores' screens keep their items where the fixed chore cameras show them, so a
// first run stops at each chore and reads where its items are on the screen; the
// drags are planned from there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChoreTouch.h"
#include "RunGame.h"

namespace {

using e2e::findComponent;
using e2e::go;
using e2e::isActive;
using e2e::Op;
using e2e::rub;
using e2e::Screen;
using e2e::tap;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kShelter = "Canvas/HUD/Shelter";
const std::string kGame = "Games/Shelter";
const std::string kVet = kShelter + "/Vet";
const char* const kPlaces[] = {"Head", "Back", "FrontLeg"};
const std::string kTreated = "The Dalmatian Dog Treatment is Complete.";

std::string textOf(const json& dump, const std::string& path) {
    const json* t = findComponent(dump, path, "Text");
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

double alpha(const json& dump, const std::string& path) {
    const json* m = findComponent(dump, path, "MeshRenderer");
    return m ? (*m)["materials"][0]["color"][3].get<double>() : 1;
}

using e2e::Played;

// From the level selection with the activity just unlocked (the boy plays the even ones).
Played run(const std::string& name, int activity, const std::string& script, double seconds) {
    auto dir = e2e::scratchDir("act68-" + name);
    std::ofstream(dir / "play.input") << script;
    std::vector<std::string> args = e2e::scriptedRun(kDt, seconds, 3, dir / "p.sqlite", dir / "play.input");
    for (const std::string& kv :
         {"UnlockedLevel=" + std::to_string(activity), std::string("CurrentCharacter=0"), std::string("Removeads=1")})
        args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    Played out;
    out.r = e2e::runGame(args, dir / "dump.json");
    out.script = script;
    // Every touch landed on what it meant.
    if (out.r.dump.contains("log"))
        for (const auto& l : out.r.dump["log"]) {
            const std::string text = l["text"];
            EXPECT_EQ(text.find("nothing on screen to touch"), std::string::npos) << name << ": " << text;
            EXPECT_EQ(text.find("no finger is down there"), std::string::npos) << name << ": " << text;
        }
    return out;
}

// The level button, Play, the task panel closed, then the walk; returns when it ends.
double opening(std::ostream& s, int activity, const std::vector<Op>& route) {
    s << "0.5 tap Canvas/Levels/Level" << activity << "/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double t = e2e::writeRoute(s, "Roads/WestRoad", route, kCloseTaskAt + 0.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return t;
}

// What every win holds: the win panel alone, 1000 paid into a fresh 500, the next
// activity unlocked, one level-cleared event and none failed, the walking controls
// and the player's camera back.
void expectWon(const Played& w, int activity) {
    const json& d = w.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << w.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << w.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(e2e::pref(d, "Cash", -1), 1500) << "500 to start, 1000 for the win, nothing bought";
    EXPECT_EQ(e2e::pref(d, "UnlockedLevel", -1), activity + 1);
    EXPECT_EQ(e2e::pref(d, "CurrentLevel", -1), activity);
    EXPECT_EQ(e2e::outcomes(d, ":cleared"), 1) << d["analytics"].dump();
    EXPECT_EQ(e2e::outcomes(d, ":failed"), 0);
    EXPECT_TRUE(isActive(d, "Players/Boy")) << "back after the ending";
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_TRUE(isActive(d, "Canvas/HUD/Controls/Joystick"));
    for (const char* camera : {"/Pen/Camera", "/Kennel/Camera", "/Vet/Camera"})
        EXPECT_FALSE(isActive(d, kGame + camera)) << camera << " put away";
}

// ---- activity 6: the dog, the panda and the kennel -----------------------------------

const std::vector<Op> kToTheFood = {go("AnimalShelter/Entrance"), go("AnimalShelter/Yard"), go("AnimalShelter/Food"),
                                    tap(kGo)};
const std::string kFood = kShelter + "/Feeding/Food", kDog = kShelter + "/Feeding/Dog";
const std::string kBrush = kShelter + "/Kennel/Brush", kDirt = kShelter + "/Kennel/Dirt";

// The dog fed (twice dragged), the panda's water and food; returns when the panda has
// eaten and the player may walk again.
double feedBoth(std::ostream& s, const Screen& feeding, double t) {
    t = rub(s, feeding, kFood, {kDog}, t + 0.5, 0.4);
    t = rub(s, feeding, kFood, {kDog}, t, 0.4); // again while the dog eats
    // The dog's end brings up the pen: WATER, its button back after the fill, FOOD; the
    // panda eats a few seconds after.
    s << t + 3.5 << " tap " << kShelter << "/Panda/Water\n" << t + 10.5 << " tap " << kShelter << "/Panda/Food\n";
    return t + 20;
}

// The walk from the food back to the yard and along the kennels, as the arrows lead, GO.
double toTheKennels(std::ostream& s, double t) {
    std::string notAWay;
    t = e2e::writeRoute(s, "AnimalShelter/Food", {go("AnimalShelter/Yard"), go("AnimalShelter/ByTheKennels"), tap(kGo)},
                        t, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    return t;
}

struct AtTheShelter {
    bool ok = false;
    Screen feeding, kennel;
};

const AtTheShelter& atTheShelter() {
    static const AtTheShelter at = [] {
        AtTheShelter a;
        std::ostringstream s;
        double t = opening(s, 6, kToTheFood);
        const Played food = run("food", 6, s.str(), t + 1);
        if (!isActive(food.r.dump, kFood) || !a.feeding.read(food.r.dump, {kFood, kDog})) return a;
        t = toTheKennels(s, feedBoth(s, a.feeding, t));
        const Played kennel = run("kennel", 6, s.str(), t + 1);
        if (!isActive(kennel.r.dump, kBrush) || !a.kennel.read(kennel.r.dump, {kBrush, kDirt})) return a;
        a.ok = true;
        return a;
    }();
    return at;
}

TEST(ShelterActivities, DogPandaAndKennelWinActivitySixOnce) {
    const AtTheShelter& at = atTheShelter();
    ASSERT_TRUE(at.ok) << "the chores' screens did not come up";
    std::ostringstream s;
    double t = opening(s, 6, kToTheFood);
    t = toTheKennels(s, feedBoth(s, at.feeding, t));
    t = rub(s, at.kennel, kBrush, {kDirt}, t + 0.5, 8.5);
    const Played w = run("won6", 6, s.str(), t + 12);
    expectWon(w, 6);
    const json& d = w.r.dump;
    EXPECT_FALSE(isActive(d, kFood)) << "the food is eaten";
    const json* panda = findComponent(d, kGame + "/Pen/Panda", "Animator");
    ASSERT_NE(panda, nullptr);
    EXPECT_EQ((*panda)["layers"][0]["state"], "Eating");
    const json* brush = findComponent(d, kBrush, "CleaningAnimalsHouses");
    ASSERT_NE(brush, nullptr);
    ASSERT_EQ((*brush)["Dust"].size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        const std::string dirt = kGame + "/Kennel/Dirt/Dirt" + std::to_string(i);
        EXPECT_LE(alpha(d, dirt), 0) << dirt;
    }
    EXPECT_FALSE(isActive(d, kShelter + "/Kennel")) << "the kennel's screen is put away";
    EXPECT_FALSE(isActive(d, "Activities/Activity6/Steps/Clean")) << "the last step is done";
}

// ---- activity 8: the hurt Dalmatian -------------------------------------------------

const std::vector<Op> kToTheVet = {go("AnimalShelter/Entrance"),      go("AnimalShelter/Yard"),
                                   go("AnimalShelter/ByTheKennels"),  go("AnimalShelter/Patio"),
                                   go("AnimalShelter/ByTheVetTable"), tap(kGo)};

// The treatment from `t`: ice on each wound, the pad soaked on the jar, the ointment on
// each wound, a bandage on each; returns when the last bandage is laid.
double treat(std::ostream& s, const Screen& screen, double t) {
    std::vector<std::string> wounds;
    for (const char* p : kPlaces) wounds.push_back(kVet + "/" + p);
    t = rub(s, screen, kVet + "/Ice", wounds, t + 0.5, 2.3);
    t = rub(s, screen, kVet + "/Pad", {kVet + "/Jar"}, t + 1.2, 4.4);
    t = rub(s, screen, kVet + "/Cotton", wounds, t + 0.3, 2.3);
    return rub(s, screen, kVet + "/Bandage", wounds, t + 1.2, 0.3);
}

TEST(ShelterActivities, TheDalmatianTreatedWinsActivityEightOnce) {
    std::ostringstream s;
    double t = opening(s, 8, kToTheVet);
    Screen vet;
    {
        const Played look = run("vet", 8, s.str(), t + 1);
        ASSERT_TRUE(isActive(look.r.dump, kVet)) << look.why();
        std::vector<std::string> items = {kVet + "/Ice", kVet + "/Pad", kVet + "/Jar", kVet + "/Cotton",
                                          kVet + "/Bandage"};
        for (const char* p : kPlaces) items.push_back(kVet + "/" + p);
        ASSERT_TRUE(vet.read(look.r.dump, items));
    }
    t = treat(s, vet, t);
    // The treatment's own end said, and left to read before the ending.
    const Played treated = run("treated", 8, s.str(), t + 2.0);
    EXPECT_EQ(textOf(treated.r.dump, "Canvas/DialogueBox/Text"), kTreated) << treated.why();
    const json* pad = findComponent(treated.r.dump, kVet + "/Pad", "Image");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ((*pad)["sprite"], "CottonSoaked") << "soaked on the jar";
    EXPECT_FALSE(isActive(treated.r.dump, "Canvas/LevelCompletePanel"));

    const Played w = run("won8", 8, s.str(), t + 12);
    expectWon(w, 8);
    const json& d = w.r.dump;
    for (const char* p : kPlaces) {
        EXPECT_TRUE(isActive(d, kGame + "/Vet/Dalmatian/Bandages/" + p)) << p;
        EXPECT_LE(alpha(d, kGame + "/Vet/Dalmatian/Wounds/" + p), 0) << p << " iced away";
    }
    EXPECT_FALSE(isActive(d, kVet)) << "the treatment's screen is put away";
}

} // namespace
