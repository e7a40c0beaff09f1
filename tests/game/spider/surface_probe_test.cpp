// The ring probe: where its casts start and go, and how it averages what they find.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/Register.h"
#include "game/spider/SurfaceProbe.h"
#include "support/SceneFixture.h"

using eng::Vec3;
using game::RingCast;
using game::SurfaceHit;

namespace {

void expectNear(const Vec3& got, const Vec3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " x";
    EXPECT_NEAR(got.y, want.y, tol) << what << " y";
    EXPECT_NEAR(got.z, want.z, tol) << what << " z";
}

// Records every cast and answers from a list of hits, one per cast (a miss when the
// list runs out or the entry has no normal).
struct Recorder {
    std::vector<RingCast> casts;
    std::vector<SurfaceHit> answers;
    bool operator()(const RingCast& c, SurfaceHit& hit) {
        size_t i = casts.size();
        casts.push_back(c);
        if (i >= answers.size() || answers[i].normal == Vec3(0)) return false;
        hit = answers[i];
        return true;
    }
};

const Vec3 kPoint(3, 2, -1);

TEST(RingProbe, PositionRingStartsEachDirectionTwiceAndLeansOutward) {
    Recorder r;
    game::closestPointWith(r, kPoint, Vec3(0, 0, 1), Vec3(0, 1, 0), 0.5f, 0.2f, 25, 2, 8);
    ASSERT_EQ(r.casts.size(), 16u);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians((i + 0.5f) * 45.0f);
        const Vec3 ring(std::cos(a), 0, std::sin(a));
        const std::string at = "ray " + std::to_string(i);
        // Cast 1 from 0.25 out from the base, cast 2 from 0.02 out: the base sits 0.5 up
        // and 0.2 back against the direction.
        expectNear(r.casts[2 * i].origin, kPoint + Vec3(0.05f * ring.x, 0.5f, 0.05f * ring.z), 1e-5f, at + " cast 1");
        expectNear(r.casts[2 * i + 1].origin, kPoint + Vec3(-0.18f * ring.x, 0.5f, -0.18f * ring.z), 1e-5f,
                   at + " cast 2");
        const Vec3 dir = glm::normalize(Vec3(0.2f * ring.x, -1, 0.2f * ring.z));
        expectNear(r.casts[2 * i].direction, dir, 1e-5f, at + " direction");
        expectNear(r.casts[2 * i + 1].direction, dir, 1e-5f, at + " direction 2");
        EXPECT_FLOAT_EQ(r.casts[2 * i].distance, 1.0f);
    }
}

TEST(RingProbe, OrientationRingShiftsItsOriginsThreeTenthsEitherWay) {
    Recorder r;
    game::closestPointWith(r, kPoint, Vec3(0, 0, 1), Vec3(0, 1, 0), 0.5f, 0.1f, 30, -30, 4);
    ASSERT_EQ(r.casts.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians((i + 0.5f) * 90.0f);
        const Vec3 ring(std::cos(a), 0, std::sin(a));
        // Base: 0.5 up, 0.1 back; then 0.3 out and 0.3 back from it.
        expectNear(r.casts[2 * i].origin, kPoint + Vec3(0.2f * ring.x, 0.5f, 0.2f * ring.z), 1e-5f, "out");
        expectNear(r.casts[2 * i + 1].origin, kPoint + Vec3(-0.4f * ring.x, 0.5f, -0.4f * ring.z), 1e-5f, "back");
        expectNear(r.casts[2 * i].direction, glm::normalize(Vec3(0.1f * ring.x, -1, 0.1f * ring.z)), 1e-5f, "dir");
    }
}

TEST(RingProbe, TurnsWithTheGivenAxes) {
    // A spider on a wall facing up it: up is the wall's normal (-X), forward +Y, so the
    // ring's right is cross(up, forward) = -Z.
    Recorder r;
    game::closestPointWith(r, kPoint, Vec3(0, 1, 0), Vec3(-1, 0, 0), 0.5f, 0.2f, 25, 2, 8);
    ASSERT_EQ(r.casts.size(), 16u);
    const float a = glm::radians(22.5f);
    const Vec3 ring = Vec3(0, 0, -1) * std::cos(a) + Vec3(0, 1, 0) * std::sin(a);
    expectNear(r.casts[0].origin, kPoint + Vec3(-0.5f, 0, 0) + ring * 0.05f, 1e-5f, "first cast");
    expectNear(r.casts[0].direction, glm::normalize(ring * 0.2f + Vec3(1, 0, 0)), 1e-5f, "first direction");
}

