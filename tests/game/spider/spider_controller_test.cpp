// The spider's root on its surface: how it measures motion, faces the way it goes and
// is pulled onto the surface, step by fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Register.h"
#include "game/spider/SpiderController.h"
#include "game/spider/SpiderMover.h"
#include "support/SceneFixture.h"

using eng::Quat;
using eng::Vec3;
using game::SpiderController;

namespace {

constexpr float kStep = 0.02f;

// One fixed step per frame.
testing_support::FixtureOptions options() { return {.registerTypes = game::registerGame, .dt = kStep}; }

std::string scene(const std::string& spider, bool floor = true) {
    std::string objects = R"({"name":"Spider",)" + spider + "}";
    if (floor)
        objects = R"({"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]}]},)" +
                  objects;
    return R"({"objects":[)" + objects + "]}";
}

// Degrees of turn from a to b (precise near zero, unlike acos of a dot product).
float angleBetween(const Quat& a, const Quat& b) {
    const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

TEST(SpiderController, FirstStepMeasuresFromWhereTheSpiderStarted) {
    testing_support::SceneFixture s(
        scene(R"("position":[6,0,4],"rotation":[0,30,0],"components":[{"type":"SpiderController"}])"), options());
    eng::SceneObject* spider = s.find("Spider");
    const Quat authored = spider->rotation();
    s.frames(3);
    auto* c = s.get<SpiderController>("Spider");
    EXPECT_EQ(c->velocity, Vec3(0));
    EXPECT_LT(glm::length(spider->position() - Vec3(6, 0, 4)), 1e-4f);
    // It never moved, so it keeps the rotation it was given.
    EXPECT_LT(angleBetween(spider->rotation(), authored), 1e-3f);
}

TEST(SpiderController, VelocityBlendsEachStepsMotionWithWeightFive) {
    testing_support::SceneFixture s(scene(R"("components":[{"type":"SpiderController"}])"), options());
    eng::SceneObject* spider = s.find("Spider");
    auto* c = s.get<SpiderController>("Spider");
    const Vec3 d(0, 0, 0.06f);
    Vec3 expected(0);
    for (int i = 0; i < 4; ++i) {
        spider->setPosition(spider->position() + d);
        s.frames(1);
        expected = (5.0f * expected + d) / 6.0f;
        EXPECT_NEAR(c->velocity.z, expected.z, 1e-5f) << "step " << i;
        EXPECT_NEAR(c->velocity.x, 0, 1e-5f);
        EXPECT_EQ(c->lastVelocity, c->velocity);
    }
    // It faces the way it goes: +Z.
    EXPECT_NEAR(glm::dot(spider->forward(), Vec3(0, 0, 1)), 1, 1e-4f);
}

TEST(SpiderController, NegativeSmoothnessCountsAsNone) {
    testing_support::SceneFixture s(
        scene(R"("position":[0,0.3,0],"components":[{"type":"SpiderController","smoothness":-1}])"), options());
    eng::SceneObject* spider = s.find("Spider");
    auto* c = s.get<SpiderController>("Spider");
    spider->setPosition(spider->position() + Vec3(0.05f, 0, 0));
    s.frames(1);
    // The whole step's motion, and the whole way onto the probe's point.
    EXPECT_NEAR(c->velocity.x, 0.05f, 1e-5f);
    const Vec3 p = spider->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.3f / 17, 1e-3f);
    EXPECT_NEAR(glm::dot(spider->forward(), Vec3(1, 0, 0)), 1, 1e-3f);
}

TEST(SpiderController, PullsASixthOfTheWayOntoTheSurface) {
    testing_support::SceneFixture s(scene(R"("position":[2,0.3,2],"components":[{"type":"SpiderController"}])"),
                                    options());
    eng::SceneObject* spider = s.find("Spider");
    s.frames(1);
    // All 16 position casts reach the floor (at 0); with the centre that averages to
    // 0.3/17, and the root moves a sixth of the way there.
    const float target = 0.3f / 17;
    EXPECT_NEAR(spider->position().y, 0.3f + (target - 0.3f) / 6, 1e-4f);
    EXPECT_NEAR(spider->position().x, 2, 1e-4f);
    // The orientation probe's answer, kept in pn: 8 hits on the floor and the centre.
    auto* c = s.get<SpiderController>("Spider");
    EXPECT_NEAR(c->pn[0].y, 0.3f / 9, 1e-4f);
    EXPECT_NEAR(glm::length(c->upward - Vec3(0, 1, 0)), 0, 1e-5f);
    for (int i = 0; i < 60; ++i) s.frames(1);
    EXPECT_NEAR(spider->position().y, 0, 1e-3f);
}

