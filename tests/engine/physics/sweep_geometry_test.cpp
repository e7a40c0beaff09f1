// Where a moving ball first touches a box, a ball, a capsule or a triangle: checked
// against marching the ball along its way with the shapes' signed distances, and a
// table of triangle cases worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/physics/Geometry.h"

using namespace eng;

namespace {

// The first t in [0, maxT] at which distance(o + d t) <= r, by small steps and then
// halving; -1 when there is none.
float marchTo(const std::function<float(const Vec3&)>& distance, const Vec3& o, const Vec3& d, float maxT, float r) {
    // The way is sampled each 0.002 to find the first stretch that ends in contact, and halving
    // then narrows that stretch down.
    const float step = 0.002f;
    // The last t found to be clear. If the ball already touches at t = 0, both ends of the search
    // are 0 and the result is 0.
    float prev = 0;
    // Runs one step past maxT so that a last sample, clamped to exactly maxT, is taken even when
    // maxT is not a multiple of the step.
    for (float t = 0; t <= maxT + step; t += step) {
        const float tt = std::min(t, maxT);
        if (distance(o + d * tt) <= r) {
            float lo = prev, hi = tt;
            // Throughout the halving hi touches and, unless the ball began in contact, lo does
            // not. Forty halvings of 0.002 go beyond what a float can tell apart, and hi is
            // returned as the touching side.
            for (int i = 0; i < 40; ++i) {
                float mid = 0.5f * (lo + hi);
                (distance(o + d * mid) <= r ? hi : lo) = mid;
            }
            return hi;
        }
        prev = tt;
        if (tt == maxT) break;
    }
    return -1;
}

// Pairs a shape's signed distance with its sweep so that one loop can test them all. The sweep
// takes start, direction, length and ball radius, and fills in the touch.
struct Shape {
    const char* name;
    std::function<float(const Vec3&)> distance;
    std::function<bool(const Vec3&, const Vec3&, float, float, SweepTouch&)> sweep;
};

// Marching needs just the distance function, so it is an independent answer to hold each sweep
// against. The two functions of a shape must be given the same dimensions, or they would describe
// different solids.
TEST(SweepGeometry, BallsBoxesAndCapsulesAgreeWithMarching) {
    const Vec3 half(1.5f, 0.4f, 0.8f);
    const Shape shapes[] = {
        {"box", [&](const Vec3& p) { return boxSignedDistance(half, p); },
         [&](const Vec3& o, const Vec3& d, float m, float r, SweepTouch& t) { return sweepBox(o, d, m, r, half, t); }},
        {"ball", [](const Vec3& p) { return sphereSignedDistance(0.7f, p); },
         [](const Vec3& o, const Vec3& d, float m, float r, SweepTouch& t) {
             return sweepSphere(o, d, m, r, 0.7f, t);
         }},
        {"capsule", [](const Vec3& p) { return capsuleSignedDistance(0.5f, 1.2f, 2, p); },
         [](const Vec3& o, const Vec3& d, float m, float r, SweepTouch& t) {
             return sweepCapsule(o, d, m, r, 0.5f, 1.2f, 2, t);
         }},
    };
    // A fixed seed gives the same sequence on each run, so the ray number in a failure message can
    // be found again.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(-1, 1);
    for (const Shape& s : shapes) {
        int hits = 0, misses = 0, inside = 0;
        for (int k = 0; k < 400; ++k) {
            // Alternates a ball that is nearly a point with one large enough to round off edges
            // and corners noticeably.
            const float r = k % 2 ? 0.01f : 0.3f;
            const Vec3 o = Vec3(u(rng), u(rng), u(rng)) * 3.0f;
            // Mostly aimed near the shape, so many rays touch edges and corners.
            const Vec3 aim = Vec3(u(rng), u(rng), u(rng)) * 1.6f;
            // Has to be of unit length: t is then a distance, which is what maxT and the check
            // against r rely on.
            const Vec3 d = glm::normalize(aim - o);
            const float maxT = 6;
            SweepTouch touch;
            const bool got = s.sweep(o, d, maxT, r, touch);
            const std::string at = std::string(s.name) + " ray " + std::to_string(k);
            // Must come before marching, which would answer 0 here, while a sweep that starts in
            // contact reports no touch at all.
            if (s.distance(o) < r) {
                EXPECT_FALSE(got) << at << ": starts touching";
                ++inside;
                continue;
            }
            const float want = marchTo(s.distance, o, d, maxT, r);
            // Stops the test on a disagreement, as the values in touch mean nothing to compare
            // when one side found no contact.
            ASSERT_EQ(got, want >= 0) << at << " marching says " << want;
            if (!got) {
                ++misses;
                continue;
            }
            ++hits;
            // The tolerance is as wide as one marching step, though halving has narrowed the
            // answer far more than that.
            EXPECT_NEAR(touch.t, want, 2e-3f) << at;
            // On the surface, the normal from there to the ball's centre.
            EXPECT_NEAR(s.distance(touch.point), 0, 1e-4f) << at;
            const Vec3 centre = o + d * touch.t;
            EXPECT_NEAR(glm::length(centre - touch.point), r, 1e-3f) << at;
            // A cosine above 0.999 allows about 2.5 degrees. With a radius of 0.01, an error of
            // 0.0001 in the point already tilts this direction by about half a degree.
            EXPECT_GT(glm::dot(touch.normal, glm::normalize(centre - touch.point)), 0.999f) << at;
        }
        // Guards the test itself: if a change to the ranges made nearly all rays miss or start
        // inside, the checks above would pass without testing much.
        EXPECT_GT(hits, 100) << s.name;
        EXPECT_GT(misses, 20) << s.name;
        EXPECT_GT(inside, 0) << s.name;
    }
}

TEST(SweepGeometry, StopsAtItsLength) {
    // Each shape's top is 1 below the start plus the ball's 0.1: touched at t = 3.9.
    const Vec3 o(0, 5, 0), down(0, -1, 0);
    const std::function<bool(float, SweepTouch&)> sweeps[] = {
        [&](float m, SweepTouch& t) { return sweepBox(o, down, m, 0.1f, Vec3(1), t); },
        [&](float m, SweepTouch& t) { return sweepSphere(o, down, m, 0.1f, 1, t); },
        [&](float m, SweepTouch& t) { return sweepCapsule(o, down, m, 0.1f, 0.5f, 0.5f, 1, t); },
        [&](float m, SweepTouch& t) {
            return sweepTriangle(o, down, m, 0.1f, Vec3(-1, 1, -1), Vec3(1, 1, -1), Vec3(0, 1, 1), t);
        },
    };
    // A length of 4.0 passes the contact at 3.9 and must report it; 3.8 ends 0.1 short and must
    // not, even though the shape lies straight ahead.
    for (const auto& sweep : sweeps) {
        SweepTouch t;
        ASSERT_TRUE(sweep(4.0f, t));
        EXPECT_NEAR(t.t, 3.9f, 1e-5f);
        EXPECT_NEAR(t.point.y, 1, 1e-5f);
        EXPECT_FALSE(sweep(3.8f, t));
    }
}

// For a case that misses, t, point and normal are not read and are left at zero. The normal may
// have any length, because the test normalises it.
struct TriangleCase {
    const char* name;
    Vec3 o, d;
    float r;
    bool hits;
    float t;
    Vec3 point, normal;
};

TEST(SweepGeometry, TrianglesFromEitherSideAndAtTheirEdges) {
    // A right triangle in the floor plane: (0,0,0), (2,0,0), (0,0,2).
    const Vec3 a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
    // The long edge is x + z = 2, and its nearest point to (1.1, 1.1) is (1, 1), sqrt(0.02) away
    // sideways. With a radius of 0.2 the centre is then sqrt(0.04 - 0.02) = 0.1414 above the
    // plane, so t = 0.8586. The corner case has the same distances.
    const TriangleCase cases[] = {
        {"onto the face from above", {0.5f, 1, 0.5f}, {0, -1, 0}, 0.1f, true, 0.9f, {0.5f, 0, 0.5f}, {0, 1, 0}},
        {"onto the face from below", {0.5f, -1, 0.5f}, {0, 1, 0}, 0.1f, true, 0.9f, {0.5f, 0, 0.5f}, {0, -1, 0}},
        {"onto the long edge",
         {1.1f, 1, 1.1f},
         {0, -1, 0},
         0.2f,
         true,
         1 - std::sqrt(0.02f),
         {1, 0, 1},
         {0.1f, std::sqrt(0.02f), 0.1f}},
        {"onto a corner",
         {-0.1f, 1, -0.1f},
         {0, -1, 0},
         0.2f,
         true,
         1 - std::sqrt(0.02f),
         {0, 0, 0},
         {-0.1f, std::sqrt(0.02f), -0.1f}},
        {"past the corner", {-0.5f, 1, -0.5f}, {0, -1, 0}, 0.2f, false, 0, {}, {}},
        {"along its plane, clear of it", {-1, 0.5f, 0.5f}, {1, 0, 0}, 0.1f, false, 0, {}, {}},
        {"side-on into the short edge", {-1, 0, 0.5f}, {1, 0, 0}, 0.1f, true, 0.9f, {0, 0, 0.5f}, {-1, 0, 0}},
        {"too short to reach", {0.5f, 3, 0.5f}, {0, -1, 0}, 0.1f, false, 0, {}, {}},
        {"starting on it", {0.5f, 0.05f, 0.5f}, {0, -1, 0}, 0.1f, false, 0, {}, {}},
    };
    for (const TriangleCase& k : cases) {
        SweepTouch t;
        // The length of 2 is what makes "too short to reach" miss: from a height of 3 the ball
        // would touch at 2.9.
        const bool got = sweepTriangle(k.o, k.d, 2.0f, k.r, a, b, c, t);
        ASSERT_EQ(got, k.hits) << k.name;
        if (!got) continue;
        EXPECT_NEAR(t.t, k.t, 1e-4f) << k.name;
        EXPECT_NEAR(glm::length(t.point - k.point), 0, 1e-4f) << k.name;
        EXPECT_NEAR(glm::length(t.normal - glm::normalize(k.normal)), 0, 1e-3f) << k.name;
    }
    // No area: nothing to touch.
    SweepTouch t;
    // The three corners lie on one line and the ball comes down right onto it, so the miss is due
    // to the missing area and not to the aim.
    EXPECT_FALSE(sweepTriangle(Vec3(0.5f, 1, 0), Vec3(0, -1, 0), 2, 0.1f, a, b, Vec3(1, 0, 0), t));
}

} // namespace
