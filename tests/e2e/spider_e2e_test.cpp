// The spiders and the leaning townsfolk in play: "GamePlay" run by the runner with a
// seed, activity 0's task panel closed at 7.5 s, dumps at 10, 10.02, 30 and 60 s; and
// the spider's own test scene, where two buttons switch it off in the middle of a step
// and on again.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RunGame.h"

namespace {

using json = nlohmann::json;

struct V {
    double x = 0, y = 0, z = 0;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(V a) { return std::sqrt(dot(a, a)); }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double degreesBetween(V a, V b) {
    return std::acos(std::max(-1.0, std::min(1.0, dot(a, b) / (len(a) * len(b))))) * 180 / M_PI;
}
V vec(const json& j) { return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>()}; }

// The object's world up axis from the dump's Euler angles (applied Z, then X, then Y).
V upOf(const json& object) {
    const json& e = object["rotation"];
    const double x = e[0].get<double>() * M_PI / 180, z = e[2].get<double>() * M_PI / 180;
    const double y = e[1].get<double>() * M_PI / 180;
    V v{-std::sin(z), std::cos(z), 0};                                                           // Z
    v = {v.x, v.y * std::cos(x) - v.z * std::sin(x), v.y * std::sin(x) + v.z * std::cos(x)};     // X
    return {v.x * std::cos(y) + v.z * std::sin(y), v.y, -v.x * std::sin(y) + v.z * std::cos(y)}; // Y
}

const json& object(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    if (!o) throw std::runtime_error("no object " + path + " in the dump");
    return *o;
}

const json& component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error(object["path"].get<std::string>() + " has no " + type);
}

const std::vector<std::string> kSpiders = {"World/City/Spiders/Wall", "World/City/Spiders/Bridge",
                                           "World/City/Spiders/Tower"};
const std::vector<std::string> kWalkers = {"World/City/Townsfolk/Walker1", "World/City/Townsfolk/Walker2"};

// One run of the gameplay scene per length, shared by the tests below.
const json& gamePlayAt(const std::string& seconds) {
    static std::map<std::string, json> runs;
    auto it = runs.find(seconds);
    if (it != runs.end()) return it->second;
    auto dir = e2e::scratchDir("spider-" + seconds);
    std::ofstream(dir / "close-task.input") << "7.5 tap Canvas/TaskPanel/Window/Close\n";
    auto r = e2e::runGame({"--headless", "--scene", "GamePlay", "--seconds", seconds, "--seed", "1", "--input",
                           (dir / "close-task.input").string(), "--prefs", (dir / "p.sqlite").string()},
                          dir / "dump.json");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump.value("scene", ""), "GamePlay") << r.output;
    return runs[seconds] = r.dump;
}

std::vector<std::string> errorLines(const json& dump) {
    std::vector<std::string> out;
    for (const json& l : dump["log"])
        if (l.value("level", "") == "error") out.push_back(l.value("text", ""));
    return out;
}

// The lowest and highest corner of a mesh collider's object, in the world (the object
// unturned and unscaled, as the wall spider's building's shell is).
std::pair<V, V> meshBounds(const json& dump, const std::string& path) {
    const json& o = object(dump, path);
    const V at = vec(o["position"]);
    V lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const json& v : component(o, "MeshCollider")["vertices"]) {
        const V p = vec(v);
        lo = {std::min(lo.x, p.x + at.x), std::min(lo.y, p.y + at.y), std::min(lo.z, p.z + at.z)};
        hi = {std::max(hi.x, p.x + at.x), std::max(hi.y, p.y + at.y), std::max(hi.z, p.z + at.z)};
    }
    return {lo, hi};
}

const std::string kWallBuilding = "World/City/Buildings/Building5Shell";

TEST(SpiderEndToEnd, ThirtySecondsInTheWallSpiderIsUpItsWallAndTheBridgeSpiderUpsideDown) {
    const json& d = gamePlayAt("30");
    const double face = meshBounds(d, kWallBuilding).first.z; // its south wall
    const json& wall = object(d, "World/City/Spiders/Wall");
    const V at = vec(wall["position"]);
    EXPECT_GT(at.y, 3.0) << "more than 3 m up its wall";
    EXPECT_LT(std::fabs(at.z - face), 0.3) << "on the wall's face";
    EXPECT_LT(degreesBetween(upOf(wall), {0, 0, -1}), 20.0) << "its up along the wall's normal";

    const json& under = object(d, "World/City/Spiders/Bridge");
    EXPECT_LT(degreesBetween(upOf(under), {0, -1, 0}), 20.0) << "upside down under the bridge";
}

TEST(SpiderEndToEnd, AMinuteInNothingHasGoneWrongAndTheWallSpiderIsOnTheRoof) {
    const json& d = gamePlayAt("60");
    EXPECT_TRUE(errorLines(d).empty()) << errorLines(d).front();
    for (const std::string& path : kSpiders) {
        const json& s = object(d, path);
        const json& c = component(s, "SpiderController");
        EXPECT_LT(len(vec(c["pn"][0]) - vec(s["position"])), 0.3) << path << " keeps to its surface";
        EXPECT_GT(len(vec(c["upward"])), 0.5) << path;
    }
    const json& wall = object(d, "World/City/Spiders/Wall");
    EXPECT_NEAR(wall["position"][1].get<double>(), meshBounds(d, kWallBuilding).second.y, 0.3) << "on the roof";
    EXPECT_LT(degreesBetween(upOf(wall), {0, 1, 0}), 20.0);
}

