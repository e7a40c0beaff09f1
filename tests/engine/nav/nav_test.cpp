// Navigation: the mesh from walkable surfaces and colliders, agents walking around an
// obstacle to a target (on the default cells and on the open world's coarser ones),
// the remaining distance, paths that cannot be completed, scenes with nothing walkable,
// the surfaces' build settings, and the build cache.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <tuple>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "support/Probe.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 30 x 30 m ground (a box collider under a walkable surface), a 12 m wall across the
// middle (an obstacle surface of its own), an island 10 m off the east edge, the goal
// north of the wall and the walker south of it. `settings` goes into both surfaces
// (",\"cellSize\":0.5" and the like).
std::string arena(const std::string& walker, const std::string& wallX = "0", const std::string& settings = "") {
    return R"({"objects":[
      {"name":"Level","components":[{"type":"NavSurface")" +
           settings + R"(}],"children":[
        {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[30,1,30]}]},
        {"name":"Wall","position":[)" +
           wallX + R"(,1,0],"components":[{"type":"NavSurface","walkable":false,"size":[12,2,1])" + settings +
           R"(}]},
        {"name":"Island","position":[29,-0.5,0],"components":[{"type":"BoxCollider","size":[6,1,6]}]}]},
      {"name":"Goal","position":[0,0,8]},
      {"name":"OnIsland","position":[29,0,0]},
      )" + walker +
           "]}";
}

const char* kChaser = R"({"name":"Walker","position":[0,0,-8],"components":[
    {"type":"NavAgent","stoppingDistance":1},{"type":"AICharacterControl","target":"Goal"}]})";
const char* kSelfMover =
    R"({"name":"Walker","position":[0,0,-8],"components":[{"type":"NavAgent","stoppingDistance":1}]})";

struct Arena {
    Runtime rt;
    NavAgent* agent = nullptr;
    explicit Arena(const std::string& scene) {
        registerAnim(Registry::instance());
        registerNav(Registry::instance());
        registerKits(Registry::instance());
        registerPhysics(Registry::instance());
        rt.addSceneSource("S", scene);
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        if (SceneObject* w = rt.find("Walker")) agent = w->getComponent<NavAgent>();
    }
    Vec3 walker() { return rt.find("Walker")->position(); }
    Vec3 goal() { return rt.find("Goal")->position(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
};

float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

float pathLength(const Vec3& from, const std::vector<Vec3>& corners) {
    float sum = 0;
    Vec3 at = from;
    for (const Vec3& c : corners) {
        sum += glm::length(c - at);
        at = c;
    }
    return sum;
}

// The default cells, and the open world's: 0.5 m across, 0.2 m high.
const char* kCellSettings[] = {"", R"(,"cellSize":0.5,"cellHeight":0.2)"};

class AgentAroundObstacle : public ::testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(AgentAroundObstacle, ReachesTheTargetWithoutCrossingTheWallAndCountsDownTheRemainingDistance) {
    const bool aiControl = std::get<0>(GetParam());
    const int cells = std::get<1>(GetParam());
    Arena a(arena(aiControl ? kChaser : kSelfMover, "0", kCellSettings[cells]));
    ASSERT_NE(a.agent, nullptr);
    NavWorld* world = NavWorld::existing();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->mesh(), nullptr);
    EXPECT_EQ(world->mesh()->settings().cellSize, cells ? 0.5f : 0.25f) << "built with the surfaces' cells";
    if (!aiControl) {
        ASSERT_TRUE(a.agent->setDestination(a.goal()));
    }
    a.frames(1);

    std::vector<Vec3> corners;
    bool complete = false;
    ASSERT_TRUE(world->calculatePath(a.walker(), a.goal(), corners, &complete));
    EXPECT_TRUE(complete);
    const float around = pathLength(a.walker(), corners);
    EXPECT_GT(around, 19.0f) << "the way round the wall, not the 16 m straight through it";
    EXPECT_NEAR(a.agent->remainingDistance(), around, 0.3f);
    EXPECT_EQ(a.agent->pathStatus(), NavPathStatus::Complete);

    float last = a.agent->remainingDistance();
    bool crossed = false, grew = false;
    for (int i = 0; i < 15 * 60; ++i) {
        a.frames(1);
        const Vec3 p = a.walker();
        if (std::fabs(p.x) < 6.2f && std::fabs(p.z) < 0.7f) crossed = true;
        const float r = a.agent->remainingDistance();
        if (r > last + 0.05f) grew = true;
        last = r;
    }
    EXPECT_FALSE(crossed) << "walked through the wall";
    EXPECT_FALSE(grew) << "the remaining distance went up on the way";
    const float left = flatDistance(a.walker(), a.goal());
    EXPECT_LE(left, 1.0f + 0.15f);
    EXPECT_GE(left, 1.0f - 0.3f) << "stops at the stopping distance, not on the target";
    EXPECT_LE(a.agent->remainingDistance(), 1.0f + 0.05f);
    EXPECT_LT(glm::length(a.agent->desiredVelocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Nav, AgentAroundObstacle, ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param) ? "AICharacterControl" : "AgentMovesItself") +
                                    (std::get<1>(i.param) ? "_HalfMetreCells" : "_DefaultCells");
                         });

