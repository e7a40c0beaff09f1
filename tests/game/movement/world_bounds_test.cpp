// The world's edges: the player held inside its sides, and put back (or lost) when it
// falls below its floor.
#include <gtest/gtest.h>

#include "../flow/GameplayTestScene.h"
#include "engine/physics/RigidBody.h"

namespace {

using gameplay_test::World;

std::string bounds(const std::string& hook) {
    return R"(,{"name":"Bounds","components":[{"type":"WorldBounds","min":[-10,-10],"max":[10,10],
               "floorY":-5,"respawn":"World/Spot")" +
           hook + "}]}";
}

TEST(WorldBounds, AFlightOutOverTheEdgeIsHeldAtTheEdge) {
    World w(gameplay_test::scene(bounds("")));
    ASSERT_TRUE(w.start());
    eng::SceneObject& p = w.at("Players/Boy");
    auto* body = p.getComponent<eng::RigidBody>();
    body->setUseGravity(false);
    p.setPosition(eng::Vec3(9, 3, 0));
    body->setVelocity(eng::Vec3(6, 0, 2)); // out over the east edge, and along it
    w.seconds(2);
    EXPECT_LE(p.position().x, 10.0f + 1e-4f);
    EXPECT_GT(p.position().z, 1.0f) << "the speed along the edge is kept";
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
}

TEST(WorldBounds, BelowTheFloorThePlayerIsPutBackAtTheStepsStart) {
    World w(gameplay_test::scene(bounds("")));
    ASSERT_TRUE(w.start());
    eng::SceneObject& p = w.at("Players/Boy");
    p.setPosition(eng::Vec3(3, -6, 3));
    w.frames(3);
    EXPECT_NEAR(glm::distance(p.position(), eng::Vec3(4, 0, 7)), 0, 1e-3f);
    EXPECT_FALSE(w.shown("UI/Lose"));
}

TEST(WorldBounds, WhereTheActivityLosesByAFallItLosesOnce) {
    World w(gameplay_test::scene(
        bounds(R"(,"OnFallenOut":[{"target":"Game","component":"GameManager","call":"GameOver"}])")));
    ASSERT_TRUE(w.start());
    eng::SceneObject& p = w.at("Players/Boy");
    p.setPosition(eng::Vec3(3, -6, 3));
    w.seconds(1); // still falling for a whole second
    EXPECT_TRUE(w.shown("UI/Lose"));
    EXPECT_EQ(w.events(), (std::vector<std::string>{"mode_0:level_0:failed"}));
}

} // namespace
