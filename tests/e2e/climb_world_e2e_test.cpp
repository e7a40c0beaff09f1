// Climbing in the open world, played by touch: from the plaza the player runs to a
// climbable wall, keeps the stick pushed into it, and climbs. Halfway up the player
// hangs on the wall with its gravity off; over the top of a building it stands on the
// roof, over the thin climbing wall in the city park it drops down behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

constexpr double kPlayFrom = 8.0; // activity 0's cutscene and task panel are over by then

struct Climb {
    const char* name;
    std::vector<std::string> route; // places walked to from the spawn on the plaza
    double face;                    // z of the wall's face the player climbs
    double hold;                    // seconds the stick stays up on the wall
    // Where the player ends up after the climb: its height and a z range.
    double endY, endZMin, endZMax;
};
void PrintTo(const Climb& c, std::ostream* os) { *os << c.name; }

const Climb kClimbs[] = {
    // City block building 9: 16 m up its south face, then a few steps onto the roof.
    {"OntoABuildingsRoof",
     {"Plaza/FountainFront", "Plaza/EastOfTheFountain", "Plaza/NorthEast", "Roads/ToTheCity", "City/TowerWall"},
     20.5,
     9,
     17.0,
     21.0,
     32.5},
    // The park's 8 m climbing wall, 0.6 m thick: over it and down on its far side.
    {"OverTheClimbingWall",
     {"Plaza/FountainFront", "Plaza/EastOfTheFountain", "Plaza/NorthEast", "Roads/ToTheCity", "City/GateEast",
      "City/AvenueSouthEast", "City/ClimbWallFoot"},
     51.7,
     5,
     1.0,
     53.0,
     63.0},
};

struct Player {
    double x = 0, y = 0, z = 0;
    bool gravity = true;
};

class ClimbWorld : public ::testing::TestWithParam<Climb> {
protected:
    // The player's script, and when the stick goes up against the wall.
    std::pair<std::string, double> script() const {
        const Climb& c = GetParam();
        std::ostringstream s;
        s << "7.5 tap Canvas/TaskPanel/Window/Close\n";
        double t = kPlayFrom;
        std::string from = "Plaza/PlayerSpawn";
        for (const std::string& to : c.route) {
            const e2e::Place a = e2e::place(from), b = e2e::place(to);
            EXPECT_TRUE(e2e::isWay(from, to)) << from << " to " << to << " is not a way in places.json";
            t = e2e::holdStick(s, t, b.x - a.x, b.z - a.z, std::hypot(b.x - a.x, b.z - a.z) / e2e::kWalk);
            from = to;
        }
        t += 0.3;
        e2e::holdStick(s, t, 0, 1, c.hold); // up on the stick, into the wall
        return {s.str(), t};
    }

    Player runFor(const std::string& tag, double seconds) {
        auto dir = e2e::scratchDir(std::string("climb-") + GetParam().name + tag);
        std::ofstream(dir / "play.input") << script().first;
        auto r =
            e2e::runGame({"--headless", "--scene", "GamePlay", "--dt", "0.033", "--seconds", std::to_string(seconds),
                          "--prefs", (dir / "p.sqlite").string(), "--pref", "CurrentLevel=0", "--pref",
                          "CurrentCharacter=0", "--input", (dir / "play.input").string()},
                         dir / "d.json");
        Player p;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const json* o = e2e::findObject(r.dump, "Players/Boy");
        EXPECT_TRUE(o && (*o)["active"].get<bool>()) << r.output;
        if (!o) return p;
        p.x = (*o)["position"][0].get<double>();
        p.y = (*o)["position"][1].get<double>();
        p.z = (*o)["position"][2].get<double>();
        for (const auto& comp : (*o)["components"])
            if (comp["type"] == "RigidBody") p.gravity = comp["useGravity"].get<bool>();
        return p;
    }
};

TEST_P(ClimbWorld, TheStickClimbsTheWallAndOverItsTop) {
    const Climb& c = GetParam();
    const double onWall = script().second;
    // Two seconds after the push into the wall: on it, off the ground, held by it.
    const Player mid = runFor("-mid", onWall + 2);
    EXPECT_GT(mid.y, 2.5);
    EXPECT_NEAR(mid.z, c.face - 0.35, 0.2) << "hanging on the face, a capsule's radius off it";
    EXPECT_FALSE(mid.gravity) << "no gravity on the wall";
    // Well after the stick is let go: over the top and standing again.
    const Player end = runFor("-end", onWall + c.hold + 3);
    EXPECT_NEAR(end.y, c.endY, 0.15);
    EXPECT_GT(end.z, c.endZMin);
    EXPECT_LT(end.z, c.endZMax);
    EXPECT_TRUE(end.gravity) << "gravity back once off the wall";
}

INSTANTIATE_TEST_SUITE_P(City, ClimbWorld, ::testing::ValuesIn(kClimbs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
