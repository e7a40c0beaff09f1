// The character screens on the real menu, by taps through the runner: a fresh install
// buys the girl and plays (Play pressed once or twice), hair bought in the menu is worn
// in play (also after a restart), a stored outfit outside its row, a purchase one coin
// short, and quick play as the girl. Then the water park's changing room in play.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kData = fs::path(TOWNPLAY_SOURCE_DIR) / "tests" / "e2e" / "data" / "customization";
const std::string kHead = "Players/Boy/Model/Hips/Spine/Head/";
const std::string kMenuHead = "Stage/Kids/BoyStage/Boy/Hips/Spine/Head/";

struct Session {
    fs::path dir;
    explicit Session(const std::string& name) : dir(e2e::scratchDir("custom-" + name)) {}

    // The runner headless for `seconds` on `scene`, with this run's prefs (kept between
    // calls), an input script (a file of kData or lines written here) and --pref values.
    e2e::RunResult game(const std::string& scene, double seconds, const std::string& input = "",
                        const std::vector<std::string>& prefs = {}, const std::string& lines = "") {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         scene,
                                         "--seconds",
                                         std::to_string(seconds),
                                         "--prefs",
                                         (dir / "p.sqlite").string()};
        if (!input.empty()) args.insert(args.end(), {"--input", (kData / input).string()});
        if (!lines.empty()) {
            std::ofstream(dir / "lines.input") << lines;
            args.insert(args.end(), {"--input", (dir / "lines.input").string()});
        }
        for (const std::string& p : prefs) args.insert(args.end(), {"--pref", p});
        return e2e::runGame(args, dir / (scene + ".json"));
    }
};

int pref(const json& dump, const std::string& key, int fallback = -1) {
    return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : fallback;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return o && (*o)["active"].get<bool>();
}

// A parameter's value on the object's animator, or with "" the state its first layer
// plays; null when there is none.
json animator(const json& dump, const std::string& path, const std::string& parameter) {
    const json* o = e2e::findObject(dump, path);
    if (!o) return nullptr;
    for (const json& c : (*o)["components"]) {
        if (c["type"] != "Animator") continue;
        if (parameter.empty()) return c["layers"][0]["state"];
        for (const json& p : c["parameters"])
            if (p["name"] == parameter) return p["value"];
    }
    return nullptr;
}

std::vector<std::string> errors(const json& dump) {
    std::vector<std::string> out;
    for (const json& l : dump["log"])
        if (l["level"] == "error") out.push_back(l["text"]);
    return out;
}

TEST(CustomizationEndToEnd, AFreshInstallBuysTheGirlAndPlays) {
    for (const char* script : {"buy-girl.input", "buy-girl-double-play.input"}) {
        SCOPED_TRACE(script);
        Session run(script);
        e2e::RunResult r = run.game("MainMenu", 10, script);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.dump["scene"], "TimeLineScene");
        EXPECT_EQ(pref(r.dump, "Cash"), 500 - 300);
        EXPECT_EQ(pref(r.dump, "car1"), 1);
        EXPECT_EQ(pref(r.dump, "CurrentCharacter"), 1);
        EXPECT_EQ(pref(r.dump, "TimeLineSceneValue"), 1);
        EXPECT_EQ(errors(r.dump), std::vector<std::string>{});
    }
}

