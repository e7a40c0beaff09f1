// Each kid's ragdoll as the content has it: eleven bodies and ten joints, dropped where
// the kid stood, fall in a heap on the ground and come to rest there in a few seconds,
// every joint still together and within its limits, nothing flung away.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/Register.h"
#include "support/SceneFixture.h"

namespace {

class KidsRagdoll : public ::testing::TestWithParam<const char*> {};

TEST_P(KidsRagdoll, FallsAndSettlesWithoutBlowingUp) {
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[60,1,60]}]}]})",
                                    {.registerTypes = game::registerGame});
    eng::SceneObject* r = s.rt.instantiate(std::string(GetParam()) + "Ragdoll");
    ASSERT_NE(r, nullptr);
    r->setPosition(eng::Vec3(2, 1, 3)); // the kid's pivot: its feet on the ground
    r->setEulerAngles(eng::Vec3(0, 40, 0));
    std::vector<eng::RigidBody*> bodies = r->getComponentsInChildren<eng::RigidBody>();
    std::vector<eng::Joint*> joints = r->getComponentsInChildren<eng::Joint>();
    ASSERT_EQ(bodies.size(), 11u);
    ASSERT_EQ(joints.size(), 10u);
    // A nudge, as a beam would give it.
    r->find("Spine")->getComponent<eng::RigidBody>()->setVelocity(eng::Vec3(2, 0, 1));
    float highest = 0;
    for (int i = 0; i < 64 * 6; ++i) {
        s.frames(1);
        for (eng::RigidBody* b : bodies) highest = std::max(highest, b->object().position().y);
    }
    EXPECT_LT(highest, 2.0f) << "nothing thrown up";
    for (eng::RigidBody* b : bodies) {
        SCOPED_TRACE(b->object().name());
        const eng::Vec3 p = b->object().position();
        EXPECT_LT(glm::length(b->velocity()), 0.2f) << "at rest";
        EXPECT_GT(p.y, -0.02f) << "above the ground";
        EXPECT_LT(p.y, 0.6f) << "lying down";
        EXPECT_LT(glm::length(eng::Vec3(p.x - 2, 0, p.z - 3)), 2.5f) << "where the kid stood";
    }
    for (eng::Joint* j : joints) {
        SCOPED_TRACE(j->object().name());
        ASSERT_TRUE(j->holding());
        EXPECT_LT(j->currentDistance(), 0.04f) << "its two halves together";
        if (auto* h = dynamic_cast<eng::HingeJoint*>(j)) {
            EXPECT_GE(j->angle(), h->minAngle - 8);
            EXPECT_LE(j->angle(), h->maxAngle + 8);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Combat, KidsRagdoll, ::testing::Values("Boy", "Girl"));

} // namespace
