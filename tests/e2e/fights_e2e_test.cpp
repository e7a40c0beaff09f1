// The fight, played by touch through the runner: on its test scene (the gang punched
// down, the thief pulled out and the bag taken back; a kick and a grab on the props),
// and as activity 0 of the gameplay scene, won by fighting and lost by standing still
// until the kid's health bar is empty.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

constexpr const char* kDt = "0.033";
const std::string kControls = "Canvas/HUD/Controls/";
const std::string kFight = "Activities/Activity0/Fight/";

// A touch script, written as the player plays it.
struct Script {
    std::ostringstream s;
    double t = 0;
    std::string at; // the place the kid last walked to

    void tap(const std::string& control) {
        s << t << " tap " << control << "\n";
        t += 0.3;
    }
    void wait(double seconds) { t += seconds; }
    void line(const std::string& l) { s << t << " " << l << "\n"; }
    // Along a way of the table of places, at a walk.
    void go(const std::string& place) {
        EXPECT_TRUE(e2e::isWay(at, place)) << at << " to " << place << " is not a way in places.json";
        const e2e::Place from = e2e::place(at), to = e2e::place(place);
        t = e2e::holdStick(s, t, to.x - from.x, to.z - from.z, std::hypot(to.x - from.x, to.z - from.z) / e2e::kWalk);
        at = place;
    }
    // PUNCH, again and again, as the gang stands round the kid.
    void punches(int n) {
        for (int i = 0; i < n; ++i) {
            tap(kControls + "Punch");
            wait(0.4);
        }
    }
    // PULL once the thief is cornered and in reach, then PICK UP the bag he drops.
    void pullAndPickUp() {
        wait(0.5);
        tap(kControls + "PullThief");
        wait(0.7);
        tap(kControls + "PickUp");
    }
};

struct GameRun {
    e2e::RunResult r;
    std::string why; // the script and the end of the output, for failures
};

GameRun play(const std::string& name, const std::vector<std::string>& sceneArgs, const Script& script, double seconds) {
    auto dir = e2e::scratchDir("fights-" + name);
    std::ofstream(dir / "fight.input") << script.s.str();
    std::vector<std::string> args = e2e::scriptedRun(kDt, seconds, 3, dir / "p.sqlite", dir / "fight.input");
    args.insert(args.end(), sceneArgs.begin(), sceneArgs.end());
    GameRun run;
    run.r = e2e::runGame(args, dir / "dump.json");
    run.why = script.s.str() + run.r.output.substr(run.r.output.size() > 3000 ? run.r.output.size() - 3000 : 0);
    return run;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

// A field of the first component of that type on the object, or null.
json field(const json& dump, const std::string& path, const std::string& type, const std::string& name) {
    if (const json* o = e2e::findObject(dump, path))
        for (const json& c : (*o)["components"])
            if (c["type"] == type && c.contains(name)) return c[name];
    return nullptr;
}

int count(const json& list, const std::string& key, const std::string& value) {
    int n = 0;
    if (list.is_array())
        for (const json& e : list) n += e.contains(key) && e[key] == value;
    return n;
}

// The kid's hit volumes, armed only while a punch lands.
void expectFistsDown(const json& dump, const std::string& kid) {
    for (const char* fist : {"/Model/Hips/Spine/ArmR/ForearmR/PunchBox", "/Model/Hips/Spine/ArmL/ForearmL/HandBox"})
        EXPECT_EQ(field(dump, kid + fist, "BoxCollider", "enabled"), false) << kid << fist;
}

// ---- the test scene ----

TEST(FightTest, TheGangPunchedDownTheThiefIsPulledOutAndTheBagTakenBack) {
    Script s;
    s.wait(5); // the gang comes up
    s.punches(26);
    s.wait(1.5);
    s.t = e2e::holdStick(s.s, s.t, 0.1, 1, 2.3); // up to where the thief hides
    s.pullAndPickUp();
    GameRun run = play("test-scene", {"--scene", "FightTest"}, s, s.t + 4);
    ASSERT_EQ(run.r.exitCode, 0) << run.why;
    const json& d = run.r.dump;
    for (const char* h : {"Fight/Gang/Henchman1", "Fight/Gang/Henchman2"}) {
        EXPECT_FALSE(active(d, h)) << h;
        EXPECT_LE(field(d, h, "EnemyScript", "PlayerHealth").get<int>(), 0) << h;
    }
    EXPECT_TRUE(active(d, "Fight/Returned")) << run.why;
    EXPECT_FALSE(active(d, "Fight/Thief/Bag")) << "picked up";
    EXPECT_TRUE(active(d, "Canvas/LevelCompletePanel")) << run.why;
    EXPECT_FALSE(active(d, "Canvas/LevelFailPanel"));
    EXPECT_FALSE(active(d, "Canvas/HUD/FightBars"));
    EXPECT_GT(field(d, "Canvas/HUD/FightBars/PlayerBar", "Slider", "value").get<double>(), 0);
    EXPECT_GE(count(d["log"], "text", "hit working"), 1);
    expectFistsDown(d, "Players/Boy");
}

TEST(FightTest, AKickSendsTheNearCrateFlyingAndGrabPullsTheFarOneIn) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* crate;
        bool nearer; // ends nearer the kid (at the origin) than it stood
        double from;
    };
    const Case cases[] = {
        // The kick's ray runs from the kid's middle along the camera's forward.
        {"kick", {"0.5 tap " + kControls + "Kick"}, "Props/Crate0", false, 3},
        // Looking down a little puts the cross-hair on the far crate (GRAB shows), and
        // the press yanks it in.
        {"grab",
         {"0.5 drag " + kControls + "LookArea 0 -70", "1.5 tap " + kControls + "Grab"},
         "Props/Crate1",
         true,
         8},
    };
    for (const Case& c : cases) {
        Script s;
        for (const std::string& l : c.lines) s.s << l << "\n";
        GameRun run = play(c.name, {"--scene", "FightTest"}, s, 2.5);
        ASSERT_EQ(run.r.exitCode, 0) << run.why;
        const json* crate = e2e::findObject(run.r.dump, c.crate);
        ASSERT_TRUE(crate) << c.name;
        const double z = (*crate)["position"][2].get<double>();
        if (c.nearer)
            EXPECT_LT(z, c.from - 3) << c.name << run.why;
        else
            EXPECT_GT(z, c.from + 3) << c.name << run.why;
    }
}