TEST(NavAgent, RemainingDistanceIsInfiniteWithoutAPathAndWhileDisabled) {
    Arena a(arena(kSelfMover));
    NavAgent& agent = *a.agent;
    a.frames(1);
    EXPECT_EQ(agent.remainingDistance(), kInf) << "no destination yet";
    EXPECT_FALSE(agent.hasPath());

    EXPECT_FALSE(agent.setDestination(Vec3(100, 0, 100))) << "nowhere near the mesh";
    EXPECT_EQ(agent.remainingDistance(), kInf);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::None);

    ASSERT_TRUE(agent.setDestination(a.goal()));
    a.frames(30);
    EXPECT_LT(agent.remainingDistance(), 25.0f);
    agent.setEnabled(false);
    const Vec3 held = a.walker();
    a.frames(30);
    EXPECT_EQ(agent.remainingDistance(), kInf);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(a.walker(), held) << "a disabled agent stands where it is";
    agent.setEnabled(true);
    ASSERT_TRUE(agent.setDestination(a.goal()));
    a.frames(30);
    EXPECT_GT(flatDistance(a.walker(), held), 0.5f) << "moves again once enabled";
}

TEST(NavAgent, AnUnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    Arena a(arena(R"({"name":"Walker","position":[0,0,-8],"components":[
        {"type":"NavAgent"},{"type":"AICharacterControl","target":"OnIsland"}]})"));
    a.frames(10 * 60);
    EXPECT_EQ(a.agent->pathStatus(), NavPathStatus::Partial);
    EXPECT_LT(a.agent->remainingDistance(), 0.2f) << "arrived at the end of the partial path";
    EXPECT_NEAR(a.walker().x, 15.0f - 0.5f, 0.35f) << "at the ground's east edge, short by the agent's radius";
    EXPECT_NEAR(a.walker().z, 0.0f, 1.25f) << "the search's best guess at the nearest point";
}

TEST(NavWorld, NothingWalkableIsOneErrorLineAndAgentsStandStill) {
    for (const char* surfaces :
         {R"({"name":"Rock","components":[{"type":"NavSurface","walkable":false,"size":[10,1,10]}]},)", ""}) {
        registerAnim(Registry::instance());
        registerNav(Registry::instance());
        registerKits(Registry::instance());
        LogCapture log;
        Runtime rt;
        rt.addSceneSource("S", std::string(R"({"objects":[)") + surfaces + R"(
            {"name":"Goal","position":[5,0,0]},
            {"name":"Walker","components":[{"type":"NavAgent"},{"type":"AICharacterControl","target":"Goal"}]}]})");
        ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        for (int i = 0; i < 60; ++i) rt.frame(kDt);
        EXPECT_EQ(log.count("navigation"), 1) << surfaces;
        EXPECT_EQ(log.lines().size(), 1u) << "agents add no lines of their own";
        EXPECT_TRUE(log.contains("no walkable geometry"));
        NavAgent* agent = rt.find("Walker")->getComponent<NavAgent>();
        EXPECT_EQ(rt.find("Walker")->position(), Vec3(0));
        EXPECT_FALSE(agent->hasPath());
        EXPECT_EQ(agent->remainingDistance(), kInf);
    }
}

TEST(NavWorld, ASceneLoadedAgainReusesItsMeshAndChangedGeometryBuildsAnew) {
    Arena a(arena(kChaser));
    NavWorld* world = NavWorld::existing();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->buildCount(), 1);
    const NavMesh* first = world->mesh();
    ASSERT_TRUE(a.rt.loadSceneNow("S"));
    EXPECT_EQ(world->buildCount(), 1);
    EXPECT_EQ(world->mesh(), first);
    a.frames(60);
    EXPECT_TRUE(a.rt.find("Walker")->getComponent<NavAgent>()->hasPath()) << "agents of the reloaded scene walk";

    a.rt.addSceneSource("Moved", arena(kChaser, "3"));
    ASSERT_TRUE(a.rt.loadSceneNow("Moved"));
    EXPECT_EQ(world->buildCount(), 2);
    EXPECT_NE(world->mesh(), first);
}

