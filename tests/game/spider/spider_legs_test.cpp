// The spider's legs: which foot steps and when, where it lands, how it travels, and
// how the body tilts to the feet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/Register.h"
#include "game/spider/SpiderProceduralAnimation.h"
#include "support/SceneFixture.h"

using eng::Vec3;
using game::SpiderProceduralAnimation;

namespace {

// Four feet at the corners of a square, in the order that makes cross(f0 - f1, f2 - f3)
// point up: front left, back right, front right, back left.
const Vec3 kFeet[4] = {{-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}};

std::string scene(const std::string& fields, bool floor = false, float bodyHeight = 0) {
    std::string feet;
    for (int i = 0; i < 4; ++i)
        feet += std::string(i ? "," : "") + R"({"name":"Foot)" + std::to_string(i) + R"(","position":[)" +
                std::to_string(kFeet[i].x) + ",0," + std::to_string(kFeet[i].z) + "]}";
    std::string body = R"({"name":"Body","position":[0,)" + std::to_string(bodyHeight) +
                       R"(,0],"components":[{"type":"SpiderProceduralAnimation",)"
                       R"("legTargets":["Body/Foot0","Body/Foot1","Body/Foot2","Body/Foot3"])" +
                       fields + R"(}],"children":[)" + feet + "]}";
    std::string objects = body;
    if (floor)
        objects =
            R"({"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]}]},)" + body;
    return R"({"objects":[)" + objects + "]}";
}

testing_support::FixtureOptions options() { return {.registerTypes = game::registerGame, .dt = 0.02f}; }

void expectNear(const Vec3& got, const Vec3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " x";
    EXPECT_NEAR(got.y, want.y, tol) << what << " y";
    EXPECT_NEAR(got.z, want.z, tol) << what << " z";
}

struct Legs {
    testing_support::SceneFixture s;
    SpiderProceduralAnimation* spa;
    explicit Legs(const std::string& json) : s(json, options()), spa(s.get<SpiderProceduralAnimation>("Body")) {}
    eng::SceneObject* foot(int i) { return s.find("Body/Foot" + std::to_string(i)); }
    // Plants foot i off its rest place by `lag`, as though it had been left behind.
    void lag(int i, const Vec3& by) {
        spa->lastLegPositions[i] = kFeet[i] + by;
        foot(i)->setPosition(kFeet[i] + by);
    }
};

TEST(SpiderLegs, StartsFromTheAuthoredFeet) {
    Legs l(scene(""));
    EXPECT_EQ(l.spa->nbLegs, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.spa->defaultLegPositions[i], kFeet[i]);
        EXPECT_EQ(l.spa->lastLegPositions[i], kFeet[i]);
        EXPECT_FALSE(l.spa->legMoving[i]);
    }
}

TEST(SpiderLegs, OnlyTheFootLaggingMostBeyondAStepSteps) {
    struct Lag {
        int leg;
        Vec3 by;
    };
    struct Case {
        const char* name;
        std::vector<Lag> lags;
        int steps; // which leg starts a step, -1 none
    };
    const Case cases[] = {
        {"all at rest", {}, -1},
        {"exactly a step behind does not step", {{2, {0.25f, 0, 0}}}, -1},
        {"just over a step behind steps", {{2, {0.2501f, 0, 0}}}, 2},
        {"behind along the body's up does not count", {{1, {0, 1, 0}}}, -1},
        {"along up and across: only across counts", {{1, {0, 2, 0.25f}}}, -1},
        {"a tie goes to the lower index", {{3, {0.375f, 0, 0}}, {1, {0, 0, 0.375f}}}, 1},
        {"the largest wins", {{0, {0.375f, 0, 0}}, {3, {0.5f, 0, 0}}, {2, {0.3125f, 0, 0}}}, 3},
    };
    for (const Case& c : cases) {
        Legs l(scene(R"(,"stepSize":0.25)"));
        for (const Lag& g : c.lags) l.lag(g.leg, g.by);
        l.s.frames(1);
        EXPECT_EQ(l.spa->steppingLeg(), c.steps) << c.name;
        EXPECT_EQ(l.spa->legMoving[0], c.steps >= 0) << c.name;
        // Every other foot is exactly where it was planted.
        for (int i = 0; i < 4; ++i)
            if (i != c.steps) expectNear(l.foot(i)->position(), l.spa->lastLegPositions[i], 1e-6f, c.name);
    }
}

// The tests that follow a foot exactly keep the body level: a lifted foot would tilt it.
const char* kLevel = R"(,"stepSize":0.25,"bodyOrientation":false)";

