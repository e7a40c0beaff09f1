// The two-bone limb: it reaches a target within reach, straightens towards one out of
// reach, bends to its pole's side, and copes with a bone of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/SceneObject.h"
#include "support/SceneFixture.h"

using eng::Vec3;

namespace {

// A limb along +X: root at the origin, joint 1 out, tip 1 further (or as given).
std::string limb(const Vec3& target, const Vec3& pole, float upper = 1, float lower = 1, bool withPole = true) {
    // to_string writes six decimals, so 1.2f becomes 1.200000, well inside the tolerances used
    // below.
    auto v = [](const Vec3& p) {
        return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
    };
    // Target and Pole are top-level objects, so turning the hip cannot carry them along. Hip has
    // no position of its own, and the knee and foot positions are relative to their parents, which
    // makes the rest pose a straight line: with both bones 1 long the foot rests at (2, 0, 0).
    return R"({"objects":[
      {"name":"Target","position":)" +
           v(target) + R"(},{"name":"Pole","position":)" + v(pole) + R"(},
      {"name":"Hip","components":[{"type":"TwoBoneIK","root":"Hip","joint":"Hip/Knee","tip":"Hip/Knee/Foot",
         "target":"Target")" +
           (withPole ? R"(,"pole":"Pole")" : "") + R"(}],"children":[
        {"name":"Knee","position":)" +
           v(Vec3(upper, 0, 0)) + R"(,"children":[{"name":"Foot","position":)" + v(Vec3(lower, 0, 0)) + "}]}]}]}";
}

void registerForTest(eng::Registry& r) { eng::registerAnim(r); }

// The tolerance holds for each axis on its own, so a point can be slightly further away than tol
// in a straight line and still pass.
void expectNear(const Vec3& got, const Vec3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " x";
    EXPECT_NEAR(got.y, want.y, tol) << what << " y";
    EXPECT_NEAR(got.z, want.z, tol) << what << " z";
}

// Rejects NaN as well as infinity, which is what dividing by a zero length would leave in a
// position.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Two bones of length 1 can reach anything from 0 to 2 away from the hip, and these targets all
// lie inside that range. The pose is read straight after the fixture is built, with no further
// frames asked for.
TEST(TwoBoneIK, ReachesTargetsWithinReachKeepingItsBones) {
    struct Case {
        Vec3 target, pole;
    };
    // The distances run from 0.05, where the limb is folded almost flat, to 1.999, where it is
    // almost straight. Both ends bring the cosine of the knee angle close to 1 or -1: for 1.999 it
    // is (1 + 1 - 3.996) / 2 = -0.998.
    const Case cases[] = {
        {{1.2f, 0, 0.5f}, {0.5f, 1, 0}}, {{0.3f, -0.4f, 0.2f}, {0, 0, 1}}, {{-1, 1, 0.5f}, {0, -1, 0}},
        {{0, 0, 1.9f}, {1, 0, 0}},       {{1.999f, 0, 0}, {1, 1, 0}},      {{0.05f, 0, 0}, {0, 1, 0}},
    };
    // A new scene for each case, so no pose is carried from one target to the next.
    for (const Case& c : cases) {
        testing_support::SceneFixture s(limb(c.target, c.pole), {.registerTypes = registerForTest});
        const std::string at = "target " + std::to_string(c.target.x) + "," + std::to_string(c.target.y) + "," +
                               std::to_string(c.target.z);
        const Vec3 hip = s.find("Hip")->position(), knee = s.find("Hip/Knee")->position(),
                   foot = s.find("Hip/Knee/Foot")->position();
        expectNear(foot, c.target, 1e-4f, at);
        // The foot alone could be put on the target by stretching a bone. The two lengths show
        // that the limb got there by turning.
        EXPECT_NEAR(glm::length(knee - hip), 1, 1e-4f) << at;
        EXPECT_NEAR(glm::length(foot - knee), 1, 1e-4f) << at;
    }
}

TEST(TwoBoneIK, OutOfReachStraightensTowardsTheTarget) {
    // The target is 5 away but the limb is only 2 long. The unit direction is (0.8, 0.6, 0), so
    // the knee belongs there and the foot at (1.6, 1.2, 0).
    const Vec3 target(4, 3, 0);
    testing_support::SceneFixture s(limb(target, Vec3(0, 0, 1)), {.registerTypes = registerForTest});
    const Vec3 dir = glm::normalize(target);
    expectNear(s.find("Hip/Knee")->position(), dir, 1e-4f, "knee");
    expectNear(s.find("Hip/Knee/Foot")->position(), dir * 2.0f, 1e-4f, "foot");
    // The target comes within reach again: the limb follows it there.
    s.find("Target")->setPosition(Vec3(1, 0, 1));
    // The target is now about 1.41 away. Moving it does not pose the limb by itself here; the
    // frame gives the component its chance to solve again.
    s.frames(1);
    expectNear(s.find("Hip/Knee/Foot")->position(), Vec3(1, 0, 1), 1e-4f, "reached again");
}

// With equal bones the knee sits over the middle of the line to the target, at x = 0.6, and off
// that line by sqrt(1 - 0.36) = 0.8. Hence the limit of 0.7, with the sign taken from the pole.
TEST(TwoBoneIK, BendsTowardsThePole) {
    for (float side : {1.0f, -1.0f}) {
        const Vec3 target(1.2f, 0, 0);
        testing_support::SceneFixture s(limb(target, Vec3(0.6f, 0, 2 * side)), {.registerTypes = registerForTest});
        const Vec3 knee = s.find("Hip/Knee")->position();
        // Bent in the plane of root, target and pole, on the pole's side of the line.
        EXPECT_GT(knee.z * side, 0.7f) << side;
        // Root, target and pole all have y = 0, so a knee that leaves that plane has ignored the
        // pole.
        EXPECT_NEAR(knee.y, 0, 1e-4f) << side;
        EXPECT_NEAR(knee.x, 0.6f, 1e-4f) << side;
    }
    // No pole: the way the rest pose bends (here bent up at the knee).
    testing_support::SceneFixture bent(R"({"objects":[{"name":"Target","position":[1.2,0,0]},
      {"name":"Hip","components":[{"type":"TwoBoneIK","root":"Hip","joint":"Hip/Knee","tip":"Hip/Knee/Foot",
         "target":"Target"}],"children":[
        {"name":"Knee","position":[0.6,0.8,0],"children":[{"name":"Foot","position":[0.6,-0.8,0]}]}]}]})",
                                       {.registerTypes = registerForTest});
    // The rest pose already has bones of length 1 and the foot on the target, so the knee should
    // stay near y = 0.8. Bending the other way would reach the target just as well, which is why
    // the sign matters.
    EXPECT_GT(bent.find("Hip/Knee")->position().y, 0.7f);
    expectNear(bent.find("Hip/Knee/Foot")->position(), Vec3(1.2f, 0, 0), 1e-4f, "no pole");
}