TEST(SpiderEndToEnd, OneFixedStepApartAtMostOneFootOfASpiderMoves) {
    const json& a = gamePlayAt("10");
    const json& b = gamePlayAt("10.02");
    for (const std::string& path : kSpiders) {
        int moved = 0;
        for (int i = 0; i < 8; ++i) {
            const std::string foot = path + "/Body/Foot" + std::to_string(i);
            if (len(vec(object(a, foot)["position"]) - vec(object(b, foot)["position"])) > 0.01) ++moved;
        }
        EXPECT_LE(moved, 1) << path;
    }
}

// The footbridge's deck normal (the top of the deck) under the point x, z, from its
// collider in the dump; zero when the point is off the deck.
V deckNormalUnder(const json& dump, double x, double z) {
    const json& deck = object(dump, "World/City/Footbridge/Deck");
    const V origin = vec(deck["position"]);
    const json& c = component(deck, "MeshCollider");
    const json& v = c["vertices"];
    const json& t = c["triangles"];
    double bestY = -1e9;
    V best{0, 0, 0};
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        V p[3];
        for (int k = 0; k < 3; ++k) {
            V l = vec(v[t[i + k].get<size_t>()]);
            p[k] = {l.x + origin.x, l.y + origin.y, l.z + origin.z};
        }
        V n = cross(p[1] - p[0], p[2] - p[0]);
        if (std::fabs(n.y) < 1e-9) continue;
        // Inside the triangle seen from above?
        auto side = [&](V a, V b) { return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x); };
        double s0 = side(p[0], p[1]), s1 = side(p[1], p[2]), s2 = side(p[2], p[0]);
        if (!((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))) continue;
        double y = p[0].y - (n.x * (x - p[0].x) + n.z * (z - p[0].z)) / n.y;
        if (y > bestY) {
            bestY = y;
            best = n.y < 0 ? V{-n.x, -n.y, -n.z} : n;
        }
    }
    return best;
}

TEST(SpiderEndToEnd, AWalkerLeansWithTheFootbridgeAtItsCrestAndStandsUprightOnTheFlat) {
    int onCrest = 0, onFlat = 0;
    for (const char* run : {"10", "30", "60"}) {
        const json& d = gamePlayAt(run);
        for (const std::string& path : kWalkers) {
            const json& w = object(d, path);
            const V at = vec(w["position"]);
            const V up = upOf(w);
            const V normal = deckNormalUnder(d, at.x, at.z);
            const std::string where = std::string(run) + " s, " + path;
            if (len(normal) > 0 && at.y > 1.0) {
                // On the deck near its crest: leaning sideways with its crown, as it has
                // for a few seconds on the bridge.
                ++onCrest;
                EXPECT_GT(degreesBetween(up, {0, 1, 0}), 5.0) << where;
                const V n = {normal.x / len(normal), normal.y / len(normal), normal.z / len(normal)};
                EXPECT_NEAR(up.z, n.z, 0.06) << where << ": the crown's side lean";
            } else if (len(normal) == 0 && at.y < 0.05 && len(deckNormalUnder(d, at.x, at.z - 3)) == 0 &&
                       len(deckNormalUnder(d, at.x, at.z + 3)) == 0 && len(deckNormalUnder(d, at.x - 3, at.z)) == 0 &&
                       len(deckNormalUnder(d, at.x + 3, at.z)) == 0) {
                // On flat ground, 3 m or more from the bridge: upright again.
                ++onFlat;
                EXPECT_LT(degreesBetween(up, {0, 1, 0}), 1.5) << where;
            }
        }
    }
    EXPECT_GE(onCrest, 1) << "a walker was on the crest in one of the dumps";
    EXPECT_GE(onFlat, 1) << "a walker was on flat ground in one of the dumps";
}

// The spider's own scene: a step under way at 3 s, HIDE then, SHOW at 5 s.
json spiderTestAt(const std::string& seconds) {
    auto dir = e2e::scratchDir("spider-test-" + seconds);
    std::ofstream(dir / "toggle.input") << "3 tap Canvas/Hide\n5 tap Canvas/Show\n";
    auto r = e2e::runGame({"--headless", "--scene", "SpiderTest", "--seconds", seconds, "--seed", "1", "--input",
                           (dir / "toggle.input").string(), "--prefs", (dir / "p.sqlite").string()},
                          dir / "dump.json");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.dump;
}

TEST(SpiderEndToEnd, SwitchedOffMidStepAndOnAgainItStepsAgain) {
    const json before = spiderTestAt("3");
    const json off = spiderTestAt("4");
    const json back = spiderTestAt("11");
    ASSERT_TRUE(before.contains("objects") && off.contains("objects") && back.contains("objects"));
    const json& legs = component(object(before, "Spider/Body"), "SpiderProceduralAnimation");
    ASSERT_TRUE(legs["legMoving"][0].get<bool>()) << "a foot is in the air when it is switched off";
    EXPECT_FALSE(object(off, "Spider")["active"].get<bool>());

    const json& onAgain = object(back, "Spider");
    ASSERT_TRUE(onAgain["active"].get<bool>());
    const json& legsOff = component(object(off, "Spider/Body"), "SpiderProceduralAnimation");
    const json& legsBack = component(object(back, "Spider/Body"), "SpiderProceduralAnimation");
    // Six seconds on it has walked on, every foot has stepped since, and it is up the
    // block's wall.
    int stepped = 0;
    for (int i = 0; i < 8; ++i)
        if (len(vec(legsBack["lastLegPositions"][i]) - vec(legsOff["lastLegPositions"][i])) > 0.1) ++stepped;
    EXPECT_EQ(stepped, 8);
    EXPECT_GT(onAgain["position"][1].get<double>(), 1.0) << "up the block's wall";
    EXPECT_LT(degreesBetween(upOf(onAgain), {0, 0, -1}), 20.0);
}

} // namespace
