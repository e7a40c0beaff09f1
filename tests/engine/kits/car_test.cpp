// The car kit: a car on a flat floor that drives, steers, brakes, reverses, coasts to a
// halt with its engine off, and takes a speed written from code.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/PhysicsTestSupport.h"

using namespace eng;

namespace {

// Drops a box-shaped car onto a flat floor, feeds it driver inputs one fixed step at a time and
// checks speed, heading, position and wheel contact. The constructor registers the kits, builds
// floor and car, adds CarPhysics and then settles, so a test starts with the springs already at
// rest. Driving goes through hold(), which repeats drive() before each physics step. Speeds come
// in two units: currentSpeed() in km/h, forwardSpeed() in m/s and signed, negative when rolling
// backwards.
struct CarScene : physics_test::PhysicsScene {
    SceneObject* car = nullptr;
    CarPhysics* kit = nullptr;

    explicit CarScene(float mass = 1200) {
        registerAnim(Registry::instance());
        registerNav(Registry::instance());
        registerKits(Registry::instance());
        box("Floor", Vec3(0, -0.5f, 0), Vec3(400, 1, 400));
        car = &box("Car", Vec3(0, 0.9f, 0), Vec3(1.8f, 0.8f, 4.2f), mass);
        kit = car->addComponent<CarPhysics>();
        settle();
    }
    void settle() { steps(60); }
    // Seconds of fixed steps with the inputs held, as a driver's fixed step would give them.
    void hold(float seconds, float steer, float vertical, float handbrake = 0) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient of 149.99 still gives 150
        // steps. Passing fixedDeltaTime() itself gives 1.5, cut to exactly one step.
        int n = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
        for (int i = 0; i < n; ++i) {
            // One axis fills both middle arguments, so holding -1 first brakes a rolling car and
            // then reverses it.
            kit->drive(steer, vertical, vertical, handbrake);
            steps(1);
        }
    }
    // With x first and z second, 0 means facing +z and turning right is positive: a forward of (1,
    // 0, 0) gives 90 degrees.
    float heading() const { return glm::degrees(std::atan2(car->forward().x, car->forward().z)); }
};

TEST(CarKit, RestsOnItsFourWheels) {
    CarScene s;
    SceneObject& wheel = s.object("WheelFL", Vec3(0), s.car);
    // The wheel object is attached after the settling steps, so the kit needs further steps to
    // move it into place.
    s.kit->wheelFrontLeft = &wheel;
    s.steps(60);
    // The wheel the player sees stands on the floor under its corner.
    const Vec3 local = s.car->inverseTransformPoint(wheel.position());
    // Measured in the car's own space: left is negative x and front is positive z, each half the
    // track or wheel base from the centre.
    EXPECT_NEAR(local.x, -s.kit->track / 2, 1e-3);
    EXPECT_NEAR(local.z, s.kit->wheelBase / 2, 1e-3);
    EXPECT_NEAR(wheel.position().y, s.kit->wheelRadius, 0.02f);
    EXPECT_EQ(s.kit->vehicle().groundedWheels(), 4);
    EXPECT_NEAR(s.car->position().x, 0, 1e-3);
    EXPECT_NEAR(s.car->position().z, 0, 1e-3);
    // In km/h, so this allows a residual creep of about 0.14 m/s.
    EXPECT_LT(s.kit->currentSpeed(), 0.5f);
    // The box hangs on its springs clear of the floor.
    EXPECT_GT(s.car->position().y, 0.45f);
    EXPECT_GT(glm::dot(s.car->up(), kUp), 0.999f);
    // Parked, it goes to sleep like any body; the throttle wakes it.
    s.steps(200);
    EXPECT_TRUE(s.car->getComponent<RigidBody>()->isSleeping());
    s.hold(1, 0, 1);
    EXPECT_GT(s.kit->forwardSpeed(), 2);
}

struct DriveCase {
    const char* name;
    float steer, vertical, seconds;
    float minForward, maxForward; // m/s along the car's axis at the end
    int headingSign;              // -1 turned left, 0 straight, 1 turned right
};

class CarDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(CarDrive, MovesAsTheInputsSay) {
    const DriveCase& c = GetParam();
    CarScene s;
    s.hold(c.seconds, c.steer, c.vertical);
    float fwd = s.kit->forwardSpeed();
    // HalfThrottleIsSlower ends at 8 m/s at most and FullThrottle at 8 or more, so the two ranges
    // together prove the order.
    EXPECT_GE(fwd, c.minForward);
    EXPECT_LE(fwd, c.maxForward);
    // A dot product of 0.95 allows a tilt of about 18 degrees, enough for body roll in a turn but
    // not for a rollover.
    EXPECT_GT(glm::dot(s.car->up(), kUp), 0.95f) << "stays on its wheels";
    if (c.headingSign == 0) {
        EXPECT_NEAR(s.heading(), 0, 1);
        EXPECT_NEAR(s.car->position().x, 0, 0.1f);
    } else {
        // Multiplying by the sign lets one check serve both sides: a left turn to -30 degrees
        // becomes 30.
        EXPECT_GT(s.heading() * c.headingSign, 20);
        EXPECT_GT(s.car->position().x * c.headingSign, 1) << "went off to that side";
    }
    if (c.headingSign == 0) {
        // Straight ahead, or straight back.
        EXPECT_GT(s.car->position().z * (c.vertical > 0 ? 1 : -1), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CarDrive,
                         ::testing::Values(DriveCase{"FullThrottle", 0, 1, 3, 8, 40, 0},
                                           DriveCase{"HalfThrottleIsSlower", 0, 0.5f, 3, 4, 8, 0},
                                           DriveCase{"SteersRight", 1, 1, 1.5f, 3, 40, 1},
                                           DriveCase{"SteersLeft", -1, 1, 1.5f, 3, 40, -1},
                                           DriveCase{"BackFromRestReverses", 0, -1, 3, -9, -2, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CarKit, KeepsToItsTopSpeed) {
    CarScene s;
    // The limit is in km/h, so 36 is 10 m/s. The tolerance below works both ways: the car must
    // reach the limit as well as respect it.
    s.kit->topSpeed = 36;
    s.hold(12, 0, 1);
    EXPECT_NEAR(s.kit->currentSpeed(), 36, 4);
}

TEST(CarKit, BackBrakesARollingCarBeforeItReverses) {
    CarScene s;
    s.hold(3, 0, 1);
    ASSERT_GT(s.kit->forwardSpeed(), 8);
    // Negative means not stopped yet. It also ends the loop, so the first slow step is the one
    // recorded.
    float stopAt = -1;
    for (int i = 0; i < 300 && stopAt < 0; ++i) {
        s.hold(Time::fixedDeltaTime(), 0, -1);
        // Step 0 would record 0 and fail the check below, so an instant stop does not count as
        // braking.
        if (s.kit->forwardSpeed() < 0.5f) stopAt = i * Time::fixedDeltaTime();
    }
    ASSERT_GT(stopAt, 0) << "the brake stopped it";
    EXPECT_LT(stopAt, 4);
    s.hold(2, 0, -1);
    EXPECT_LT(s.kit->forwardSpeed(), -1) << "then it backs up";
}

TEST(CarKit, HandbrakeStopsIt) {
    CarScene s;
    s.hold(3, 0, 1);
    float before = s.kit->currentSpeed();
    s.hold(1.5f, 0, 0, 1);
    EXPECT_LT(s.kit->currentSpeed(), before * 0.6f);
}

TEST(CarKit, StoppedEngineRollsToAHaltAndStartsAgain) {
    CarScene s;
    s.hold(2, 0, 1);
    ASSERT_GT(s.kit->currentSpeed(), 30);
    s.kit->StopEngine();
    EXPECT_FALSE(s.kit->engineRunning());
    // Twelve seconds of throttle with the engine off: the car must lose its speed although the
    // driver still asks for more.
    s.hold(12, 0, 1); // the throttle is held all the while
    EXPECT_LT(s.kit->currentSpeed(), 1);
    const float parked = s.car->position().z;
    s.hold(1, 0, 1);
    EXPECT_NEAR(s.car->position().z, parked, 0.3f) << "a dead engine does not pull away";

    s.kit->StartEngine();
    s.hold(2, 0, 1);
    EXPECT_GT(s.kit->currentSpeed(), 15);
}

struct SpeedCase {
    const char* name;
    float drivenSeconds; // before the write
    float written;       // km/h
    float expected;      // km/h read back
};

class CarSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(CarSpeed, WrittenSpeedIsTheCarsSpeed) {
    const SpeedCase& c = GetParam();
    CarScene s;
    if (c.drivenSeconds > 0) s.hold(c.drivenSeconds, 0, 1);
    // Clears the throttle left from driving, which would otherwise add speed during the measured
    // step.
    s.kit->drive(0, 0, 0, 0);
    const Vec3 dirBefore = s.car->forward();
    s.kit->setCurrentSpeed(c.written);
    // Read before any physics step, so the write must show at once.
    EXPECT_NEAR(s.kit->currentSpeed(), c.expected, 0.01f);
    EXPECT_GE(s.kit->forwardSpeed(), -0.01f) << "never sent backwards";
    const Vec3 at = s.car->position();
    s.steps(1);
    // Checks real movement, not just the reported number: at 36 km/h a 0.02 s step covers 0.2 m,
    // and 0.2 * 3.6 / 0.02 is 36 again.
    EXPECT_NEAR(glm::length(s.car->position() - at) * 3.6f / Time::fixedDeltaTime(), c.expected, 1.5f);
    EXPECT_GT(glm::dot(s.car->forward(), dirBefore), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Table, CarSpeed,
                         ::testing::Values(SpeedCase{"SetFromRestGoesForward", 0, 36, 36},
                                           SpeedCase{"LoweredWhileDriving", 3, 20, 20},
                                           SpeedCase{"BelowZeroStops", 3, -10, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CarKit, ABusSlowedEveryFrameStopsAndStaysStopped) {
    // What the bus stop does while its button is held: take 10 off, stop and start.
    CarScene s(4000);
    s.hold(3, 0, 1);
    for (int i = 0; i < 30; ++i) {
        // Near the end this asks for a negative speed, say 4 - 10 = -6, and relies on the setter
        // treating that as a stop.
        s.kit->setCurrentSpeed(s.kit->currentSpeed() - 10);
        s.kit->StopEngine();
        // Thirty rounds take the mass from 4000 to 7000, so the springs must carry far more than
        // they started with.
        s.car->getComponent<RigidBody>()->setMass(s.car->getComponent<RigidBody>()->mass() + 100);
        s.kit->StartEngine();
        s.steps(1);
    }
    EXPECT_LT(s.kit->currentSpeed(), 3);
    EXPECT_GT(glm::dot(s.car->up(), kUp), 0.95f);
    EXPECT_EQ(s.kit->vehicle().groundedWheels(), 4) << "the springs hold the heavier bus";
}

TEST(CarKit, ChassisSwitchedOffAndOnOrGoneIsSafe) {
    CarScene s;
    auto* rb = s.car->getComponent<RigidBody>();
    s.hold(1, 0, 1);
    // With its body disabled the car has no wheel on the ground, and driving it must still be
    // harmless.
    rb->setEnabled(false);
    s.hold(0.5f, 0, 1);
    EXPECT_EQ(s.kit->vehicle().groundedWheels(), 0);
    rb->setEnabled(true);
    s.hold(2, 0, 1);
    EXPECT_GT(s.kit->forwardSpeed(), 5) << "the wheels take hold again";

    rb->setKinematic(true);
    s.hold(0.5f, 0.5f, 1);
    // A kinematic body is not moved by forces; the check catches a NaN or infinity getting into
    // its position.
    EXPECT_TRUE(std::isfinite(s.car->position().z));
    rb->setKinematic(false);

    // The kit outlives its body here: it must accept inputs, report zero speed and take a speed
    // write with nothing to apply it to.
    rb->destroy();
    s.hold(0.5f, 1, 1);
    EXPECT_EQ(s.kit->currentSpeed(), 0);
    s.kit->setCurrentSpeed(50);
    // The last steps run without the car, and neither s.car nor s.kit is used after this.
    s.car->destroy();
    s.steps(2);
}

} // namespace
