// Navigation: the mesh from walkable surfaces and colliders, agents walking around an
// obstacle to a target, the remaining distance, paths that cannot be completed, scenes
// with nothing walkable, and the build cache.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Anim.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "support/Probe.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 30 x 30 m ground (a box collider under a walkable surface), a 12 m wall across the
// middle (an obstacle surface of its own), an island 10 m off the east edge, the goal
// north of the wall and the walker south of it.
std::string arena(const std::string& walker, const std::string& wallX = "0") {
    return R"({"objects":[
      {"name":"Level","components":[{"type":"NavSurface"}],"children":[
        {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[30,1,30]}]},
        {"name":"Wall","position":[)" +
           wallX + R"(,1,0],"components":[{"type":"NavSurface","walkable":false,"size":[12,2,1]}]},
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

class AgentAroundObstacle : public ::testing::TestWithParam<bool> {};

TEST_P(AgentAroundObstacle, ReachesTheTargetWithoutCrossingTheWallAndCountsDownTheRemainingDistance) {
    const bool aiControl = GetParam();
    Arena a(arena(aiControl ? kChaser : kSelfMover));
    ASSERT_NE(a.agent, nullptr);
    NavWorld* world = NavWorld::existing();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->mesh(), nullptr);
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

INSTANTIATE_TEST_SUITE_P(Nav, AgentAroundObstacle, ::testing::Bool(), [](const auto& i) {
    return std::string(i.param ? "AICharacterControl" : "AgentMovesItself");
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

} // namespace
