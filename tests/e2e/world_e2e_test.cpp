// The open world and the two player characters, loaded whole by the runner: the world
// loads without an error line, its markers and layer conventions are there, and
// characters dropped onto its floors, roofs and platforms come to rest standing on them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(TOWNPLAY_DEFAULT_ASSETS);
const fs::path kScenes = kAssets / ".." / "tests" / "e2e" / "data" / "world" / "scenes";

// The game's own content plus this test's scenes, as an asset folder of the run's own.
fs::path worldAssets(const fs::path& dir) {
    fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const char* folder : {"prefabs", "models", "animation", "audio"})
        if (fs::exists(kAssets / folder)) fs::create_directory_symlink(fs::absolute(kAssets / folder), assets / folder);
    fs::copy(kScenes, assets / "scenes", fs::copy_options::recursive);
    return assets;
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

const json* childNamed(const json& entry, const std::string& name) {
    if (!entry.contains("children")) return nullptr;
    for (const json& c : entry["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

double at(const json& v, int i) { return v.is_array() && v.size() > static_cast<size_t>(i) ? v[i].get<double>() : 0; }

std::vector<std::string> errorLines(const json& dump) {
    std::vector<std::string> out;
    if (dump.contains("log"))
        for (const json& l : dump["log"])
            if (l.value("level", "") == "error") out.push_back(l.value("text", ""));
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

struct Drop {
    std::string name;
    double x, y, z;
    double restY; // where the pivot settles: the floor under it plus 1
};

// Characters dropped from a little above the floors that matter: streets, the pool floor
// (its water is a trigger), the slide tower, the coaster station, inside the house, the
// horse track, and every roof in the city (read from the world prefab).
std::vector<Drop> drops() {
    std::vector<Drop> d = {
        {"OnStreet", 0, 3, 40, 1.0},       {"InPool", -72, 3, 68, 1.0},     {"OnTower", -100, 10.5, 76, 9.0},
        {"OnStation", 82, 4.5, 45.8, 2.8}, {"InHouse", -86, 2.5, -71, 1.0}, {"OnTrack", 78, 3, -92.3, 1.0},
    };
    json world = readJson(kAssets / "prefabs" / "World.json");
    EXPECT_TRUE(world.contains("root"));
    const json* city = world.contains("root") ? childNamed(world["root"], "City") : nullptr;
    const json* buildings = city ? childNamed(*city, "Buildings") : nullptr;
    EXPECT_NE(buildings, nullptr) << "World/City/Buildings";
    if (!buildings) return d;
    for (const json& b : (*buildings)["children"]) {
        // A shell drawn from a model (a building one walks into) has no box to read a roof from.
        if (!b.contains("position") || !b.contains("scale")) continue;
        const json& p = b["position"];
        const json& s = b["scale"];
        const double top = at(p, 1) + at(s, 1) / 2;
        // A corner of the roof away from the rooftop fittings.
        d.push_back({"Roof" + b["name"].get<std::string>(), at((*city)["position"], 0) + at(p, 0) + at(s, 0) / 2 - 0.8,
                     top + 2.0, at((*city)["position"], 2) + at(p, 2) + at(s, 2) / 2 - 0.8, top + 1.0});
    }
    return d;
}

TEST(World, TheViewSceneLoadsWithBothCharactersStandingAtTheSpawnAndTheMarkersInPlace) {
    auto dir = e2e::scratchDir("world-view");
    auto r = e2e::runGame({"--headless", "--scene", "WorldView", "--frames", "150", "--dt", "0.02", "--prefs",
                           (dir / "p.sqlite").string(), "--assets", worldAssets(dir).string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(errorLines(r.dump).empty()) << joined(errorLines(r.dump));
    // The girl starts 1.5 above the ground and lands; both stand with the pivot 1 up.
    for (const char* who : {"Boy", "Girl"}) {
        const json* o = e2e::findObject(r.dump, who);
        ASSERT_NE(o, nullptr) << who;
        EXPECT_NEAR(at((*o)["position"], 1), 1.0, 0.05) << who;
        EXPECT_NEAR(at((*o)["position"], 2), e2e::place("Plaza/PlayerSpawn").z, 0.05) << who;
        EXPECT_EQ((*o)["tag"], "Player") << who;
        EXPECT_NE(e2e::findObject(r.dump, std::string(who) + "/Model/Hips/Spine/Head/Hair0"), nullptr) << who;
    }
    for (const char* zone : {"City", "Fairground", "AmusementPark", "WaterPark", "AnimalShelter", "Home", "Stables"}) {
        const json* m = e2e::findObject(r.dump, std::string("World/Zone/") + zone);
        ASSERT_NE(m, nullptr) << zone;
        EXPECT_NEAR(at((*m)["position"], 1), 1.0, 1e-3) << zone;
    }
    ASSERT_NE(e2e::findObject(r.dump, "World/PlayerSpawn"), nullptr);
    // Climbable surfaces: tagged "Climbable" and on layer 9, and nothing else is.
    int climbable = 0;
    for (const json& o : r.dump["objects"]) {
        const bool tagged = o["tag"] == "Climbable";
        EXPECT_EQ(tagged, o["layer"] == 9) << o["path"];
        climbable += tagged ? 1 : 0;
    }
    EXPECT_GE(climbable, 12); // the city's buildings and its climbing walls
    const json* ground = e2e::findObject(r.dump, "World/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ((*ground)["layer"], 8);
}

TEST(World, CharactersDroppedOntoFloorsRoofsAndPlatformsComeToRestOnThem) {
    auto dir = e2e::scratchDir("world-drops");
    fs::path assets = worldAssets(dir);
    const std::vector<Drop> list = drops();
    json objects = json::array({json{{"prefab", "World"}}});
    for (size_t i = 0; i < list.size(); ++i)
        objects.push_back({{"prefab", i % 2 ? "Girl" : "Boy"},
                           {"name", list[i].name},
                           {"position", {list[i].x, list[i].y, list[i].z}}});
    std::ofstream(assets / "scenes" / "WorldDrops.json")
        << json{{"scene", "WorldDrops"}, {"layers", {{"Ground", 8}, {"Climbable", 9}}}, {"objects", objects}}.dump();

    auto r = e2e::runGame({"--headless", "--scene", "WorldDrops", "--frames", "200", "--dt", "0.02", "--prefs",
                           (dir / "p.sqlite").string(), "--assets", assets.string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(errorLines(r.dump).empty()) << joined(errorLines(r.dump));
    ASSERT_GE(list.size(), 16u); // the fixed spots and the city's roofs
    for (const Drop& d : list) {
        const json* o = e2e::findObject(r.dump, d.name);
        ASSERT_NE(o, nullptr) << d.name;
        const json& p = (*o)["position"];
        EXPECT_NEAR(at(p, 1), d.restY, 0.06) << d.name;
        EXPECT_NEAR(at(p, 0), d.x, 0.1) << d.name;
        EXPECT_NEAR(at(p, 2), d.z, 0.1) << d.name;
    }
}

} // namespace
