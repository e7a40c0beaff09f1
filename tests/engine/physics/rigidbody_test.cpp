// Rigid bodies: falling, forces, constraints, kinematic bodies, gravity, bad input.
#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace eng;
using physics_test::PhysicsScene;

namespace {

// ---- falling -------------------------------------------------------------------------

struct FallCase {
    // Names the case in the test's printed name, which the lambda at INSTANTIATE_TEST_SUITE_P
    // reads, so it has to be unique in the table and hold only letters and digits.
    const char* name;
    float fixedStep;
    float expected;  // metres fallen in 0.5 s
    float tolerance; // relative
};

class RigidBodyFall : public ::testing::TestWithParam<FallCase> {};

// Runs the same half second of frames at two step lengths. The distance depends on the step and is
// checked per case; the final speed does not, so one value serves both.
TEST_P(RigidBodyFall, DropFromRestFallsHalfGTSquared) {
    const FallCase& c = GetParam();
    PhysicsScene s;
    // Set after the scene is built and before the first frame, so the whole drop runs at this
    // step: 25 steps at 0.02 s, 100 at 0.005 s.
    Time::setFixedDeltaTime(c.fixedStep);
    SceneObject& b = s.ball("Ball", Vec3(0, 10, 0), 0.25f);
    // Half a second of 60 Hz frames, however many fixed steps that makes.
    for (int i = 0; i < 30; ++i) s.rt.frame(1.0f / 60.0f);
    float fallen = 10 - b.position().y;
    // The tolerance is a share of the distance. At 0.005 s the sum gives 9.81 * 0.005^2 * 100 *
    // 101 / 2 = 1.2386 m, about 1% over 1.226, inside the 2% allowed.
    EXPECT_NEAR(fallen, c.expected, c.expected * c.tolerance);
    // One step too many or too few changes the speed by 0.196 m/s at 0.02 s and by 0.049 at 0.005
    // s, so a tolerance of 0.01 also pins the number of steps run.
    EXPECT_NEAR(b.getComponent<RigidBody>()->velocity().y, -9.81f * 0.5f, 0.01f);
    EXPECT_NEAR(b.position().x, 0, 1e-6f);
}

// The integrator moves with the velocity at the end of each step, so at the game's
// 0.02 s step a drop covers g dt^2 n(n+1)/2 = 1.2753 m, and approaches 1/2 g t^2 =
// 1.226 m as the step shrinks.
const FallCase kFalls[] = {
    {"AtTheGameStep", 0.02f, 9.81f * 0.02f * 0.02f * 25 * 26 / 2, 0.002f},
    {"AtAFineStep", 0.005f, 1.226f, 0.02f},
};
INSTANTIATE_TEST_SUITE_P(Physics, RigidBodyFall, ::testing::ValuesIn(kFalls),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- forces --------------------------------------------------------------------------

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVx; // after one step, for 10 along x on a 2 kg body
};

class RigidBodyForce : public ::testing::TestWithParam<ForceCase> {};

// Pushes a 2 kg body once in each mode and checks the speed after one step, then after a second
// one without a push.
TEST_P(RigidBodyForce, ModeSetsTheVelocityChange) {
    const ForceCase& c = GetParam();
    PhysicsScene s;
    SceneObject& o = s.box("Crate", Vec3(0), Vec3(1), 2);
    auto* rb = o.getComponent<RigidBody>();
    // With gravity on, y would gain 0.196 m/s in the first step and hide whether the push leaked
    // into another axis.
    rb->setUseGravity(false);
    rb->addForce(Vec3(10, 0, 0), c.mode);
    s.steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
    // A continuous force lasts one step; nothing slows the body afterwards.
    s.steps(1);
    // A force left in place would show here: the Force case would read 0.2 m/s instead of 0.1.
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
    // Both steps move the body at the full new speed, since a step changes velocity before
    // position. For Force that is 2 * 0.02 * 0.1 = 0.004 m; moving first would give half of it.
    EXPECT_NEAR(o.position().x, 2 * 0.02f * c.expectedVx, 1e-4f);
}

// Force and Impulse are divided by the 2 kg, Acceleration and VelocityChange are not; Force and
// Acceleration are also scaled by the 0.02 s step. The results are 0.1, 0.2, 5 and 10 m/s, so no
// two modes can be mistaken for each other.
const ForceCase kForces[] = {
    {"Force", ForceMode::Force, 10.f / 2 * 0.02f},
    {"Acceleration", ForceMode::Acceleration, 10.f * 0.02f},
    {"Impulse", ForceMode::Impulse, 10.f / 2},
    {"VelocityChange", ForceMode::VelocityChange, 10.f},
};
INSTANTIATE_TEST_SUITE_P(Physics, RigidBodyForce, ::testing::ValuesIn(kForces),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames of 0.03, 0.01 and 0.01 s add up to one 0.05 s step in the third frame. The force is added
// between frames and must survive the second one, which runs no step.
TEST(RigidBodyTest, ForceAddedOutsideAFixedStepWaitsForTheNextOne) {
    PhysicsScene s;
    Time::setFixedDeltaTime(0.05f);
    SceneObject& o = s.box("Crate", Vec3(0), Vec3(1), 1);
    auto* rb = o.getComponent<RigidBody>();
    rb->setUseGravity(false);
    s.rt.frame(0.03f); // no step yet
    rb->addForce(Vec3(0, 0, 4));
    s.rt.frame(0.01f); // still none
    EXPECT_EQ(rb->velocity(), Vec3(0));
    s.rt.frame(0.01f); // the step
    // 4 N on 1 kg for the whole 0.05 s step gives 0.2 m/s. A force cleared at the end of a
    // stepless frame would leave 0.
    EXPECT_NEAR(rb->velocity().z, 4 * 0.05f, 1e-5f);
}

// Weak and strong drags alike: a strong one must slow the body, never stop it dead.
TEST(RigidBodyTest, DragDividesVelocityEachStep) {
    // At a 0.02 s step, damping by the factor 1 - drag * dt would reach zero at a drag of 50 and
    // turn negative beyond it. The value 200 lies past that point, and 40 just before it.
    for (float drag : {0.5f, 5.0f, 25.0f, 40.0f, 200.0f}) {
        SCOPED_TRACE(drag);
        PhysicsScene s;
        SceneObject& o = s.box("Crate", Vec3(0), Vec3(1), 1);
        auto* rb = o.getComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setDrag(drag);
        rb->setVelocity(Vec3(10, 0, 0));
        s.steps(3);
        // Each step divides the speed by 1 + drag * dt. A drag of 5 gives 10 / 1.1^3 = 7.51 m/s
        // after three steps, and 200 gives 10 / 5^3 = 0.08, small but still positive.
        const float expected = 10 / std::pow(1 + drag * 0.02f, 3.f);
        // The fixed part of the tolerance matters for strong drags, where a tenth of a percent of
        // 0.08 would be tighter than the test needs.
        EXPECT_NEAR(rb->velocity().x, expected, 1e-3f + expected * 1e-3f);
        EXPECT_GT(rb->velocity().x, 0);
    }
}

// ---- constraints ---------------------------------------------------------------------

struct ConstraintCase {
    const char* name;
    Constraints constraints;
    bool expectSpin;
    bool expectFallY;
};

class RigidBodyConstraint : public ::testing::TestWithParam<ConstraintCase> {};

// One impulse both pushes and turns the crate while gravity pulls it down, so each case shows in a
// single run which motions its constraints let through.
TEST_P(RigidBodyConstraint, OffCentreImpulseAndGravity) {
    const ConstraintCase& c = GetParam();
    PhysicsScene s;
    SceneObject& o = s.box("Crate", Vec3(0, 5, 0), Vec3(1), 1);
    auto* rb = o.getComponent<RigidBody>();
    rb->setConstraints(c.constraints);
    Quat start = o.rotation();
    // Sideways at the top corner: a turn about z, unless frozen.
    rb->addForceAtPosition(Vec3(3, 0, 0), Vec3(0.5f, 5.5f, 0), ForceMode::Impulse);
    s.steps(10);
    // The arm (0.5, 0.5, 0) crossed with the impulse (3, 0, 0) gives -1.5 about z. A solid 1 kg
    // unit cube has an inertia of 1/6, so a free crate spins at about 9 rad/s, far above the limit
    // of 1.
    float spin = glm::length(rb->angularVelocity());
    // The dot product of two unit quaternions is the cosine of half the angle between them. A
    // quaternion and its negative are the same rotation, so the inner fabs drops the sign; the
    // result is 0 when nothing turned.
    float turned = std::fabs(std::fabs(glm::dot(start, o.rotation())) - 1);
    if (c.expectSpin) {
        EXPECT_GT(spin, 1.f);
        EXPECT_GT(turned, 1e-3f);
    } else {
        // Exactly zero, not just small: a frozen axis must take up no spin at all.
        EXPECT_EQ(spin, 0.f);
        EXPECT_LT(turned, 1e-6f);
    }
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f); // the push itself is never lost
    // Ten free steps drop the crate by 9.81 * 0.02^2 * 55 = 0.216 m, to about 4.78, so 4.9
    // separates falling from frozen.
    if (c.expectFallY)
        EXPECT_LT(o.position().y, 4.9f);
    else
        EXPECT_FLOAT_EQ(o.position().y, 5);
}

// The impulse turns the crate about z alone, so freezing just that axis must stop the spin as
// fully as freezing all three. X stays free in each case, which lets the test expect the 3 m/s
// throughout.
const ConstraintCase kConstraints[] = {
    {"None", Constraints::None, true, true},
    {"FreezeRotation", Constraints::FreezeRotation, false, true},
    {"FreezeRotationZOnly", Constraints::FreezeRotationZ, false, true},
    {"FreezePositionYAndRotation", Constraints::FreezePositionY | Constraints::FreezeRotation, false, false},
};
INSTANTIATE_TEST_SUITE_P(Physics, RigidBodyConstraint, ::testing::ValuesIn(kConstraints),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- gravity, kinematic, sleeping, teleports -----------------------------------------

TEST(RigidBodyTest, WorldGravityAndTheGravitySwitch) {
    PhysicsScene s;
    SceneObject& a = s.ball("A", Vec3(0, 10, 0), 0.5f);
    SceneObject& b = s.ball("B", Vec3(5, 10, 0), 0.5f);
    b.getComponent<RigidBody>()->setUseGravity(false);
    EXPECT_EQ(s.world().gravity(), Vec3(0, -9.81f, 0));
    s.world().setGravity(Vec3(2, 0, 0)); // bodies already in the world take it
    s.steps(10);
    EXPECT_NEAR(a.getComponent<RigidBody>()->velocity().x, 2 * 0.2f, 1e-4f);
    // The new gravity replaces the old one. Had it been added to it, A would have fallen by about
    // 0.2 m.
    EXPECT_FLOAT_EQ(a.position().y, 10);
    // Compared exactly: changing the world's gravity must not reach a body that has its own switch
    // off.
    EXPECT_EQ(b.position(), Vec3(5, 10, 0));
    b.getComponent<RigidBody>()->setUseGravity(true);
    s.steps(1);
    // Switched back on, B takes the gravity now in force, not the default: one step moves it 2 *
    // 0.02^2 = 0.0008 m along x.
    EXPECT_GT(b.position().x, 5);
}

// The paddle is moved by its parent alone. Its front face starts at 0.5 and the crate's near face
// at 2.5, so at 0.05 m a step they meet after 40 of the 50 moves.
TEST(RigidBodyTest, KinematicBodyFollowsItsParentAndPushesDynamicOnes) {
    PhysicsScene s;
    SceneObject& carrier = s.object("Carrier", Vec3(0));
    SceneObject& paddle = s.box("Paddle", Vec3(0, 0.5f, 0), Vec3(1), 1, false, &carrier);
    auto* kin = paddle.getComponent<RigidBody>();
    kin->setKinematic(true);
    s.box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject& crate = s.box("Crate", Vec3(3, 0.5f, 0), Vec3(1), 1);
    s.steps(5);
    for (int i = 0; i < 50; ++i) {
        // Moved a little before each step, so that the body can work out its speed from the
        // distance: 0.05 / 0.02 = 2.5 m/s. One jump of 2.5 m would not sweep the crate along in
        // this way.
        carrier.translate(Vec3(0.05f, 0, 0));
        s.steps(1);
    }
    EXPECT_NEAR(paddle.position().x, 2.5f, 1e-5f); // moved by its parent only
    EXPECT_GT(kin->velocity().x, 2.f);             // and it knows how fast
    // The paddle's face ends at 3.0, which puts the centre of a crate touching it at 3.5. The
    // limit of 3.4 leaves room for some overlap at the contact.
    EXPECT_GT(crate.position().x, 3.4f);           // pushed ahead of it
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST(RigidBodyTest, MovePositionTakesAKinematicBodyThereDuringTheStep) {
    PhysicsScene s;
    SceneObject& lift = s.box("Lift", Vec3(0), Vec3(1), 1);
    auto* rb = lift.getComponent<RigidBody>();
    rb->setKinematic(true);
    s.steps(1);
    rb->movePosition(Vec3(0, 1, 0));
    EXPECT_EQ(lift.position(), Vec3(0)); // not before the step
    s.steps(1);
    EXPECT_EQ(lift.position(), Vec3(0, 1, 0));
    // The speed comes from the distance covered in the step: 1 m in 0.02 s is 50 m/s.
    EXPECT_NEAR(rb->velocity().y, 1 / 0.02f, 1e-2f);
}

// The same body is run first as kinematic, where gravity must not move it at all, and then as
// dynamic, where ten steps take it down by about 0.216 m.
TEST(RigidBodyTest, SwitchingKinematicOffHandsTheBodyToPhysics) {
    PhysicsScene s;
    SceneObject& o = s.box("Player", Vec3(0, 5, 0), Vec3(1), 1);
    auto* rb = o.getComponent<RigidBody>();
    rb->setKinematic(true);
    s.steps(10);
    EXPECT_EQ(o.position(), Vec3(0, 5, 0));
    rb->setKinematic(false);
    s.steps(10);
    EXPECT_LT(o.position().y, 4.9f);
}

// Unlike a kinematic body, a dynamic one must not gain speed from being placed elsewhere: a 100 m
// jump in one step would otherwise count as some 5000 m/s.
TEST(RigidBodyTest, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
    PhysicsScene s;
    SceneObject& o = s.box("Crate", Vec3(0), Vec3(1), 1);
    auto* rb = o.getComponent<RigidBody>();
    rb->setUseGravity(false);
    rb->setVelocity(Vec3(1, 0, 0));
    s.steps(1);
    o.setPosition(Vec3(100, 0, 0));
    s.steps(1);
    // The step starts from the new place and adds the old speed once: 100 + 1 * 0.02.
    EXPECT_NEAR(o.position().x, 100.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-6f);
}

TEST(RigidBodyTest, RestingBodyFallsAsleepAndAForceWakesIt) {
    PhysicsScene s;
    s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& o = s.box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 1);
    auto* rb = o.getComponent<RigidBody>();
    // 200 steps of 0.02 s are four seconds, twice the time needed, which leaves room for the crate
    // to settle first.
    s.steps(200); // Bullet puts a body that rested for two seconds to sleep
    EXPECT_TRUE(rb->isSleeping());
    Vec3 rest = o.position();
    rb->addForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
    // Checked before any step runs: the call itself has to wake the body, as a sleeping one would
    // sit out the next step and lose the push.
    EXPECT_FALSE(rb->isSleeping());
    s.steps(5);
    // Without friction, 1 m/s for five steps would cover 0.1 m; the limit of half that allows for
    // the floor slowing the crate.
    EXPECT_GT(o.position().z, rest.z + 0.05f);
}

TEST(RigidBodyTest, StaticSolidMovedOntoASleepingBodyWakesIt) {
    PhysicsScene s;
    s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& crate = s.box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 1);
    SceneObject& door = s.box("Door", Vec3(5, 1, 0), Vec3(0.2f, 2, 2));
    s.steps(200);
    ASSERT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
    // The door is 0.2 thick, so at x = 0.5 it reaches from 0.4 to 0.6 and overlaps the crate,
    // which ends at 0.5, by about 0.1. Unless the move wakes the crate, it stays at x = 0.
    door.setPosition(Vec3(0.5f, 1, 0)); // swung into the crate's corner
    s.steps(10);
    EXPECT_LT(crate.position().x, -0.05f);
}

// ---- bad input -----------------------------------------------------------------------

struct BadInputCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture; kNaN is at namespace
    // scope for that reason. They get both the object and its body because either can be the way
    // in for a bad value.
    void (*write)(SceneObject& o, RigidBody& rb);
};

