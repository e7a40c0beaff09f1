// Joints: a hinge holds its limits, a distance joint keeps its length (or, as a rope,
// never stretches), a chain of cone-twists settles on the floor without blowing up,
// and a joint lets go while a body is out of the world and holds again from its rest
// pose when it is back.
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace eng;
using physics_test::PhysicsScene;

namespace {

// A 1 m bar from (0, 5, 0) along +X, on a hinge about +Z at its left end. Gravity turns
// it about +Z the negative way (its free end goes down).
struct Bar {
    SceneObject* o;
    HingeJoint* hinge;
};

Bar bar(PhysicsScene& s, bool limits, float lo, float hi) {
    SceneObject& o = s.box("Bar", Vec3(0.5f, 5, 0), Vec3(1, 0.1f, 0.1f), 1);
    auto* h = o.addComponent<HingeJoint>();
    h->anchor = Vec3(-0.5f, 0, 0);
    h->axis = Vec3(0, 0, 1);
    h->useLimits = limits;
    h->minAngle = lo;
    h->maxAngle = hi;
    return {&o, h};
}

// The bar's own turn about +Z, from its right axis.
float barAngle(const SceneObject& o) {
    const Vec3 r = o.right();
    return glm::degrees(std::atan2(r.y, r.x));
}

struct HingeCase {
    const char* name;
    bool limits;
    float lo, hi;
    float restsAt; // degrees, after the swing has died down
    float within;  // a body swinging only a few degrees falls asleep where it is
};

class HingeLimits : public ::testing::TestWithParam<HingeCase> {};

TEST_P(HingeLimits, TheBarSwingsDownAsFarAsItsLimitLets) {
    const HingeCase& c = GetParam();
    PhysicsScene s;
    Bar b = bar(s, c.limits, c.lo, c.hi);
    b.o->getComponent<RigidBody>()->setAngularDrag(1); // the swing dies down
    b.o->getComponent<RigidBody>()->setDrag(1);
    float lowest = 0;
    auto pinError = [&] { return glm::length(b.o->transformPoint(Vec3(-0.5f, 0, 0)) - Vec3(0, 5, 0)); };
    for (int i = 0; i < 500; ++i) {
        s.steps(1);
        lowest = std::min(lowest, barAngle(*b.o));
        // The pin gives a little as the bar hits its limit, and no more.
        ASSERT_LT(pinError(), 0.05f) << "step " << i;
    }
    ASSERT_TRUE(b.hinge->holding());
    EXPECT_LT(pinError(), 0.01f) << "back in place once at rest";
    EXPECT_NEAR(barAngle(*b.o), c.restsAt, c.within);
    EXPECT_NEAR(b.hinge->angle(), barAngle(*b.o), 0.5f) << "the joint's own reading";
    if (c.limits) {
        EXPECT_GT(lowest, std::min(c.lo, c.hi) - 4) << "it never swung past the limit";
    } else {
        EXPECT_LT(lowest, -120) << "free, it swung on past the bottom";
    }
    // Turning about the hinge only: the bar stays in its plane.
    EXPECT_NEAR(b.o->forward().z, 1, 1e-3f);
}

const HingeCase kHinges[] = {
    {"Free", false, 0, 0, -90, 10},
    {"StopsAtMinus30", true, -30, 30, -30, 2},
    {"CannotFallBelowLevel", true, 0, 60, 0, 2},
    {"LimitsGivenTheWrongWayRound", true, 30, -30, -30, 2},
};
INSTANTIATE_TEST_SUITE_P(Joints, HingeLimits, ::testing::ValuesIn(kHinges),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball swung round on a 2 m rod or rope from a point in the air.
struct DistanceCase {
    const char* name;
    bool rope;
    Vec3 start;    // where the ball starts (2 m from the anchor, or closer)
    Vec3 velocity; // what it is given
    float minSpan, maxSpan;
};

class DistanceKeeps : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceKeeps, TheSpanStaysWithinItsLength) {
    const DistanceCase& c = GetParam();
    PhysicsScene s;
    const Vec3 pin(0, 6, 0);
    SceneObject& ball = s.ball("Ball", c.start, 0.2f);
    auto* rb = ball.getComponent<RigidBody>();
    auto* j = ball.addComponent<DistanceJoint>();
    j->connectedAnchor = pin; // no connected body: a point in the world
    j->distance = 2;
    j->maxDistanceOnly = c.rope;
    rb->setVelocity(c.velocity);
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 200; ++i) {
        s.steps(1);
        const float span = glm::length(ball.position() - pin);
        lo = std::min(lo, span);
        hi = std::max(hi, span);
    }
    EXPECT_TRUE(j->holding());
    EXPECT_GE(lo, c.minSpan);
    EXPECT_LE(hi, c.maxSpan);
    EXPECT_NEAR(j->currentDistance(), glm::length(ball.position() - pin), 1e-3f);
}

const DistanceCase kDistances[] = {
    // Swung sideways hard: neither flung out nor pulled in.
    {"RodSwung", false, Vec3(2, 6, 0), Vec3(0, 0, 6), 1.97f, 2.03f},
    // Dropped from beside the pin: the rod holds it at 2 m at once.
    {"RodDropped", false, Vec3(0, 6, 2), Vec3(0), 1.98f, 2.02f},
    // Dropped from 0.5 m off the pin: falls freely, then the rope catches it.
    {"RopeCatchesAFall", true, Vec3(0.5f, 6, 0), Vec3(0), 0.45f, 2.05f},
};
INSTANTIATE_TEST_SUITE_P(Joints, DistanceKeeps, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return std::string(info.param.name); });