TEST(SpiderController, ASpiderThatStopsKeepsItsHeading) {
    testing_support::SceneFixture s(scene(R"("components":[{"type":"SpiderController"}])"), options());
    eng::SceneObject* spider = s.find("Spider");
    for (int i = 0; i < 30; ++i) {
        spider->setPosition(spider->position() + Vec3(0.02f, 0, 0));
        s.frames(1);
    }
    const Quat walking = spider->rotation();
    EXPECT_NEAR(glm::dot(spider->forward(), Vec3(1, 0, 0)), 1, 1e-3f);
    // Standing still: the smoothed motion dies away, and once it is under the
    // threshold the last heading above it is kept.
    for (int i = 0; i < 120; ++i) s.frames(1);
    auto* c = s.get<SpiderController>("Spider");
    EXPECT_GE(glm::length(c->velocity), 0.00025f);
    EXPECT_LT(glm::length(c->velocity), 0.0004f);
    EXPECT_EQ(c->velocity, c->lastVelocity);
    // Still facing +X (the last of the settling onto the floor may pitch it a hair).
    EXPECT_LT(angleBetween(spider->rotation(), walking), 1.0f);
    EXPECT_GT(glm::dot(spider->forward(), Vec3(1, 0, 0)), std::cos(glm::radians(1.0f)));
}

TEST(SpiderController, ASpiderAtRestNeverTurnsToACreep) {
    testing_support::SceneFixture s(scene(R"("rotation":[0,-70,0],"components":[{"type":"SpiderController"}])"),
                                    options());
    eng::SceneObject* spider = s.find("Spider");
    const Quat authored = spider->rotation();
    for (int i = 0; i < 100; ++i) {
        spider->setPosition(spider->position() + Vec3(0.0002f, 0, 0));
        s.frames(1);
    }
    EXPECT_EQ(s.get<SpiderController>("Spider")->velocity, Vec3(0));
    EXPECT_LT(angleBetween(spider->rotation(), authored), 1e-3f);
}

TEST(SpiderController, MotionAlongTheUpAxisKeepsTheRotation) {
    // No floor: nothing pulls it, and its motion has no direction off its up axis.
    testing_support::SceneFixture s(scene(R"("rotation":[0,40,0],"components":[{"type":"SpiderController"}])", false),
                                    options());
    eng::SceneObject* spider = s.find("Spider");
    const Quat authored = spider->rotation();
    for (int i = 0; i < 20; ++i) {
        spider->setPosition(spider->position() + Vec3(0, 0.03f, 0));
        s.frames(1);
    }
    EXPECT_LT(angleBetween(spider->rotation(), authored), 1e-3f);
    const Vec3 p = spider->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// The mover and the controller together: a spider walking at a wall climbs it.
TEST(SpiderController, WalksFromTheFloorUpAWall) {
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]}]},
        {"name":"Wall","position":[0,5,3.5],"components":[{"type":"BoxCollider","size":[40,10,1]}]},
        {"name":"Spider","components":[{"type":"SpiderMover","speed":0.75},{"type":"SpiderController"}]}]})",
                                    options());
    eng::SceneObject* spider = s.find("Spider");
    s.seconds(12);
    // 9 m walked: 3 on the floor, the rest up the wall's face (z = 3).
    const Vec3 p = spider->position();
    EXPECT_GT(p.y, 4.0f);
    EXPECT_NEAR(p.z, 3.0f, 0.15f);
    EXPECT_GT(glm::dot(spider->up(), Vec3(0, 0, -1)), std::cos(glm::radians(10.0f)));
    EXPECT_GT(glm::dot(spider->forward(), Vec3(0, 1, 0)), std::cos(glm::radians(10.0f)));
}

} // namespace