// ---- activity 0 of the gameplay scene ----

// Straight into activity 0: its opening cutscene, the task panel closed, then to the
// fountain and up the avenue, where the gang comes.
Script toTheFight() {
    Script s;
    s.at = "Plaza/PlayerSpawn";
    s.t = 8;
    s.tap("Canvas/TaskPanel/Window/Close");
    for (const char* p : {"Plaza/FountainFront", "Plaza/EastOfTheFountain", "Plaza/NorthEast", "Roads/ToTheCity",
                          "City/GateEast", "City/AvenueSouthEast"})
        s.go(p);
    s.wait(4);
    return s;
}

const std::vector<std::string> kActivityZero = {"--scene", "GamePlay", "--pref", "CurrentLevel=0"};

TEST(FightInActivityZero, WonByFightingPaysOnceAndSaysSo) {
    // The gang goes for whichever kid is in play.
    for (const char* kid : {"Players/Boy", "Players/Girl"}) {
        const bool girl = std::string(kid) == "Players/Girl";
        Script s = toTheFight();
        s.punches(26);
        s.wait(1.5);
        s.go("City/NearTheHideout");
        s.pullAndPickUp();
        std::vector<std::string> args = kActivityZero;
        if (girl) args.insert(args.end(), {"--pref", "CurrentCharacter=1"});
        GameRun run = play(girl ? "activity0-win-girl" : "activity0-win", args, s, s.t + 8);
        ASSERT_EQ(run.r.exitCode, 0) << run.why;
        const json& d = run.r.dump;
        EXPECT_TRUE(active(d, kid)) << kid;
        EXPECT_TRUE(active(d, "Canvas/LevelCompletePanel")) << kid << run.why;
        for (const char* h : {"Gang/Henchman1", "Gang/Henchman2"})
            EXPECT_LE(field(d, kFight + h, "EnemyScript", "PlayerHealth").get<int>(), 0) << kid << h;
        EXPECT_GE(count(d["log"], "text", "hit working"), 1);
        ASSERT_TRUE(d["prefs"].contains("Cash"));
        EXPECT_EQ(d["prefs"]["Cash"], 1500) << "a fresh install's 500 and the 1000 of the win, once";
        EXPECT_EQ(count(d["analytics"], "id", "mode_0:level_0:cleared"), 1);
        EXPECT_EQ(d["analytics"].size(), 1u) << d["analytics"].dump();
        EXPECT_FALSE(active(d, kFight + "Thief/Bag")) << "handed back";
        for (const char* k : {"Players/Boy", "Players/Girl"}) expectFistsDown(d, k);
    }
}

TEST(FightInActivityZero, StandingStillTheKidFallsAndTheActivityIsLostOnce) {
    Script s = toTheFight();
    GameRun run = play("activity0-lose", kActivityZero, s, s.t + 60);
    ASSERT_EQ(run.r.exitCode, 0) << run.why;
    const json& d = run.r.dump;
    EXPECT_TRUE(active(d, "Canvas/LevelFailPanel")) << run.why;
    EXPECT_FALSE(active(d, "Canvas/LevelCompletePanel"));
    EXPECT_EQ(field(d, "Canvas/HUD/FightBars/PlayerBar", "Slider", "value"), 0.0);
    EXPECT_EQ(count(d["analytics"], "id", "mode_0:level_0:failed"), 1) << d["analytics"].dump();
    EXPECT_EQ(d["analytics"].size(), 1u) << d["analytics"].dump();
    int interstitials = 0;
    for (const json& e : d["ads"]) interstitials += e["event"] == "shown" && e["format"] == "interstitial";
    EXPECT_EQ(interstitials, 1) << d["ads"].dump();
    EXPECT_FALSE(d["prefs"].contains("Cash")) << "nothing paid or stored";
    EXPECT_FALSE(d["prefs"].contains("UnlockedLevel"));
    for (const char* h : {"Gang/Henchman1", "Gang/Henchman2"})
        EXPECT_EQ(field(d, kFight + h, "EnemyScript", "PlayerHealth"), 2000) << h;
}

} // namespace