// Loads follow one another in one runtime; each says whether Recast ran. The cache
// holds the last NavWorld::kCacheSize meshes, the least recently used going first.
TEST(NavWorld, TheCacheKeepsTheLastFewMeshesByGeometryAndSettings) {
    ASSERT_EQ(NavWorld::kCacheSize, 4u);
    Arena a(arena(kChaser));
    a.rt.addSceneSource("Coarse", arena(kChaser, "0", R"(,"cellSize":0.5)"));
    a.rt.addSceneSource("LowClimb", arena(kChaser, "0", R"(,"agentClimb":0.2)"));
    a.rt.addSceneSource("Moved", arena(kChaser, "3"));
    a.rt.addSceneSource("Wide", arena(kChaser, "0", R"(,"agentRadius":0.6)"));
    NavWorld* world = NavWorld::existing();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->buildCount(), 1);
    const NavMesh* firstMesh = world->mesh();
    std::vector<Vec3> firstPath;
    ASSERT_TRUE(world->calculatePath(a.walker(), a.goal(), firstPath));

    struct Step {
        const char* scene;
        bool builds;
    };
    const Step steps[] = {
        {"S", false},       // the same scene again
        {"Coarse", true},   // a cell size of its own
        {"LowClimb", true}, // another agent
        {"S", false},       // still cached; now the most recent
        {"Moved", true},    // the wall 3 m east
        {"Wide", true},     // the fifth mesh: Coarse, the least recently used, goes
        {"Coarse", true},   // so it is built again, and LowClimb goes
        {"S", false},       {"Wide", false}, {"LowClimb", true},
    };
    int builds = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        ASSERT_TRUE(a.rt.loadSceneNow(s.scene)) << a.rt.lastLoadError();
        if (s.builds) ++builds;
        EXPECT_EQ(world->buildCount(), builds);
        EXPECT_LE(world->cachedCount(), NavWorld::kCacheSize);
        ASSERT_NE(world->mesh(), nullptr);
        if (std::string(s.scene) == "S") {
            EXPECT_EQ(world->mesh(), firstMesh) << "the very mesh built first";
            std::vector<Vec3> path;
            ASSERT_TRUE(world->calculatePath(a.walker(), a.goal(), path));
            EXPECT_EQ(path, firstPath);
        }
        if (std::string(s.scene) == "Coarse") {
            EXPECT_EQ(world->mesh()->settings().cellSize, 0.5f);
        }
    }
    a.frames(60);
    EXPECT_TRUE(a.rt.find("Walker")->getComponent<NavAgent>()->hasPath()) << "agents of a cached mesh walk";
}

