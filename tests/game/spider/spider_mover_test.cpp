// What carries the spider's root: its pace, its turns towards waypoints, its seeded
// meander, and its heading laid onto the surface it stands on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Register.h"
#include "game/spider/SpiderMover.h"
#include "support/SceneFixture.h"

using eng::Vec3;
using game::SpiderMover;

namespace {

testing_support::FixtureOptions options() { return {.registerTypes = game::registerGame, .dt = 0.02f}; }

std::string scene(const std::string& mover, const std::string& rotation = "[0,0,0]") {
    return R"({"objects":[{"name":"A","position":[4,0,0]},{"name":"B","position":[4,0,4]},
        {"name":"Spider","rotation":)" +
           rotation + R"(,"components":[{"type":"SpiderMover")" + mover + "}]}]}";
}

TEST(SpiderMover, WalksAtItsSpeedAlongItsForward) {
    testing_support::SceneFixture s(scene(R"(,"speed":0.5)"), options());
    s.frames(50);
    const Vec3 p = s.find("Spider")->position();
    EXPECT_NEAR(p.z, 0.5f, 1e-4f);
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 0, 1e-6f);
}

TEST(SpiderMover, TurnsTowardsEachWaypointAtMostItsTurnSpeed) {
    testing_support::SceneFixture s(scene(R"(,"speed":1,"turnSpeed":45,"reachDistance":0.5,"waypoints":["A","B"])"),
                                    options());
    auto* m = s.get<SpiderMover>("Spider");
    s.frames(50); // one second: 45 degrees of the 90 to A's side
    EXPECT_NEAR(glm::degrees(std::atan2(m->heading.x, m->heading.z)), 45, 0.5f);
    EXPECT_EQ(m->waypoint, 0);
    s.seconds(8);
    EXPECT_GE(m->waypoint, 1) << "A reached, on to B";
    s.seconds(30);
    // Round and round A and B: it stays near them.
    const Vec3 p = s.find("Spider")->position();
    EXPECT_LT(glm::length(p - Vec3(4, 0, 2)), 4.0f);
}

TEST(SpiderMover, MeandersTheSameWayForTheSameSeed) {
    auto run = [](uint64_t seed) {
        eng::Random::seed(seed);
        testing_support::SceneFixture s(scene(R"(,"speed":1,"wander":40)"), options());
        s.seconds(20);
        return s.find("Spider")->position();
    };
    const Vec3 a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_GT(glm::length(a - c), 0.1f);
    // It turned, but gently: not back over its own start.
    EXPECT_GT(glm::length(Vec3(a.x, 0, a.z) - Vec3(0, 0, 20)), 0.5f);
    EXPECT_GT(glm::length(a), 5.0f);
}

TEST(SpiderMover, KeepsItsHeadingOnTheSurfaceItStandsOn) {
    // Standing on a wall whose normal is -X (rotated so its up is -X), first heading +Z
    // along the wall.
    testing_support::SceneFixture s(scene(R"(,"speed":1)", "[0,0,90]"), options());
    eng::SceneObject* spider = s.find("Spider");
    ASSERT_NEAR(glm::dot(spider->up(), Vec3(-1, 0, 0)), 1, 1e-5f);
    s.frames(10);
    // Tilt it to stand on the floor instead: the heading is laid back onto the floor.
    spider->setRotation(eng::Quat(1, 0, 0, 0));
    s.frames(10);
    auto* m = s.get<SpiderMover>("Spider");
    EXPECT_NEAR(glm::dot(m->heading, Vec3(0, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(m->heading), 1, 1e-5f);
}

TEST(NextWaypoint, MovesOnPastReachedOnesAndLoopsBackWhereItIsTold) {
    testing_support::SceneFixture s(R"({"objects":[{"name":"P0","position":[0,0,0]},{"name":"P1","position":[4,0,0]},
        {"name":"P2","position":[4,3,4]},{"name":"P3","position":[0,0,4]}]})",
                                    options());
    std::vector<eng::Handle<eng::SceneObject>> wps;
    for (int i = 0; i < 4; ++i) wps.push_back(s.find("P" + std::to_string(i)));
    struct Case {
        const char* name;
        Vec3 from;
        int index;
        bool loop;
        int loopFrom;
        bool level;
        int wantIndex; // -1: none left
    };
    const Case cases[] = {
        {"not there yet", {2, 0, 0}, 1, true, 0, false, 1},
        {"reached: the next", {4, 0, 0.3f}, 1, true, 0, false, 2},
        {"the last reached loops to the first", {0, 0, 4}, 3, true, 0, false, 0},
        {"or to where it is told", {0, 0, 4}, 3, true, 2, false, 2},
        {"a loop start out of range is the first", {0, 0, 4}, 3, true, 9, false, 0},
        {"no loop: none left", {0, 0, 4}, 3, false, 0, false, -1},
        {"3 m below it is not there", {4, 0, 4}, 2, true, 0, false, 2},
        {"but level, it is", {4, 0, 4}, 2, true, 0, true, 3},
        {"a bad index starts from the first", {2, 0, 2}, 7, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        int index = c.index;
        eng::SceneObject* got = game::nextWaypoint(wps, index, c.loop, c.from, 0.5f, c.level, c.loopFrom);
        if (c.wantIndex < 0) {
            EXPECT_EQ(got, nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(index, c.wantIndex) << c.name;
        EXPECT_EQ(got, wps[c.wantIndex].get()) << c.name;
    }
    // Gone waypoints are passed by.
    s.find("P2")->destroy();
    s.frames(1);
    int index = 2;
    EXPECT_EQ(game::nextWaypoint(wps, index, true, Vec3(9), 0.5f), wps[3].get());
}

TEST(AngleAbout, SignedAndTakenAcrossTheAxis) {
    const Vec3 up(0, 1, 0);
    EXPECT_NEAR(glm::degrees(game::angleAbout(Vec3(0, 0, 1), Vec3(1, 0, 0), up)), 90, 1e-4f);
    EXPECT_NEAR(glm::degrees(game::angleAbout(Vec3(0, 0, 1), Vec3(-1, 5, 0), up)), -90, 1e-4f);
    EXPECT_NEAR(glm::degrees(game::angleAbout(Vec3(0, 0, 1), Vec3(0, 0, -1), up)), 180, 1e-4f);
    EXPECT_EQ(game::angleAbout(Vec3(0, 0, 1), Vec3(0, 3, 0), up), 0);
    // The turn it gives, about the axis, takes `from` onto `to`.
    const Vec3 to = glm::normalize(Vec3(0.3f, 0, -0.8f));
    const Vec3 turned = glm::angleAxis(game::angleAbout(Vec3(0, 0, 1), to, up), up) * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(turned - to), 0, 1e-5f);
}

} // namespace
