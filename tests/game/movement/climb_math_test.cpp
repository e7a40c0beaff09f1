// The geometry behind walking, climbing and camera glides, case by case.
#include <gtest/gtest.h>

#include <cmath>

#include "game/movement/ClimbMath.h"

using namespace game::climb;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

namespace {

// Compares axis by axis and labels each one, so a failure shows which component is off.
void expectNear(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << "x";
    EXPECT_NEAR(got.y, want.y, tol) << "y";
    EXPECT_NEAR(got.z, want.z, tol) << "z";
}

struct StickCase {
    Vec2 in, out;
};

// (1, 1) has length 1.414 and is scaled back to 0.707 on each axis, while (0.3, -0.9) has length
// 0.95 and must pass unchanged. The zero stick guards against dividing by its length.
TEST(SquareToCircle, PullsOnlyInputBeyondTheRimOntoIt) {
    const StickCase cases[] = {
        {{1, 1}, {0.70710678f, 0.70710678f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}},
        {{0, 0}, {0, 0}},
        {{1, 0}, {1, 0}},
        {{-2, 0}, {-1, 0}},
        {{0.3f, -0.9f}, {0.3f, -0.9f}},
        {{-1, -1}, {-0.70710678f, -0.70710678f}},
    };
    for (const StickCase& c : cases) {
        Vec2 got = squareToCircle(c.in.x, c.in.y);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(got.y, c.out.y, 1e-5f) << c.in.x << "," << c.in.y;
    }
}

struct FacingCase {
    float degreesOffHeadOn;
    bool sideways; // tilted about the vertical axis, or else pitched
    bool faces;
};

// The limit holds on both sides and for pitch as well as yaw, and 60 itself is included even
// though a float cosine of 60 degrees need not be exactly 0.5. At 180 the normal points along the
// character's forward, away from it.
TEST(FacesSurface, AcceptsWallsUpToSixtyDegreesOffHeadOn) {
    const FacingCase cases[] = {
        {0, true, true},    {30, true, true},  {60, true, true},   {61, true, false}, {60, false, true},
        {61, false, false}, {90, true, false}, {180, true, false}, {-60, true, true}, {-61, true, false},
    };
    const Vec3 forward(0, 0, 1);
    for (const FacingCase& c : cases) {
        float a = glm::radians(c.degreesOffHeadOn);
        // Head-on the normal points straight back at the character (-Z).
        Vec3 normal = c.sideways ? Vec3(std::sin(a), 0, -std::cos(a)) : Vec3(0, std::sin(a), -std::cos(a));
        EXPECT_EQ(facesSurface(forward, normal), c.faces) << c.degreesOffHeadOn << (c.sideways ? " yaw" : " pitch");
    }
}

struct WalkCase {
    const char* what;
    Vec3 cameraEuler; // pitch, yaw, roll
    Vec2 stick;
    Vec3 walk;
    bool anyHeading = false; // a rolled camera: only level and length are promised
};

// Pitch must not shorten the walk: flattening the forward of a camera pitched 45 degrees would
// leave only 0.707 of its length. Looking straight down the flattened forward vanishes, yet a
// full-length walk is still expected.
TEST(CameraRelativeMove, StickUpWalksAwayFromTheCameraOverTheGround) {
    const float r = 0.70710678f;
    const WalkCase cases[] = {
        {"level camera, stick up", {0, 0, 0}, {0, 1}, {0, 0, 1}},
        {"level camera, stick right", {0, 0, 0}, {1, 0}, {1, 0, 0}},
        {"camera looking down", {30, 0, 0}, {0, 1}, {0, 0, 1}},
        {"camera turned right", {20, 90, 0}, {0, 1}, {1, 0, 0}},
        {"camera turned right, stick right", {20, 90, 0}, {1, 0}, {0, 0, -1}},
        {"camera turned back, half stick", {10, 180, 0}, {0, 0.5f}, {0, 0, -0.5f}},
        {"camera pitched, turned half right", {45, 45, 0}, {0, 1}, {r, 0, r}},
        {"camera rolled and pitched", {45, 45, 25}, {0, 1}, {}, true},
        {"camera straight down", {90, 0, 0}, {0, 1}, {0, 0, 1}},
        {"diagonal stick", {0, 0, 0}, {r, r}, {r, 0, r}},
        {"no stick", {35, 70, 0}, {0, 0}, {0, 0, 0}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 got = cameraRelativeMove(eng::eulerDegrees(c.cameraEuler), c.stick);
        if (!c.anyHeading) expectNear(got, c.walk, 1e-3f);
        // Exactly zero and not merely near it, so no camera angle leaks a vertical part into the
        // walk.
        EXPECT_EQ(got.y, 0.f);
        // The length follows the stick, so half a stick gives a vector of length 0.5.
        EXPECT_NEAR(glm::length(got), glm::length(c.stick), 1e-4f);
    }
}

// Equal and opposite directions are the hard cases, since their cross product is zero and gives no
// axis to turn about. The (1, 2, 3) pair also shows that the inputs need not have unit length.
TEST(FromToRotation, TurnsOneDirectionOntoAnother) {
    const Vec3 pairs[][2] = {
        {{0, 1, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}},  {{1, 2, 3}, {-3, 0, 1}},
        {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-1, 0, 0}},
    };
    for (const auto& p : pairs) {
        Vec3 got = fromToRotation(p[0], p[1]) * glm::normalize(p[0]);
        expectNear(got, glm::normalize(p[1]));
    }
}

TEST(BlendForward, BlendsTowardTheStickAndTurnsRoundFromStraightBehind) {
    // The result is not normalized: halfway between two unit vectors at right angles it has length
    // 0.707, and the next case blends lengths 1 and 3 to 2.
    expectNear(blendForward(Vec3(0, 0, 1), Vec3(1, 0, 0), 0.5f), Vec3(0.5f, 0, 0.5f));
    expectNear(blendForward(Vec3(0, 0, 1), Vec3(0, 0, 3), 0.5f), Vec3(0, 0, 2));
    // Straight behind: a plain blend stays on the line (forward unchanged) or vanishes.
    Vec3 turned = blendForward(Vec3(0, 0, 1), Vec3(0, 0, -1), 0.2f);
    EXPECT_NEAR(glm::length(glm::vec2(turned.x, turned.z)), 1, 1e-5f);
    // 0.2 of 180 degrees is 36. The absolute value leaves the side open, as left and right are
    // equally short.
    EXPECT_NEAR(std::abs(turned.x), std::sin(glm::radians(36.f)), 1e-4f) << "a fifth of the half turn";
    EXPECT_EQ(turned.y, 0.f);
}

struct ClimbCase {
    const char* what;
    float yaw; // the character faces its wall along this heading
    Vec2 stick;
    Vec3 velocity;
    bool belowFullSpeed;
};

// The stick gives only the direction and the speed argument the length, so 0.3 to the right still
// yields 2. belowFullSpeed separately reports that the stick was inside the rim, and a diagonal on
// the rim must not count as inside despite rounding.
TEST(ClimbVelocity, MovesAlongTheCharactersRightAndUpAtFullSpeed) {
    // The full speed of 2 split over two equal axes, about 1.414 each.
    const float r = 0.70710678f * 2;
    const ClimbCase cases[] = {
        {"full right", 0, {1, 0}, {2, 0, 0}, false},
        {"full up", 0, {0, 1}, {0, 2, 0}, false},
        {"slight right still climbs at full speed", 0, {0.3f, 0}, {2, 0, 0}, true},
        {"slight down", 0, {0, -0.1f}, {0, -2, 0}, true},
        {"released stick holds still", 0, {0, 0}, {0, 0, 0}, true},
        {"diagonal on the rim", 0, {0.70710678f, 0.70710678f}, {r, r, 0}, false},
        {"facing -X: right is +Z", 270, {1, 0}, {0, 0, 2}, false},
        {"facing +X: right is -Z", 90, {0.5f, 0}, {0, 0, -2}, true},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClimbStep s = climbVelocity(eng::eulerDegrees(Vec3(0, c.yaw, 0)), c.stick, 2);
        expectNear(s.velocity, c.velocity);
        EXPECT_EQ(s.belowFullSpeed, c.belowFullSpeed);
    }
}

struct TurnCase {
    float from, to, delta;
};

// Results lie above -180 and up to +180, so an exact half turn comes out positive whichever way it
// is asked. Extra full turns drop out: 0 to 540 gives 180, and 45 to -135.5 is -180.5, which
// becomes 179.5.
TEST(DeltaAngle, TakesTheShorterWayRound) {
    const TurnCase cases[] = {
        {350, 10, 20},    {10, 350, -20},  {0, 180, 180}, {180, 0, 180},  {90, 90, 0},
        {-170, 170, -20}, {170, -170, 20}, {0, 540, 180}, {720, 30, 30},  {30, -330, 0},
        {0, -90, -90},    {0, 270, -90},   {359, 0, 1},   {0, -180, 180}, {45, -135.5f, 179.5f},
    };
    for (const TurnCase& c : cases) EXPECT_NEAR(deltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
}

TEST(MoveAnglesToward, EachAngleTurnsItsShorterWay) {
    Vec3 got = moveAnglesToward(Vec3(350, 10, 90), Vec3(10, 350, 90), 0.5f);
    // The angles are not wrapped back into 0 to 360: 350 plus half of 20 stays 360, and below, a
    // target of 300 reached from 0 comes out as -60.
    expectNear(got, Vec3(360, 0, 90));
    expectNear(moveAnglesToward(Vec3(0, 0, 0), Vec3(30, 300, 180), 1), Vec3(30, -60, 180));
}

struct SlerpCase {
    const char* what;
    Vec3 a, b;
    float t;
    Vec3 want;
};

// Direction and length are blended separately: halfway from length 2 to length 4 at right angles
// gives length 3 at 45 degrees, so 3 * 0.707 on each axis. A zero or parallel input leaves no turn
// to make, and the result runs along a line.
TEST(SlerpVector, TurnsTheDirectionAndMovesTheLength) {
    const float r = 0.70710678f;
    const SlerpCase cases[] = {
        {"quarter turn, halfway", {10, 0, 0}, {0, 10, 0}, 0.5f, {10 * r, 10 * r, 0}},
        {"length moves linearly", {2, 0, 0}, {0, 4, 0}, 0.5f, {3 * r, 3 * r, 0}},
        {"start", {2, 0, 0}, {0, 4, 0}, 0, {2, 0, 0}},
        {"end", {2, 0, 0}, {0, 4, 0}, 1, {0, 4, 0}},
        {"t is clamped", {2, 0, 0}, {0, 4, 0}, 3, {0, 4, 0}},
        {"from the origin: a line", {0, 0, 0}, {0, 0, 8}, 0.25f, {0, 0, 2}},
        {"parallel: a line", {0, 0, 1}, {0, 0, 5}, 0.5f, {0, 0, 3}},
        {"opposite: still a half circle", {0, 0, 4}, {0, 0, -4}, 0.5f, {4, 0, 0}},
    };
    for (const SlerpCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 got = slerpVector(c.a, c.b, c.t);
        // Chosen by the start of the case's name, so renaming that case would send it to the exact
        // comparison, which demands one particular side.
        if (std::string(c.what).rfind("opposite", 0) == 0) {
            // Any side will do: square to both ends, at the right length.
            EXPECT_NEAR(glm::dot(got, c.a), 0, 1e-4f);
            EXPECT_NEAR(glm::length(got), 4, 1e-4f);
        } else {
            expectNear(got, c.want);
        }
    }
}

} // namespace
