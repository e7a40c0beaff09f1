// The shipped gameplay scene played in the open world with the touch controls, for
// each character: the task panel closed by a tap, then the stick, the Jump button and
// the Fly button (with the look area turning the view up) move the chosen player.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "RunGame.h"

namespace {

constexpr const char* kDt = "0.033";
const double kSpawnX = e2e::place("Plaza/PlayerSpawn").x; // World/PlayerSpawn, 1 above the plaza floor
const double kSpawnZ = e2e::place("Plaza/PlayerSpawn").z;
constexpr double kStandingY = 1.0; // the pivot of a player standing on the plaza

// Activity 0 opens on its 6 s cutscene; its task panel comes up before 7 s, the player
// closes it and plays from 8 s.
const std::string kClose = "7.5 tap Canvas/TaskPanel/Window/Close\n";
constexpr int kBeforePlay = 242; // frames before 8 s at the test's frame time
// Up and right on the stick, past the fountain in front of the spawn, for about 3 s.
const std::string kStickUpRight = "drag Canvas/HUD/Controls/Joystick 1270 1270\n";
const std::string kTakeOff = "8.0 tap Canvas/HUD/Controls/Fly\n"
                             "8.2 drag Canvas/HUD/Controls/LookArea 0 300\n" // the view turns up
                             "8.6 " +
                             kStickUpRight;

struct Play {
    const char* name;
    std::string script;
    int frames; // after play starts at 8 s
};
void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

const Play kPlays[] = {
    {"Walk", kClose + "8.0 " + kStickUpRight, 109},
    {"Jump", kClose + "8.0 tap Canvas/HUD/Controls/Jump\n", 9},
    {"Fly", kClose + kTakeOff, 89},
    {"Land", kClose + kTakeOff + "10.5 tap Canvas/HUD/Controls/Fly\n", 179},
};

struct Player {
    double x, y, z, yaw;
    bool flying;
};

struct Outcome {
    bool ok = false;
    Player p{};
    std::string why;
};

class PlayWorld : public ::testing::TestWithParam<std::tuple<int, Play>> {
protected:
    Outcome play() {
        const auto& [character, how] = GetParam();
        auto dir = e2e::scratchDir(std::string("play-") + how.name + std::to_string(character));
        const std::filesystem::path script = dir / "play.input";
        std::ofstream(script) << how.script;
        auto r = e2e::runGame({"--headless", "--scene", "GamePlay", "--dt", kDt, "--frames",
                               std::to_string(kBeforePlay + how.frames), "--prefs", (dir / "p.sqlite").string(),
                               "--pref", "CurrentLevel=0", "--pref", "CurrentCharacter=" + std::to_string(character),
                               "--input", script.string()},
                              dir / "d.json");
        Outcome out;
        out.why = r.output;
        if (r.exitCode != 0 || r.dump["scene"] != "GamePlay") return out;
        const std::string me = character == 0 ? "Players/Boy" : "Players/Girl";
        const std::string other = character == 0 ? "Players/Girl" : "Players/Boy";
        const auto* o = e2e::findObject(r.dump, me);
        const auto* hidden = e2e::findObject(r.dump, other);
        const auto* panel = e2e::findObject(r.dump, "Canvas/TaskPanel");
        if (!o || !hidden || !panel || !(*o)["active"].get<bool>() || (*hidden)["active"].get<bool>() ||
            (*panel)["active"].get<bool>()) {
            out.why = "the chosen player is not the one shown, or the task panel is still up";
            return out;
        }
        const auto& pos = (*o)["position"];
        out.p = {pos[0].get<double>(), pos[1].get<double>(), pos[2].get<double>(), (*o)["rotation"][1].get<double>(),
                 false};
        for (const auto& c : (*o)["components"])
            if (c["type"] == "FlyBehaviour") out.p.flying = c["fly"].get<bool>();
        out.ok = true;
        return out;
    }
};

// How far the player got along the stick's direction (up-right, seen from the camera
// that starts behind it looking along +Z), and how far off it.
double along(const Player& p) { return ((p.x - kSpawnX) + (p.z - kSpawnZ)) / std::sqrt(2.0); }
double across(const Player& p) { return std::fabs((p.x - kSpawnX) - (p.z - kSpawnZ)) / std::sqrt(2.0); }

TEST_P(PlayWorld, TheChosenPlayerMovesLikeTheControlsSay) {
    const Outcome o = play();
    ASSERT_TRUE(o.ok) << o.why;
    const Player& p = o.p;
    const std::string how = std::get<1>(GetParam()).name;
    if (how == "Walk") {
        // About 3 s at a run (5 m/s) over the floor, facing where it goes.
        EXPECT_GT(along(p), 9.0);
        EXPECT_LT(along(p), 17.0);
        EXPECT_LT(across(p), 1.0);
        EXPECT_NEAR(p.y, kStandingY, 0.1) << "on the floor, not under it or floating";
        EXPECT_NEAR(p.yaw, 45.0, 8.0);
        EXPECT_FALSE(p.flying);
    } else if (how == "Jump") {
        EXPECT_GT(p.y, kStandingY + 0.6) << "in the air 0.3 s after the tap";
        EXPECT_LT(p.y, kStandingY + 1.5);
        EXPECT_NEAR(p.x, kSpawnX, 0.05);
        EXPECT_NEAR(p.z, kSpawnZ, 0.05);
    } else if (how == "Fly") {
        EXPECT_TRUE(p.flying);
        EXPECT_GT(p.y, kStandingY + 5) << "flying where the raised view looks";
        EXPECT_GT(along(p), 3.0);
    } else {
        EXPECT_FALSE(p.flying);
        EXPECT_NEAR(p.y, kStandingY, 0.1) << "back on the floor after the landing tap";
        EXPECT_GT(along(p), 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, PlayWorld,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(kPlays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == 0 ? "Boy" : "Girl") +
                                    std::get<1>(info.param).name;
                         });

} // namespace