class RigidBodyBadInput : public ::testing::TestWithParam<BadInputCase> {};

// Writes one non-finite value in mid-fall and expects the next step to run as if the call had not
// been made. The witness, falling beside the crate from the same height, shows that the rest of
// the world is not affected.
TEST_P(RigidBodyBadInput, RefusedWithOneLineAndTheBodyCarriesOn) {
    const BadInputCase& c = GetParam();
    PhysicsScene s;
    SceneObject& parent = s.object("Level", Vec3(0));
    SceneObject& o = s.box("Crate", Vec3(0, 10, 0), Vec3(1), 1, false, &parent);
    s.ball("Witness", Vec3(5, 10, 0), 0.5f);
    auto* rb = o.getComponent<RigidBody>();
    // Five steps give the crate a speed of -0.981 m/s, so a refusal that also reset the motion
    // would be noticed.
    s.steps(5);
    Vec3 p = o.position(), v = rb->velocity();
    // Started after the setup, so the count below covers just the bad write and what follows it.
    LogCapture log;
    c.write(o, *rb);
    s.steps(1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Level/Crate")) << (log.lines().empty() ? "" : log.lines()[0].text);
    // The body went on from its last valid state, and so did the rest of the world.
    EXPECT_TRUE(std::isfinite(o.position().y));
    // One more ordinary step: the speed goes from -0.981 to -1.177 m/s and the height drops by
    // 0.0235 m.
    EXPECT_NEAR(o.position().y, p.y + 0.02f * (v.y - 9.81f * 0.02f), 1e-3f);
    EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(s.rt.find("Witness")->position().y, o.position().y, 1e-4f);
    s.steps(1);
    // A second step must not report the same value again, which would happen if it had been stored
    // anywhere.
    EXPECT_EQ(log.lines().size(), 1u);
}

const float kNaN = std::nanf("");
// NaN and infinity are both used, since a check such as x != x finds just the first. The last two
// cases write through the object's transform, so the body meets the value when it picks up its
// place, not in a call of its own.
const BadInputCase kBadInputs[] = {
    {"Velocity", [](SceneObject&, RigidBody& rb) { rb.setVelocity(Vec3(kNaN, 0, 0)); }},
    {"AngularVelocity", [](SceneObject&, RigidBody& rb) { rb.setAngularVelocity(Vec3(0, kInfinity, 0)); }},
    {"Force", [](SceneObject&, RigidBody& rb) { rb.addForce(Vec3(0, kNaN, 0)); }},
    {"Impulse", [](SceneObject&, RigidBody& rb) { rb.addForce(Vec3(-kInfinity, 0, 0), ForceMode::Impulse); }},
    {"Torque", [](SceneObject&, RigidBody& rb) { rb.addTorque(Vec3(kNaN, 0, 0)); }},
    {"BodyPosition", [](SceneObject&, RigidBody& rb) { rb.setPosition(Vec3(kNaN, 0, 0)); }},
    {"MovePosition", [](SceneObject&, RigidBody& rb) { rb.movePosition(Vec3(0, kInfinity, 0)); }},
    {"BodyRotation", [](SceneObject&, RigidBody& rb) { rb.setRotation(Quat(kNaN, 0, 0, 0)); }},
    {"ObjectPosition", [](SceneObject& o, RigidBody&) { o.setLocalPosition(Vec3(0, kNaN, 0)); }},
    {"ObjectRotation", [](SceneObject& o, RigidBody&) { o.setLocalRotation(Quat(1, kNaN, 0, 0)); }},
};
INSTANTIATE_TEST_SUITE_P(Physics, RigidBodyBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The crate's own local position stays valid here; its world position becomes invalid through its
// parent. The fault lasts five steps but may be logged once.
TEST(RigidBodyTest, ParentSentToInfinityCostsOneLineAndNothingElse) {
    PhysicsScene s;
    SceneObject& parent = s.object("Level", Vec3(0));
    SceneObject& o = s.box("Crate", Vec3(0, 10, 0), Vec3(1), 1, false, &parent);
    SceneObject& witness = s.ball("Witness", Vec3(5, 10, 0), 0.5f);
    s.steps(5);
    LogCapture log;
    parent.setPosition(Vec3(kInfinity, 0, 0));
    s.steps(5);
    EXPECT_EQ(log.count("Level/Crate"), 1);
    EXPECT_TRUE(std::isfinite(witness.position().y));
    parent.setPosition(Vec3(0));
    // Sets the height back to exactly 10, so that even the few millimetres of a single step show
    // up as a fall.
    o.setPosition(Vec3(0, 10, 0));
    s.steps(1);
    EXPECT_LT(o.position().y, 10); // back in play once its place is valid again
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RigidBodyTest, NonPositiveMassIsRefused) {
    PhysicsScene s;
    SceneObject& o = s.box("Crate", Vec3(0), Vec3(1), 3);
    auto* rb = o.getComponent<RigidBody>();
    LogCapture log;
    rb->setMass(0);
    rb->setMass(-2);
    // NaN needs a case of its own: mass <= 0 is false for it, so a check written that way would
    // let it in.
    rb->setMass(kNaN);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(rb->mass(), 3);
}

} // namespace
