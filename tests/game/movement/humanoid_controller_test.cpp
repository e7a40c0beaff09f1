// A walker leaning with the ground: how fast it tilts, that it keeps the facing its
// driver gives it, and a walk over a ramp and back onto the flat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Register.h"
#include "game/movement/HumanoidController.h"
#include "game/spider/SurfaceProbe.h"
#include "support/SceneFixture.h"

using eng::Quat;
using eng::Vec3;

namespace {

// Degrees of turn from a to b (precise near zero, unlike acos of a dot product).
float angleBetween(const Quat& a, const Quat& b) {
    const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

float degreesBetween(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A slope rising along +X at 20 degrees, its surface through the origin.
const char* kSlope = R"({"name":"Slope","rotation":[0,0,20],"components":[
    {"type":"BoxCollider","size":[30,1,30],"center":[0,-0.5,0]}]})";

struct FixedStep {
    explicit FixedStep(float s) { eng::Time::setFixedDeltaTime(s); }
    ~FixedStep() { eng::Time::setFixedDeltaTime(0.02f); }
};

TEST(HumanoidController, TiltsTheFixedStepsLengthOfTheWayPerStep) {
    for (float step : {0.02f, 0.01f}) {
        testing_support::SceneFixture s(std::string(R"({"objects":[)") + kSlope + R"(,
            {"name":"Walker","components":[{"type":"HumanoidController"}]}]})",
                                        {.registerTypes = game::registerGame, .dt = step, .loadNow = false});
        FixedStep fixed(step); // after the runtime is made, which sets the default
        ASSERT_TRUE(s.load());
        eng::SceneObject* w = s.find("Walker");
        const Quat before = w->rotation();
        // Where the first step heads: upright facing +Z, towards the probe's normal.
        game::SurfacePoint p = game::GetClosestPoint(w->position(), w->forward(), w->up(), 0.5f, 0.2f, 25, 2, 8);
        const Quat target = eng::lookRotation(w->forward(), p[1], before);
        ASSERT_GT(angleBetween(before, target), 5.0f);
        s.frames(1);
        const float share = angleBetween(before, w->rotation()) / angleBetween(before, target);
        EXPECT_NEAR(share, step, step * 0.02f) << "step " << step;
    }
}

TEST(HumanoidController, KeepsItsOrientationWhenEveryCastMisses) {
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Walker","rotation":[10,35,-15],"components":[{"type":"HumanoidController"}]}]})",
                                    {.registerTypes = game::registerGame, .dt = 0.02f});
    eng::SceneObject* w = s.find("Walker");
    const Quat before = w->rotation();
    s.frames(50);
    EXPECT_LT(angleBetween(before, w->rotation()), 1e-3f);
    auto* h = s.get<game::HumanoidController>("Walker");
    EXPECT_LT(glm::length(h->upward - w->up()), 1e-4f);
}

TEST(HumanoidController, KeepsTheTurnsItsDriverMakes) {
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[30,1,30]}]},
        {"name":"Walker","components":[{"type":"HumanoidController"}]}]})",
                                    {.registerTypes = game::registerGame, .dt = 0.02f});
    eng::SceneObject* w = s.find("Walker");
    for (int turn = 1; turn <= 4; ++turn) {
        // The driver turns it a quarter about its up axis between two steps.
        w->setRotation(glm::angleAxis(glm::radians(90.0f), w->up()) * w->rotation());
        const Vec3 facing = w->forward();
        s.frames(1);
        EXPECT_LT(degreesBetween(w->forward(), facing), 0.01f) << "turn " << turn;
    }
    EXPECT_LT(degreesBetween(w->forward(), Vec3(0, 0, 1)), 0.01f); // four quarters round
}

TEST(HumanoidController, LeansOnASideSlopeAndComesBackUprightOnTheFlat) {
    // The driver walks it along +X over a bank turned 12 degrees about X (it falls
    // away towards +Z), and on. Walking straight on, it can only lean sideways: the way
    // it faces is kept.
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,30]}]},
        {"name":"Bank","position":[6,0.3,0],"rotation":[12,0,0],"components":[
            {"type":"BoxCollider","size":[10,1,6],"center":[0,-0.5,0]}]},
        {"name":"Far","position":[40,0,0]},
        {"name":"Walker","position":[-4,0,0],"rotation":[0,90,0],"components":[
            {"type":"PathWalker","speed":1,"waypoints":["Far"]},{"type":"HumanoidController"}]}]})",
                                    {.registerTypes = game::registerGame, .dt = 0.02f});
    eng::SceneObject* w = s.find("Walker");
    const Vec3 bankNormal = glm::angleAxis(glm::radians(12.0f), Vec3(1, 0, 0)) * Vec3(0, 1, 0);
    // Near the far end of the bank, after some seconds on it.
    while (w->position().x < 9.5f) s.frames(1);
    EXPECT_NEAR(w->position().y, 0.3f, 0.01f) << "the driver keeps its feet on the bank";
    EXPECT_LT(degreesBetween(w->up(), bankNormal), 2.0f);
    EXPECT_LT(degreesBetween(w->forward(), Vec3(1, 0, 0)), 0.5f);
    // Long after the bank, back on the floor: upright, still heading along +X.
    s.seconds(20);
    EXPECT_GT(w->position().x, 25.0f);
    EXPECT_NEAR(w->position().y, 0, 1e-3f);
    EXPECT_LT(degreesBetween(w->up(), Vec3(0, 1, 0)), 1.0f);
    EXPECT_LT(degreesBetween(w->forward(), Vec3(1, 0, 0)), 0.5f);
}

TEST(HumanoidController, PitchesWithASlopeAheadAndALeanDoesNotOutlastATurn) {
    // On a slope rising ahead of it; then its driver turns it a quarter about its up
    // axis; then the ground goes flat.
    testing_support::SceneFixture s(std::string(R"({"objects":[)") + kSlope + R"(,
        {"name":"Walker","rotation":[0,90,0],"components":[{"type":"HumanoidController"}]}]})",
                                    {.registerTypes = game::registerGame, .dt = 0.02f});
    eng::SceneObject* w = s.find("Walker");
    const Vec3 slopeNormal = glm::angleAxis(glm::radians(20.0f), Vec3(0, 0, 1)) * Vec3(0, 1, 0);
    s.seconds(6);
    // Facing up the slope (+X), it pitches with it: up along the normal, forward along
    // the slope.
    EXPECT_LT(degreesBetween(w->up(), slopeNormal), 0.5f);
    EXPECT_NEAR(glm::dot(w->forward(), slopeNormal), 0, 5e-3f);
    EXPECT_GT(w->forward().y, 0.3f);
    // Turned a quarter on the slope: now across it, the slope is a side lean.
    w->setRotation(glm::angleAxis(glm::radians(90.0f), w->up()) * w->rotation());
    s.seconds(1);
    EXPECT_LT(degreesBetween(w->up(), slopeNormal), 0.5f);
    EXPECT_NEAR(w->forward().y, 0, 1e-2f);
    // The ground goes flat under it: it stands upright, still facing where it was turned.
    const Vec3 facing = w->forward();
    s.find("Slope")->setRotation(eng::Quat(1, 0, 0, 0));
    s.seconds(6);
    EXPECT_LT(degreesBetween(w->up(), Vec3(0, 1, 0)), 0.5f);
    EXPECT_LT(degreesBetween(Vec3(w->forward().x, 0, w->forward().z), Vec3(facing.x, 0, facing.z)), 0.5f);
}

} // namespace
