// The path hold: the curve through authored points measured along its length, the
// speed rule (gravity along the tangent less friction, never backwards), a body held
// on the curve while it slides, waiting while kinematic, and let go at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "support/SceneFixture.h"

namespace {

using eng::PathCurve;
using eng::pathSpeedAfter;
using eng::Vec3;

TEST(PathCurve, RunsThroughItsPointsAndMeasuresItsLength) {
    // The points lie on a straight line, so distance along the curve equals z. That makes the
    // samples easy to check: 2.5 falls halfway through the first span and 7 within the second.
    const PathCurve line({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(line.length(), 10, 1e-4);
    EXPECT_NEAR(glm::distance(line.pointAt(2.5f), Vec3(0, 0, 2.5f)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(line.tangentAt(7), Vec3(0, 0, 1)), 0, 1e-5);
    EXPECT_EQ(line.pointAt(-3), Vec3(0, 0, 0)) << "clamped to the start";
    EXPECT_NEAR(glm::distance(line.pointAt(99), Vec3(0, 0, 10)), 0, 1e-4) << "and the end";

    // A bend passes through each authored point and turns smoothly.
    const PathCurve bend({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    // Samples are 5 cm apart along the curve, so if it passes through the bend point, some sample
    // lies at most 2.5 cm from it. The 5 cm limit leaves room for error in the length measure.
    float nearest = 1e9f;
    for (float s = 0; s <= bend.length(); s += 0.05f)
        nearest = std::min(nearest, glm::distance(bend.pointAt(s), Vec3(0, 0, 10)));
    EXPECT_LT(nearest, 0.05f);
    // The dot product of two unit tangents is the cosine of the angle between them. The loop
    // starts at 0.1 so that its earlier sample is never before the start of the curve.
    float sharpest = 1;
    for (float s = 0.1f; s < bend.length(); s += 0.1f)
        sharpest = std::min(sharpest, glm::dot(bend.tangentAt(s - 0.1f), bend.tangentAt(s)));
    EXPECT_GT(sharpest, 0.9f) << "no corner turns more than ~25 degrees in 10 cm";

    // No points, a single point and two points in the same place all give a curve without length.
    // It must count as empty and still answer with a usable direction.
    for (const std::vector<Vec3>& few :
         {std::vector<Vec3>{}, std::vector<Vec3>{{1, 2, 3}}, std::vector<Vec3>{{1, 1, 1}, {1, 1, 1}}}) {
        const PathCurve c(few);
        EXPECT_TRUE(c.empty());
        EXPECT_EQ(c.length(), 0);
        EXPECT_EQ(c.tangentAt(0), eng::kForward);
    }
}

TEST(PathSpeed, GravityAlongLessFrictionNeverBackwards) {
    const Vec3 g(0, -10, 0);
    const Vec3 down45 = glm::normalize(Vec3(0, -1, 1)), level(0, 0, 1), up45 = glm::normalize(Vec3(0, 1, 1));
    struct Case {
        float speed;
        Vec3 tangent;
        float friction, drag, max;
        float expected;
    };
    // On a 45 degree slope the pull along the tangent and the push into the surface are equal,
    // about 7.07 each. A friction coefficient is therefore directly the share of the pull that is
    // lost.
    const float a45 = 10 * std::sqrt(0.5f);
    // Each row is one step of 0.1 s. Friction 0.5 leaves 0.707 - 0.354 = 0.354, while friction 1.5
    // would take 1.06 from 0.707 and so gives 0. For the top speed, 29.9 + 0.707 is cut to 30.
    const std::vector<Case> cases = {
        {0, down45, 0, 0, 100, a45 * 0.1f},               // free slide down
        {0, down45, 0.5f, 0, 100, a45 * 0.5f * 0.1f},     // half of it taken by friction
        {0, down45, 1.5f, 0, 100, 0},                     // too rough to start
        {2, level, 0.1f, 0, 100, 2 - 0.1f * 10 * 0.1f},   // friction slows on the level
        {0.05f, level, 0.1f, 0, 100, 0},                  // and stops, not reverses
        {1, up45, 0, 0, 100, 1 - a45 * 0.1f},             // uphill slows
        {0.5f, up45, 0, 0, 100, 0},                       // and stops, not reverses
        {10, level, 0, 0.5f, 100, 10 - 10 * 0.5f * 0.1f}, // drag takes its share
        {29.9f, down45, 0, 0, 30, 30},                    // the top speed
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pathSpeedAfter(c.speed, g, c.tangent, c.friction, c.drag, c.max, 0.1f), c.expected, 1e-4)
            << "speed " << c.speed << " friction " << c.friction;
}

struct Chute : testing_support::SceneFixture {
    // The extra text lands inside the PathHold entry, right after its friction value, so it must
    // begin with a comma and leave the object open for the closing text.
    explicit Chute(const std::string& extra = "")
        : SceneFixture(R"({"objects":[
            {"name":"Curve","children":[{"name":"P0","position":[0,10,0]},{"name":"P1","position":[0,5,10]},
              {"name":"P2","position":[0,0,20]},{"name":"P3","position":[0,0,24]}]},
            {"name":"Sled","position":[5,5,5],"components":[{"type":"RigidBody","isKinematic":true},
              {"type":"SphereCollider","radius":0.5,"isTrigger":true},
              {"type":"PathHold","path":"Curve","friction":0.05)" +
                           extra + R"(}]}]})",
                       {.registerTypes = eng::registerPhysics}) {
        sled = find("Sled");
        hold = sled->getComponent<eng::PathHold>();
        body = sled->getComponent<eng::RigidBody>();
        // The listener captures this, so the fixture has to stay at its address for as long as the
        // sled can release.
        hold->onRelease.addListener([this] { ++releases; });
    }
    eng::SceneObject* sled = nullptr;
    eng::PathHold* hold = nullptr;
    eng::RigidBody* body = nullptr;
    int releases = 0;
    // Searches the whole curve in 2 cm steps instead of trusting the hold's own distance, so a
    // sled that drifts away while its distance goes on growing is still noticed.
    float offCurve() const {
        float best = 1e9f;
        for (float s = 0; s <= hold->curve().length(); s += 0.02f)
            best = std::min(best, glm::distance(hold->curve().pointAt(s), sled->position()));
        return best;
    }
};

TEST(PathHold, WaitsWhileKinematicThenSlidesOnTheCurveFacingAlongItAndLetsGo) {
    Chute c;
    // The scene puts the sled at (5, 5, 5), so being at P0 shows that the hold has moved it.
    EXPECT_NEAR(glm::distance(c.sled->position(), Vec3(0, 10, 0)), 0, 1e-4) << "put at the start";
    c.seconds(1);
    EXPECT_EQ(c.hold->distance, 0) << "a kinematic body waits";

    c.body->setKinematic(false);
    float lastDistance = 0, worstOff = 0;
    bool faced = true;
    // The frame limit keeps a sled that never lets go from looping for ever; the check on holding
    // after the loop then fails.
    for (int i = 0; i < 64 * 6 && c.hold->holding; ++i) {
        c.frames(1);
        EXPECT_GE(c.hold->distance, lastDistance);
        lastDistance = c.hold->distance;
        if (c.hold->holding) worstOff = std::max(worstOff, c.offCurve()); // past the end it flies free
        // A dot product of 0.98 allows about 11 degrees between the sled's forward and the
        // tangent.
        faced = faced && glm::dot(c.sled->forward(), c.hold->curve().tangentAt(c.hold->distance)) > 0.98f;
    }
    EXPECT_FALSE(c.hold->holding) << "a 10 m drop runs the 26 m curve out in under 6 s";
    EXPECT_LT(worstOff, 0.1f) << "held on the curve (within one step of its chord), not fallen off it";
    EXPECT_TRUE(faced);
    EXPECT_EQ(c.releases, 1);
    // Let go with its speed along the last tangent, then free under gravity.
    const Vec3 v = c.body->velocity();
    // The last stretch, from P2 to P3, is level and runs along z, so the speed kept at release
    // shows up in z.
    EXPECT_GT(v.z, 5);
    c.seconds(0.5);
    EXPECT_LT(c.sled->position().y, -0.5f) << "free: it falls past the end";
    // Counted again after more frames, because the release must fire once and not on each frame
    // past the end.
    EXPECT_EQ(c.releases, 1);

    c.hold->Restart();
    EXPECT_TRUE(c.hold->holding);
    EXPECT_EQ(c.hold->distance, 0);
}

TEST(PathHold, RoughEnoughItStopsOnTheLevelAndStaysHeld) {
    // This friction repeats a key already written as 0.05, and the test relies on the later value
    // being the one read.
    Chute c(R"(,"friction":0.6)");
    c.body->setKinematic(false);
    c.seconds(4);
    EXPECT_TRUE(c.hold->holding);
    // The speed rule stops at zero instead of reversing, so a sled at rest has a speed of zero and
    // no small remainder.
    EXPECT_FLOAT_EQ(c.hold->speed, 0);
    EXPECT_LT(c.offCurve(), 0.05f);
}

} // namespace