TEST(SpiderLegs, OneFootAtATime) {
    Legs l(scene(kLevel));
    l.lag(1, {0, 0, 0.375f});
    l.s.frames(1);
    ASSERT_EQ(l.spa->steppingLeg(), 1);
    // Another foot falls much farther behind while the first is in the air: it waits,
    // planted.
    l.lag(3, {0, 0, 1});
    for (int i = 0; i < 6; ++i) {
        l.s.frames(1);
        EXPECT_EQ(l.spa->steppingLeg(), 1) << "step " << i;
        expectNear(l.foot(3)->position(), kFeet[3] + Vec3(0, 0, 1), 1e-6f, "waiting foot");
    }
    // Landed on the eighth fixed step; the next one starts the waiting foot.
    l.s.frames(1);
    EXPECT_FALSE(l.spa->legMoving[0]);
    expectNear(l.foot(3)->position(), kFeet[3] + Vec3(0, 0, 1), 1e-6f, "waiting foot");
    l.s.frames(1);
    EXPECT_EQ(l.spa->steppingLeg(), 3);
}

TEST(SpiderLegs, TheStepTravelsOnALiftedLineAndLandsOnTheNinthCall) {
    // No floor: both foothold casts miss, so the foot goes to the probe point, which
    // with the body at rest is its rest place.
    Legs l(scene(kLevel));
    const Vec3 start = kFeet[2] + Vec3(0.375f, 0, 0);
    l.lag(2, Vec3(0.375f, 0, 0));
    const Vec3 up(0, 1, 0);
    // The fixed step that starts it runs call 1, and the wait after that step's physics
    // call 2; each later fixed step one more.
    for (int k = 1; k <= 7; ++k) {
        l.s.frames(1);
        const std::string at = "after fixed step " + std::to_string(k);
        ASSERT_TRUE(l.spa->legMoving[0]) << at;
        expectNear(l.foot(2)->position(), game::stepPosition(start, kFeet[2], up, 0.15f, k + 1, 8), 1e-5f, at);
    }
    l.s.frames(1);
    EXPECT_FALSE(l.spa->legMoving[0]);
    EXPECT_EQ(l.spa->steppingLeg(), -1);
    expectNear(l.foot(2)->position(), kFeet[2], 1e-6f, "landed");
    EXPECT_EQ(l.spa->lastLegPositions[2], kFeet[2]);
}

TEST(SpiderLegs, StepPathIsALerpWithASineLift) {
    const Vec3 a(0, 0, 0), b(0.9f, 0, 0), up(0, 1, 0);
    for (int i = 1; i <= 8; ++i) {
        Vec3 p = game::stepPosition(a, b, up, 0.15f, i, 8);
        EXPECT_NEAR(p.x, 0.1f * i, 1e-6f) << i;
        EXPECT_NEAR(p.y, 0.15f * std::sin(3.1415927f * i / 9), 1e-6f) << i;
    }
    // Highest at calls 4 and 5, about 0.148 over the straight way.
    EXPECT_NEAR(game::stepPosition(a, b, up, 0.15f, 4, 8).y, 0.148f, 0.0005f);
    EXPECT_NEAR(game::stepPosition(a, b, up, 0.15f, 5, 8).y, 0.148f, 0.0005f);
    // The ninth call is the landing.
    expectNear(game::stepPosition(a, b, up, 0.15f, 9, 8), b, 1e-6f, "ninth");
    // A negative smoothness counts as 0: one call, straight onto the target.
    expectNear(game::stepPosition(a, b, up, 0.15f, 1, -3), b, 1e-6f, "no smoothness");
}

TEST(SpiderLegs, TheOvershootIsCappedAtOneAndAHalfLags) {
    Legs l(scene(kLevel));
    // Moving 0.2 a step: 0.2 x 15 = 3 ahead, so the overshoot caps at 1.5.
    const Vec3 v(0, 0, 0.2f);
    l.spa->lastVelocity = v;
    l.spa->lastBodyPos = l.s.find("Body")->position() - v;
    l.lag(0, Vec3(0, 0, -0.5f)); // the worst: 3.5 behind where it should be
    l.s.frames(1);
    ASSERT_EQ(l.spa->steppingLeg(), 0);
    l.s.frames(7);
    ASSERT_FALSE(l.spa->legMoving[0]);
    // aim = desired + 1.5 x 0.5 + 3 ahead, and the probe (which misses) 3 more ahead.
    expectNear(l.foot(0)->position(), kFeet[0] + Vec3(0, 0, 0.75f + 3 + 3), 1e-4f, "landing");
}