TEST(TwoBoneIK, SolvesFromTheRestPoseSoItNeverDrifts) {
    testing_support::SceneFixture s(limb(Vec3(1, 0.5f, 0.5f), Vec3(0, 1, 0)), {.registerTypes = registerForTest});
    // The rotations of the first solve are the reference. If each solve started from the last
    // one's result, small errors could pile up over the hundred frames and show against them.
    const eng::Quat hip = s.find("Hip")->rotation(), knee = s.find("Hip/Knee")->rotation();
    for (int i = 0; i < 100; ++i) {
        // x swings between 0.5 and 1.5, which keeps the target at most about 1.66 away and so
        // within reach.
        s.find("Target")->setPosition(Vec3(1 + 0.5f * std::sin(i * 0.3f), 0.5f, 0.5f));
        s.frames(1);
    }
    s.find("Target")->setPosition(Vec3(1, 0.5f, 0.5f));
    s.frames(1);
    // A quaternion and its negative are the same rotation, so the dot product of equal rotations
    // may be 1 or -1; fabs accepts both.
    EXPECT_NEAR(std::fabs(glm::dot(s.find("Hip")->rotation(), hip)), 1, 1e-6f);
    EXPECT_NEAR(std::fabs(glm::dot(s.find("Hip/Knee")->rotation(), knee)), 1, 1e-6f);
}

TEST(TwoBoneIK, ABoneOfNoLengthStillPointsTheOtherAtTheTarget) {
    struct Case {
        const char* name;
        float upper, lower;
        Vec3 footWanted; // target at (0, 2, 0)
    };
    // The target is 2 away and the bones add up to 1 or 0, so it is out of reach each time. One
    // bone of length 1 ends at (0, 1, 0); with none, the foot stays on the hip.
    const Case cases[] = {
        {"no upper bone: the lower points at it", 0, 1, {0, 1, 0}},
        {"no lower bone: the upper points at it", 1, 0, {0, 1, 0}},
        {"no bones at all: nothing moves", 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        testing_support::SceneFixture s(limb(Vec3(0, 2, 0), Vec3(1, 0, 0), c.upper, c.lower),
                                        {.registerTypes = registerForTest});
        const Vec3 foot = s.find("Hip/Knee/Foot")->position(), knee = s.find("Hip/Knee")->position();
        EXPECT_TRUE(finite(foot) && finite(knee)) << c.name;
        expectNear(foot, c.footWanted, 1e-4f, c.name);
    }
}

// The first scene names no target, and the foot must be exactly where the rest pose puts it, 1 + 1
// along X, even after several frames.
TEST(TwoBoneIK, MissingPiecesLeaveTheLimbAlone) {
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Hip","components":[{"type":"TwoBoneIK","root":"Hip","joint":"Hip/Knee","tip":"Hip/Knee/Foot"}],
       "children":[{"name":"Knee","position":[1,0,0],"children":[{"name":"Foot","position":[1,0,0]}]}]}]})",
                                    {.registerTypes = registerForTest});
    s.frames(3);
    EXPECT_EQ(s.find("Hip/Knee/Foot")->position(), Vec3(2, 0, 0));
    // A target on the root itself gives no direction to reach in.
    testing_support::SceneFixture onRoot(limb(Vec3(0, 0, 0), Vec3(0, 1, 0)), {.registerTypes = registerForTest});
    const Vec3 foot = onRoot.find("Hip/Knee/Foot")->position();
    // Just finite numbers are asked for; which way the limb folds is left open.
    EXPECT_TRUE(finite(foot));
}

TEST(RotationBetween, TakesOneDirectionOntoTheOther) {
    // A right angle, the same direction at different lengths, two exact opposites and a general
    // pair. Opposites are the hard case: their cross product is zero, so it gives no axis to turn
    // about.
    const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                             {{0, 0, 2}, {0, 0, 5}},
                             {{1, 0, 0}, {-1, 0, 0}},
                             {{0, 1, 0}, {0, -3, 0}},
                             {{1, 2, 3}, {-3, 1, 0.5f}}};
    for (const auto& p : pairs) {
        // A rotation keeps length, so both sides are compared as unit vectors.
        const Vec3 got = eng::rotationBetween(p[0], p[1]) * glm::normalize(p[0]);
        expectNear(got, glm::normalize(p[1]), 1e-5f, "pair");
    }
    // A zero vector has no direction to turn from, and the answer is the identity rotation.
    EXPECT_EQ(eng::rotationBetween(Vec3(0), Vec3(1, 0, 0)), eng::Quat(1, 0, 0, 0));
}

} // namespace