// A tow: a rope between two bodies drags the second behind the first.
TEST(Joints, ARopeBetweenTwoBodiesTowsTheSecond) {
    PhysicsScene s;
    s.box("Floor", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    SceneObject& car = s.box("Car", Vec3(0, 0.5f, 0), Vec3(1), 100);
    SceneObject& cart = s.box("Cart", Vec3(0, 0.5f, -3), Vec3(1), 20);
    auto* j = cart.addComponent<DistanceJoint>();
    j->connectedBody = car.getComponent<RigidBody>();
    j->anchor = Vec3(0, 0, 0.5f);
    j->connectedAnchor = Vec3(0, 0, -0.5f);
    j->maxDistanceOnly = true; // 2 m, as they stand
    s.steps(5);
    for (int i = 0; i < 100; ++i) {
        car.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 4));
        s.steps(1);
    }
    EXPECT_GT(car.position().z, 6.f);
    EXPECT_NEAR(cart.position().z, car.position().z - 3, 0.15f) << "pulled along, the rope taut";
    EXPECT_NEAR(j->currentDistance(), 2, 0.1f);
}

// A chain of five capsules on cone-twists, dropped on the floor with a twist: it comes
// to rest in a few seconds, on the floor, every joint still together, nothing flung off.
TEST(Joints, AChainOfConeTwistsSettlesWithoutBlowingUp) {
    PhysicsScene s;
    s.box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    std::vector<SceneObject*> links;
    std::vector<ConeTwistJoint*> joints;
    for (int i = 0; i < 5; ++i) {
        SceneObject& o = s.object("Link" + std::to_string(i), Vec3(i * 0.5f, 2, 0));
        o.setEulerAngles(Vec3(0, 0, -90)); // lying along +X
        auto* rb = o.addComponent<RigidBody>();
        rb->setMass(3);
        auto* cap = o.addComponent<CapsuleCollider>();
        cap->setRadius(0.1f);
        cap->setHeight(0.5f);
        if (!links.empty()) {
            auto* j = o.addComponent<ConeTwistJoint>();
            j->connectedBody = links.back()->getComponent<RigidBody>();
            j->anchor = Vec3(0, -0.25f, 0); // its end towards the link before
            j->axis = Vec3(0, 1, 0);
            j->swingAxis = Vec3(1, 0, 0);
            j->swing1Limit = 60;
            j->swing2Limit = 30;
            j->twistLimit = 20;
            joints.push_back(j);
        }
        links.push_back(&o);
    }
    links.back()->getComponent<RigidBody>()->setAngularVelocity(Vec3(8, 3, 0));
    s.steps(300);
    for (size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        auto* rb = links[i]->getComponent<RigidBody>();
        EXPECT_LT(glm::length(rb->velocity()), 0.1f);
        EXPECT_GT(links[i]->position().y, 0.05f);
        EXPECT_LT(links[i]->position().y, 0.3f) << "lying on the floor";
        EXPECT_LT(glm::length(Vec3(links[i]->position().x, 0, links[i]->position().z)), 5.f) << "not flung away";
    }
    for (ConeTwistJoint* j : joints) {
        ASSERT_TRUE(j->holding());
        EXPECT_LT(j->currentDistance(), 0.03f) << "the joint's two halves together";
    }
}

// The joint lets go while its body is out of the world and holds again, from the pose
// it was first built in, when the body is back.
TEST(Joints, ABodyOutOfTheWorldIsLetGoAndHeldAgainFromTheRestPose) {
    PhysicsScene s;
    Bar b = bar(s, true, -30, 30);
    s.steps(200);
    ASSERT_NEAR(barAngle(*b.o), -30, 3);
    b.o->setActive(false);
    EXPECT_FALSE(b.hinge->holding());
    // Moved while away: straight down from a pin 1 m to the right of the old one.
    b.o->setPosition(Vec3(1, 4.5f, 0));
    b.o->setEulerAngles(Vec3(0, 0, -90));
    b.o->setActive(true);
    s.steps(1);
    EXPECT_TRUE(b.hinge->holding());
    EXPECT_TRUE(b.hinge->hasRestPose());
    // Held to the old rest pose: the pin is still at (0, 5, 0) in the world and the bar
    // is pulled back up to its -30 limit there.
    s.steps(300);
    EXPECT_LT(glm::length(b.o->transformPoint(Vec3(-0.5f, 0, 0)) - Vec3(0, 5, 0)), 0.05f);
    EXPECT_NEAR(barAngle(*b.o), -30, 3);
}

// A joint on an object with no body says so once and waits; one whose connected body
// is destroyed lets go for good.
TEST(Joints, NoBodyIsReportedAndAGoneBodyLetsGo) {
    PhysicsScene s;
    SceneObject& lone = s.object("Lone", Vec3(0, 3, 0));
    auto* j = lone.addComponent<HingeJoint>();
    s.steps(3);
    EXPECT_FALSE(j->holding());

    SceneObject& top = s.box("Top", Vec3(0, 5, 0), Vec3(0.2f), 1);
    top.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& low = s.ball("Low", Vec3(0, 4, 0), 0.1f);
    auto* d = low.addComponent<DistanceJoint>();
    d->connectedBody = top.getComponent<RigidBody>();
    s.steps(20);
    EXPECT_TRUE(d->holding());
    EXPECT_NEAR(low.position().y, 4, 0.02f) << "hanging 1 m below the kinematic top";
    top.destroy();
    s.steps(20);
    EXPECT_FALSE(d->holding());
    EXPECT_LT(low.position().y, 3.5f) << "falling, not pinned to the world";
}

} // namespace