// One mesh serves the scene: disagreeing surfaces give the finest cells and the most
// cautious agent; a surface whose settings cannot be built with is named and left out
// of that choice (its triangles still count).
TEST(NavSurface, SurfacesThatDisagreeGetTheFinestCellsAndTheMostCautiousAgent) {
    registerAnim(Registry::instance());
    registerNav(Registry::instance());
    registerKits(Registry::instance());
    registerPhysics(Registry::instance());
    LogCapture log;
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[
      {"name":"Floor","components":[{"type":"NavSurface","size":[20,1,20],"center":[0,-0.5,0],
        "cellSize":0.5,"agentRadius":0.4,"agentClimb":0.3}]},
      {"name":"Rock","position":[0,1,0],"components":[{"type":"NavSurface","walkable":false,"size":[2,2,2],
        "cellSize":0.3,"cellHeight":0.1,"agentRadius":0.6,"agentHeight":1.5,"agentSlope":30}]},
      {"name":"Odd","position":[5,1,5],"components":[{"type":"NavSurface","walkable":false,"size":[1,2,1],
        "cellSize":0,"agentRadius":5}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    NavWorld* world = NavWorld::existing();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->mesh(), nullptr);
    const NavBuildSettings& s = world->mesh()->settings();
    EXPECT_FLOAT_EQ(s.cellSize, 0.3f);
    EXPECT_FLOAT_EQ(s.cellHeight, 0.1f);
    EXPECT_FLOAT_EQ(s.agentRadius, 0.6f);
    EXPECT_FLOAT_EQ(s.agentHeight, 2.0f);
    EXPECT_FLOAT_EQ(s.maxClimb, 0.3f);
    EXPECT_FLOAT_EQ(s.maxSlope, 30.0f);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("NavSurface on 'Odd': unusable build settings"), 1);
    EXPECT_FALSE(world->samplePosition(Vec3(5, 0, 5), 0.2f, nullptr)) << "Odd's box is still an obstacle";
}

// The open world builds on 0.5 m cells (scripts/make-world). From each zone's entrance
// the same spots are reached, by about the same way, as on the default 0.25 m cells;
// only gaps under about 2 m that were just wide enough before close.
TEST(NavWorld, TheOpenWorldOnItsCoarserCellsReachesWhatTheDefaultCellsReach) {
    registerAnim(Registry::instance());
    registerNav(Registry::instance());
    registerKits(Registry::instance());
    registerPhysics(Registry::instance());
    registerRender(Registry::instance());
    registerAudio(Registry::instance());
    registerPlatform(Registry::instance());
    Runtime rt(TOWNPLAY_DEFAULT_ASSETS);
    rt.setHeadless(true);
    // The world as the engine sees it: the game's own components in it (spiders,
    // townsfolk) are left out; what navigation reads is the engine's.
    {
        std::ifstream in(std::string(TOWNPLAY_DEFAULT_ASSETS) + "/prefabs/World.json");
        nlohmann::json world = nlohmann::json::parse(in);
        std::function<void(nlohmann::json&)> engineOnly = [&](nlohmann::json& o) {
            if (o.contains("components")) {
                nlohmann::json kept = nlohmann::json::array();
                for (const auto& c : o["components"])
                    if (Registry::instance().has(c.value("type", ""))) kept.push_back(c);
                o["components"] = kept;
            }
            if (o.contains("children"))
                for (auto& c : o["children"]) engineOnly(c);
        };
        engineOnly(world["root"]);
        rt.addPrefabSource("World", world.dump());
    }
    rt.addSceneSource("W", R"({"objects":[{"prefab":"World"}]})");
    ASSERT_TRUE(rt.loadSceneNow("W")) << rt.lastLoadError();
    NavWorld* world = NavWorld::existing();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->mesh(), nullptr);
    EXPECT_EQ(world->mesh()->settings().cellSize, 0.5f);

    struct Route {
        std::string name;
        bool complete;
        float length;
    };
    auto routes = [&] {
        std::vector<Route> out;
        for (const char* zone :
             {"City", "Fairground", "AmusementPark", "WaterPark", "AnimalShelter", "Home", "Stables"}) {
            SceneObject* entrance = rt.find(std::string("World/Zone/") + zone);
            SceneObject* spots = rt.find(std::string("World/") + zone + "/Spots");
            EXPECT_TRUE(entrance && spots) << zone;
            if (!entrance || !spots) continue;
            Vec3 from;
            EXPECT_TRUE(world->samplePosition(entrance->position(), 6, &from)) << zone;
            for (const auto& spot : spots->children()) {
                std::vector<Vec3> corners;
                bool complete = false;
                world->calculatePath(from, spot->position(), corners, &complete);
                out.push_back(Route{std::string(zone) + "/" + spot->name(), complete, pathLength(from, corners)});
            }
        }
        return out;
    };
    const std::vector<Route> coarse = routes();
    std::string error;
    ASSERT_TRUE(world->build(NavWorld::gather(*rt.activeScene()), NavBuildSettings(), error)) << error;
    ASSERT_EQ(world->mesh()->settings().cellSize, 0.25f);
    const std::vector<Route> fine = routes();
    ASSERT_EQ(coarse.size(), fine.size());
    int complete = 0;
    for (size_t i = 0; i < fine.size(); ++i) {
        SCOPED_TRACE(fine[i].name);
        if (fine[i].name.rfind("WaterPark/SlideTop", 0) == 0) {
            // The slide tower's stairs are 1.6 m between their rails: a 1 m wide agent
            // fits on 0.25 m cells only. Walkers climb them; no agent is sent up there.
            EXPECT_TRUE(fine[i].complete);
            continue;
        }
        EXPECT_EQ(coarse[i].complete, fine[i].complete);
        if (!fine[i].complete || !coarse[i].complete) continue;
        ++complete;
        if (fine[i].name == "AnimalShelter/Treatment") {
            // The way in between the vet table and its canopy's post is 1.35 m: room for
            // a 1 m wide agent on 0.25 m cells, not on 0.5 m ones. It goes round instead.
            EXPECT_GT(coarse[i].length, fine[i].length);
            EXPECT_LT(coarse[i].length, 1.5f * fine[i].length);
            continue;
        }
        EXPECT_NEAR(coarse[i].length, fine[i].length, 0.1f * fine[i].length + 1.0f);
    }
    EXPECT_GE(complete, 25) << "the spots on the ground are all reached";
}

} // namespace