TEST(RingProbe, AveragesTheCentreAndUpWithWhatTheCastsFind) {
    const Vec3 up(0, 1, 0), tilted = glm::normalize(Vec3(0.5f, 1, 0));
    const SurfaceHit floor{kPoint - Vec3(0, 0.4f, 0), Vec3(0, 1, 0)}, none{};
    struct Case {
        const char* name;
        Vec3 up;
        std::vector<SurfaceHit> answers; // per cast, in order
        int hits;
    };
    const Case cases[] = {
        {"every cast misses", tilted, {}, 0},
        {"flat floor, all hit", up, std::vector<SurfaceHit>(16, floor), 16},
        {"flat floor, half hit",
         up,
         {floor, none, floor, none, floor, none, floor, none, floor, none, floor, none, floor, none, floor, none},
         8},
        {"tilted up, all hit", tilted, std::vector<SurfaceHit>(16, floor), 16},
        {"tilted up, three hit", tilted, {none, floor, none, none, floor, none, none, none, floor}, 3},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.answers = c.answers;
        game::SurfacePoint p = game::closestPointWith(r, kPoint, Vec3(0, 0, 1), c.up, 0.5f, 0.2f, 25, 2, 8);
        const float n = static_cast<float>(c.hits);
        const Vec3 point = (kPoint + n * floor.point) / (1 + n);
        const Vec3 normal = (c.up + n * Vec3(0, 1, 0)) / (1 + n); // not normalized
        if (c.hits == 0) {
            // Exactly the centre and the up it was given.
            EXPECT_EQ(p[0], kPoint) << c.name;
            EXPECT_EQ(p[1], c.up) << c.name;
        }
        expectNear(p[0], point, 1e-5f, c.name);
        expectNear(p[1], normal, 1e-6f, c.name);
    }
}

TEST(RingProbe, NoRaysIsJustTheCentre) {
    for (int rays : {0, -3}) {
        Recorder r;
        game::SurfacePoint p = game::closestPointWith(r, kPoint, Vec3(0, 0, 1), Vec3(0, 1, 0), 0.5f, 0.2f, 25, 2, rays);
        EXPECT_TRUE(r.casts.empty());
        EXPECT_EQ(p[0], kPoint);
        EXPECT_EQ(p[1], Vec3(0, 1, 0));
    }
}

TEST(RingProbe, AgainstTheWorldAFlatFloorKeepsUpStraight) {
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[20,1,20]}]}]})",
                                    {.registerTypes = game::registerGame});
    const uint64_t before = game::surfaceCasts();
    game::SurfacePoint p = game::GetClosestPoint(Vec3(1, 0.2f, 1), Vec3(0, 0, 1), Vec3(0, 1, 0), 0.5f, 0.2f, 25, 2, 8);
    EXPECT_EQ(game::surfaceCasts() - before, 16u);
    expectNear(p[1], Vec3(0, 1, 0), 1e-5f, "normal"); // the sweep's normals are good to a few millionths
    // Every cast reaches the floor: 16 hits at height 0 and the centre at 0.2.
    EXPECT_NEAR(p[0].y, 0.2f / 17, 1e-4f);
    EXPECT_NEAR(p[0].x, 1, 1e-4f);
    EXPECT_NEAR(p[0].z, 1, 1e-4f);
    // Too high above it: nothing in reach, so the centre and up come back unchanged.
    game::SurfacePoint high = game::GetClosestPoint(Vec3(1, 3, 1), Vec3(0, 0, 1), Vec3(0, 1, 0), 0.5f, 0.2f, 25, 2, 8);
    EXPECT_EQ(high[0], Vec3(1, 3, 1));
    EXPECT_EQ(high[1], Vec3(0, 1, 0));
}

} // namespace