TEST(SpiderLegs, FootholdIsFoundOnTheSurfaceBelow) {
    Legs l(scene(R"(,"stepSize":0.25)", true, 0.3f));
    // The feet stand on the floor 0.3 below the body; foot 1 was left behind.
    for (int i = 0; i < 4; ++i) l.lag(i, Vec3(0, -0.3f, 0));
    l.lag(1, Vec3(0.375f, -0.3f, 0));
    l.s.frames(9);
    EXPECT_FALSE(l.spa->legMoving[0]);
    // Its rest place is under the body at its height; the foothold is on the floor.
    expectNear(l.foot(1)->position(), Vec3(kFeet[1].x, 0, kFeet[1].z), 1e-3f, "foothold");
}

TEST(SpiderLegs, BodyTiltsANinthOfTheWayToTheFeetEachStep) {
    Legs l(scene(R"(,"stepSize":10)"));
    // The feet turned 30 degrees about the forward axis: their plane's normal leans
    // the same way.
    const float a = glm::radians(30.0f);
    const eng::Quat turn = glm::angleAxis(a, Vec3(0, 0, 1));
    for (int i = 0; i < 4; ++i) l.lag(i, turn * kFeet[i] - kFeet[i]);
    const Vec3 normal = turn * Vec3(0, 1, 0);
    eng::SceneObject* body = l.s.find("Body");
    Vec3 up(0, 1, 0);
    for (int k = 0; k < 3; ++k) {
        l.s.frames(1);
        up = glm::normalize(up + (normal - up) / 9.0f);
        expectNear(body->up(), up, 1e-4f, "step " + std::to_string(k));
        EXPECT_NEAR(glm::dot(body->forward(), Vec3(0, 0, 1)), 1, 1e-5f);
        // The feet stay put while the body turns over them.
        for (int i = 0; i < 4; ++i) expectNear(l.foot(i)->position(), turn * kFeet[i], 1e-5f, "foot");
    }
    l.s.frames(200);
    expectNear(body->up(), normal, 1e-3f, "settled");
}

TEST(SpiderLegs, NoTiltWhenTurnedOffOrWithFewerThanFourLegs) {
    Legs off(scene(R"(,"stepSize":10,"bodyOrientation":false)"));
    const eng::Quat turn = glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1));
    for (int i = 0; i < 4; ++i) off.lag(i, turn * kFeet[i] - kFeet[i]);
    off.s.frames(20);
    EXPECT_EQ(off.s.find("Body")->up(), Vec3(0, 1, 0));

    testing_support::SceneFixture three(R"({"objects":[{"name":"Body","components":[
        {"type":"SpiderProceduralAnimation","legTargets":["Body/A","Body/B","Body/C"]}],
        "children":[{"name":"A","position":[0,0.5,1]},{"name":"B","position":[1,0,0]},{"name":"C"}]}]})",
                                        options());
    three.frames(20);
    EXPECT_EQ(three.find("Body")->up(), Vec3(0, 1, 0));
}

TEST(SpiderLegs, ComingBackAfterBeingSwitchedOffMidStepStepsAgain) {
    Legs l(scene(kLevel));
    l.lag(2, Vec3(0.75f, 0, 0));
    l.s.frames(3);
    ASSERT_TRUE(l.spa->legMoving[0]);
    const Vec3 midway = l.foot(2)->position();
    l.s.find("Body")->setActive(false);
    l.s.frames(2);
    l.s.find("Body")->setActive(true);
    l.s.frames(1);
    // The step is forgotten and the foot planted where it stood.
    EXPECT_EQ(l.spa->lastLegPositions[2], midway);
    EXPECT_EQ(l.spa->steppingLeg(), 2) << "still 5/9 of 0.75 behind: it steps again at once";
    l.s.frames(8);
    EXPECT_FALSE(l.spa->legMoving[0]);
    expectNear(l.foot(2)->position(), kFeet[2], 1e-5f, "landed");
    // And the next lagging foot steps too.
    l.lag(0, Vec3(0, 0, 0.5f));
    l.s.frames(1);
    EXPECT_EQ(l.spa->steppingLeg(), 0);
}

TEST(SpiderLegs, NegativeSmoothnessStepsInOneCall) {
    Legs l(scene(R"(,"stepSize":0.25,"smoothness":-1)"));
    const eng::Quat turn = glm::angleAxis(glm::radians(20.0f), Vec3(1, 0, 0));
    l.lag(1, Vec3(0.375f, 0, 0));
    for (int i : {0, 2, 3}) l.lag(i, turn * kFeet[i] - kFeet[i]);
    l.s.frames(1);
    EXPECT_FALSE(l.spa->legMoving[0]);
    expectNear(l.foot(1)->position(), kFeet[1], 1e-5f, "landed at once");
    const eng::Quat q = l.s.find("Body")->rotation();
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
}

} // namespace