TEST(CustomizationEndToEnd, HairBoughtInTheMenuIsWornInPlayAlsoAfterARestart) {
    Session run("hair2");
    e2e::RunResult menu = run.game("MainMenu", 4, "buy-hair2.input");
    ASSERT_EQ(menu.exitCode, 0) << menu.output;
    EXPECT_EQ(pref(menu.dump, "Cash"), 500 - 200);
    EXPECT_TRUE(active(menu.dump, kMenuHead + "Hair2"));
    EXPECT_FALSE(active(menu.dump, kMenuHead + "Hair0"));

    // Eight seconds in, the opening cutscene is over and the kid is on show.
    e2e::RunResult play = run.game("GamePlay", 8, "", {"CurrentLevel=0"});
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(play.dump["scene"], "GamePlay");
    EXPECT_TRUE(active(play.dump, kHead + "Hair2"));
    EXPECT_FALSE(active(play.dump, kHead + "Hair0"));
    EXPECT_FALSE(active(play.dump, kHead + "Hair1"));
    EXPECT_EQ(pref(play.dump, "hairpref"), 2);
    EXPECT_EQ(pref(play.dump, "Hair2"), 1);
    EXPECT_EQ(pref(play.dump, "Hairselected2"), 1);

    // Close the task panel, pause, restart: the task panel of the reloaded activity is
    // up again, and the kid still wears the hair.
    e2e::RunResult again = run.game("GamePlay", 18, "", {"CurrentLevel=0"},
                                    "7.5 tap Canvas/TaskPanel/Window/Close\n"
                                    "8.0 tap Canvas/HUD/Pause\n"
                                    "8.5 tap Canvas/PausePanel/Window/Restart\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(active(again.dump, "Canvas/TaskPanel"));
    EXPECT_FALSE(active(again.dump, "Canvas/PausePanel"));
    EXPECT_TRUE(active(again.dump, kHead + "Hair2"));
    EXPECT_FALSE(active(again.dump, kHead + "Hair0"));
}

TEST(CustomizationEndToEnd, AStoredItemOutsideItsRowIsNothingChosen) {
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        Session run(std::string("outside-") + scene);
        e2e::RunResult r = run.game(scene, 8, "", {"hairpref=9", "Hairselected9=1", "CurrentLevel=0"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.dump["scene"], scene);
        EXPECT_EQ(errors(r.dump), std::vector<std::string>{});
        const std::string head = std::string(scene) == "MainMenu" ? kMenuHead : kHead;
        EXPECT_TRUE(active(r.dump, head + "Hair0"));
        EXPECT_FALSE(active(r.dump, head + "Hair1"));
        EXPECT_FALSE(active(r.dump, head + "Hair2"));
    }
}

TEST(CustomizationEndToEnd, CashEqualToThePriceBuysNothingAndShowsTheAlertForTwoSeconds) {
    const std::string taps = "0.5 tap Canvas/Menu/DressUp\n"
                             "1.0 tap Canvas/Dressing/Card/Panel0/Item2\n"
                             "1.5 tap Canvas/Dressing/Card/Buy\n";
    struct Case {
        double seconds;
        bool alert;
    };
    for (const Case& c : {Case{2.5, true}, Case{4.5, false}}) {
        SCOPED_TRACE(c.seconds);
        Session run("equal-" + std::to_string(c.seconds));
        e2e::RunResult r = run.game("MainMenu", c.seconds, "", {"Cash=200"}, taps);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(pref(r.dump, "Cash"), 200);
        EXPECT_EQ(pref(r.dump, "Hair2", 0), 0);
        EXPECT_EQ(active(r.dump, "Canvas/Dressing/Alert"), c.alert);
    }
}

TEST(CustomizationEndToEnd, QuickPlayAsTheGirl) {
    Session run("quick");
    // Loaded about six seconds in; eight more and the opening cutscene has shown the kid.
    e2e::RunResult r = run.game("MainMenu", 15, "quick-play-girl.input", {"CurrentLevel=0"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["scene"], "GamePlay");
    EXPECT_EQ(pref(r.dump, "CurrentCharacter"), 1);
    EXPECT_TRUE(active(r.dump, "Players/Girl"));
    EXPECT_FALSE(active(r.dump, "Players/Boy"));

    // Four seconds behind the loading screen first, the girl cheering meanwhile.
    Session early("quick-early");
    e2e::RunResult waiting = early.game("MainMenu", 5.5, "quick-play-girl.input");
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    EXPECT_EQ(waiting.dump["scene"], "MainMenu");
    EXPECT_TRUE(active(waiting.dump, "Canvas/Loading"));
    EXPECT_TRUE(active(waiting.dump, "Stage/Lineup/Girl"));
    EXPECT_EQ(animator(waiting.dump, "Stage/Lineup/Girl", "Choose"), true);
    EXPECT_EQ(animator(waiting.dump, "Stage/Lineup/Boy", "Choose"), false);
    EXPECT_EQ(animator(waiting.dump, "Stage/Lineup/Girl", ""), "Cheer");
    EXPECT_EQ(animator(waiting.dump, "Stage/Lineup/Boy", ""), "Idle");
}

TEST(CustomizationEndToEnd, TheWaterParksChangingRoomPutsTheSwimwearOn) {
    // Activity 9: the task panel closed, the stick steered along the table's ways from
    // the start to the entrance, the hut's door and into the room.
    const std::vector<std::string> route = {"Roads/BoulevardWest", "WaterPark/Entrance", "WaterPark/HutDoor",
                                            "WaterPark/ChangingHut"};
    std::ostringstream taps;
    taps << "12 tap Canvas/TaskPanel/Window/Close\n";
    double t = 12.5;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        ASSERT_TRUE(e2e::isWay(route[i], route[i + 1])) << route[i] << " to " << route[i + 1];
        const e2e::Place a = e2e::place(route[i]), b = e2e::place(route[i + 1]);
        t = e2e::holdStick(taps, t, b.x - a.x, b.z - a.z, std::hypot(b.x - a.x, b.z - a.z) / e2e::kWalk);
    }
    Session run("hut");
    e2e::RunResult r = run.game("GamePlay", t + 1, "", {"CurrentLevel=9"}, taps.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string kid = "Players/Boy/Model/Hips/";
    EXPECT_TRUE(active(r.dump, kid + "Spine/Head/Goggles"));
    EXPECT_FALSE(active(r.dump, kid + "Spine/Badge"));
    // The skinned torso's one slot, the pelvis and the sleeves wear their second material.
    auto firstColour = [&](const std::string& path, const char* type) {
        const json* o = e2e::findObject(r.dump, path);
        if (!o) return json();
        for (const json& c : (*o)["components"])
            if (c["type"] == type) return c["materials"][0]["color"];
        return json();
    };
    const json swim = json::array({0.1, 0.65, 0.75});
    for (const auto& [part, type] : std::vector<std::pair<std::string, const char*>>{
             {"Spine/Torso", "SkinnedMeshRenderer"}, {"Pelvis", "MeshRenderer"}}) {
        const json c = firstColour(kid + part, type);
        ASSERT_TRUE(c.is_array()) << part;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i].get<double>(), swim[i].get<double>(), 1e-3) << part;
    }
    EXPECT_NEAR(firstColour(kid + "Spine/ArmL/Sleeve", "MeshRenderer")[1].get<double>(), 0.78, 1e-3) << "bare arms";
    // The girl, not in play, is changed too, ready for a later switch.
    const json* skirt = e2e::findObject(r.dump, "Players/Girl/Model/Hips/Skirt");
    ASSERT_NE(skirt, nullptr);
    EXPECT_FALSE((*skirt)["activeSelf"].get<bool>());
}

} // namespace
