// Ray casts, sphere casts and overlaps: shapes, masks, triggers, casts that start
// inside, colliders moved from code, capsule axes, meshes, bodies of several parts.
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace eng;
using physics_test::PhysicsScene;

namespace {

const Vec3 kDown(0, -1, 0);

// A hit without an object reads as the same text the mask table uses for a miss, so results
// compare as plain strings.
std::string hitName(const RaycastHit& h) { return h.object() ? h.object()->name() : std::string("(none)"); }

// ---- shapes --------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must do
    // all their work through the object passed in.
    void (*build)(SceneObject& o);
    float top; // highest point of the shape above the object's origin
};

class RaycastShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RaycastShape, DownwardRayFindsTheTop) {
    const ShapeCase& c = GetParam();
    PhysicsScene s;
    // Placed away from the origin on all three axes, so a shape that ignored its object's position
    // would be missed or measured wrongly.
    SceneObject& o = s.object("Thing", Vec3(3, 1, -2));
    c.build(o);
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast(Vec3(3, 20, -2), kDown, &hit)); // no end given: endless
    // The ray starts at y = 20 and the object stands at y = 1, leaving 19 less the shape's top.
    // For the Box row that is 19 - 1.5 = 17.5, with the hit point at y = 2.5.
    EXPECT_NEAR(hit.distance, 19 - c.top, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1 + c.top, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_EQ(hit.object(), &o);
    EXPECT_EQ(hit.collider.get(), o.getComponent<Collider>());
    EXPECT_EQ(hit.rigidBody(), nullptr);
    // The end of the ray is the end.
    EXPECT_FALSE(s.world().raycast(Vec3(3, 20, -2), kDown, nullptr, 18.99f - c.top));
    // The two limits lie 0.01 on either side of the surface. For the Box row, 17.49 must fall
    // short and 17.51 must reach.
    EXPECT_TRUE(s.world().raycast(Vec3(3, 20, -2), kDown, nullptr, 19.01f - c.top));
}

// The tops follow from each shape's size. A default box is 1 high, so a scale of 4 puts its top at
// 2, and a centre raised by 1 puts it at 1.5. Capsule height counts the rounded ends, so 5 gives
// 2.5.
const ShapeCase kShapes[] = {
    {"Box", [](SceneObject& o) { o.addComponent<BoxCollider>()->setSize(Vec3(2, 3, 2)); }, 1.5f},
    {"ScaledBox",
     [](SceneObject& o) {
         o.setLocalScale(Vec3(1, 4, 1));
         o.addComponent<BoxCollider>();
     },
     2.f},
    {"BoxWithCenter",
     [](SceneObject& o) {
         auto* b = o.addComponent<BoxCollider>();
         b->setCenter(Vec3(0, 1, 0));
     },
     1.5f},
    {"Sphere", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(1.25f); }, 1.25f},
    {"Capsule", [](SceneObject& o) { o.addComponent<CapsuleCollider>()->setHeight(5); }, 2.5f},
    {"Mesh",
     [](SceneObject& o) {
         // Two triangles form a flat square. By the right-hand rule their corner order points
         // down, yet the test expects the reported normal to point up, towards the ray.
         o.addComponent<MeshCollider>()->setMesh({{-1, 0.5f, -1}, {1, 0.5f, -1}, {1, 0.5f, 1}, {-1, 0.5f, 1}},
                                                 {0, 1, 2, 0, 2, 3});
     },
     0.5f},
};
INSTANTIATE_TEST_SUITE_P(Physics, RaycastShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- masks and triggers --------------------------------------------------------------

struct MaskCase {
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected; // "(none)" for a miss
};

class RaycastMask : public ::testing::TestWithParam<MaskCase> {};

// The three boxes stand in line at 3, 5 and 10, and a ray reports the nearest one it may see. The
// name that comes back therefore shows which boxes in front were passed over.
TEST_P(RaycastMask, WhatTheRayMaySee) {
    const MaskCase& c = GetParam();
    PhysicsScene s;
    s.box("Sensor", Vec3(0, 0, 3), Vec3(2, 2, 0.2f), 0, true);
    s.box("Glass", Vec3(0, 0, 5), Vec3(2, 2, 0.2f)).setLayer(Layers::kIgnoreRaycast);
    s.box("Wall", Vec3(0, 0, 10), Vec3(2, 2, 0.2f));
    RaycastHit hit;
    bool any = s.world().raycast(Vec3(0), kForward, &hit, kInfinity, c.mask, c.triggers);
    EXPECT_EQ(any ? hitName(hit) : std::string("(none)"), c.expected);
}

// Layers and triggers are filtered separately. In OnlyIgnoreRaycast triggers are allowed, but
// Sensor is still skipped because its layer is not in the mask. EveryLayer lets Glass through
// while Sensor is left out as a trigger.
const MaskCase kMasks[] = {
    {"DefaultPassesIgnoreRaycastAndTriggers", LayerMask::defaultRaycast(), QueryTriggers::Ignore, "Wall"},
    {"TriggersWhenAsked", LayerMask::defaultRaycast(), QueryTriggers::Collide, "Sensor"},
    {"EveryLayer", LayerMask::everything(), QueryTriggers::Ignore, "Glass"},
    {"OnlyIgnoreRaycast", LayerMask(1u << Layers::kIgnoreRaycast), QueryTriggers::Collide, "Glass"},
    {"NoLayer", LayerMask(0), QueryTriggers::Collide, "(none)"},
};
INSTANTIATE_TEST_SUITE_P(Physics, RaycastMask, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- casts that start inside ---------------------------------------------------------

struct InsideCase {
    const char* name;
    void (*build)(SceneObject& o); // a shape around the origin
    float radius;                  // 0: a ray; otherwise a sphere cast
};

class RaycastStartingInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(RaycastStartingInside, SkipsTheColliderItStartsInAndFindsTheNext) {
    const InsideCase& c = GetParam();
    PhysicsScene s;
    SceneObject& around = s.object("Around", Vec3(0));
    c.build(around);
    s.box("Floor", Vec3(0, -5.5f, 0), Vec3(10, 1, 10)); // top at -5
    RaycastHit hit;
    // A sphere cast of radius 0 behaves as a ray, which lets one test body serve both kinds of
    // row.
    ASSERT_TRUE(s.world().sphereCast(Vec3(0), c.radius, kDown, &hit));
    EXPECT_EQ(hitName(hit), "Floor");
    // The distance is how far the ball's centre travels, while the hit point lies on the surface
    // touched. A ball of radius 0.5 stops after 4.5, yet its point is at y = -5.
    EXPECT_NEAR(hit.distance, 5 - c.radius, 1e-3f);
    EXPECT_NEAR(hit.point.y, -5, 1e-3f);
    // From outside, the same collider is the first thing in the way.
    ASSERT_TRUE(s.world().sphereCast(Vec3(0, 8, 0), c.radius, kDown, &hit));
    EXPECT_EQ(hitName(hit), "Around");
}

// What counts is overlap at the start, not whether the centre is inside. In the overlapping row
// the box spans y from -1.3 to -0.3 and the ball reaches down to -0.5, so they overlap although
// the centre is above the box.
const InsideCase kInside[] = {
    {"RayInBox", [](SceneObject& o) { o.addComponent<BoxCollider>()->setSize(Vec3(2)); }, 0},
    {"RayInSphere", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(1); }, 0},
    {"RayInCapsule",
     [](SceneObject& o) {
         auto* c = o.addComponent<CapsuleCollider>();
         // Lying along z, the capsule is crossed from side to side by the downward ray instead of
         // along its length.
         c->setDirection(CapsuleCollider::Axis::Z);
         c->setHeight(6);
     },
     0},
    {"BallOverlappingTheBoxItMovesInto",
     [](SceneObject& o) { o.addComponent<BoxCollider>()->setCenter(Vec3(0, -0.8f, 0)); }, 0.5f},
    {"BallInSphere", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(2); }, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(Physics, RaycastStartingInside, ::testing::ValuesIn(kInside),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- moving static colliders ---------------------------------------------------------

TEST(RaycastTest, MovedStaticColliderIsWhereTheVeryNextRayLooks) {
    PhysicsScene s;
    SceneObject& group = s.object("Group", Vec3(0));
    SceneObject& wall = s.box("Wall", Vec3(5, 0, 0), Vec3(1, 4, 4), 0, false, &group);
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast(Vec3(0), kRight, &hit));
    // The wall is 1 thick and centred at x = 5, so its near face is at 4.5. The later distances
    // follow in the same way from its new centre and thickness.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    wall.setPosition(Vec3(8, 0, 0)); // no frame in between
    ASSERT_TRUE(s.world().raycast(Vec3(0), kRight, &hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    group.setPosition(Vec3(0, 0, 10)); // moved by its parent
    // The wall reaches 2 to each side in z, so moving the group by 10 leaves it between 8 and 12,
    // and the ray at z = 0 must miss.
    EXPECT_FALSE(s.world().raycast(Vec3(0), kRight, &hit));
    ASSERT_TRUE(s.world().raycast(Vec3(0, 0, 10), kRight, &hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    wall.setLocalScale(Vec3(3, 1, 1)); // and resized by its scale
    ASSERT_TRUE(s.world().raycast(Vec3(0, 0, 10), kRight, &hit));
    // Three times as thick around the same centre: 8 - 1.5 = 6.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
}

TEST(RaycastTest, WithoutAutoSyncMovesWaitForASync) {
    PhysicsScene s;
    SceneObject& wall = s.box("Wall", Vec3(5, 0, 0), Vec3(1, 4, 4));
    s.world().setAutoSyncTransforms(false);
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast(Vec3(0), kRight, &hit)); // joins the world at the first query
    wall.setPosition(Vec3(8, 0, 0));
    ASSERT_TRUE(s.world().raycast(Vec3(0), kRight, &hit));
    // With automatic syncing off, the query still answers from the old place, 4.5, although the
    // object has already moved. Only the explicit sync below brings the collider to 7.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    s.world().syncTransforms();
    ASSERT_TRUE(s.world().raycast(Vec3(0), kRight, &hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

// Every way code can move, resize or hide a static collider is seen by the very next
// ray, with no frame or sync in between. The wall hangs two levels down: Group/Mid/Wall.
struct WallRig {
    PhysicsScene s;
    SceneObject& group = s.object("Group", Vec3(0));
    SceneObject& mid = s.object("Mid", Vec3(0), &group);
    SceneObject& wall = s.box("Wall", Vec3(5, 0, 0), Vec3(1, 4, 4), 0, false, &mid);
    SceneObject& shelf = s.object("Shelf", Vec3(3, 0, 0));
    BoxCollider& box = *wall.getComponent<BoxCollider>();

    float ray() {
        RaycastHit hit;
        return s.world().raycast(Vec3(0), kRight, &hit) ? hit.distance : -1.f;
    }
};

struct WallMove {
    const char* name;
    void (*act)(WallRig&);
    float distance; // to the wall along +x afterwards; -1 for a miss
};

class RaycastAfterAMove : public ::testing::TestWithParam<WallMove> {};

TEST_P(RaycastAfterAMove, TheVeryNextRaySeesIt) {
    const WallMove& c = GetParam();
    WallRig r;
    ASSERT_NEAR(r.ray(), 4.5f, 1e-4f);
    // A second ray with nothing changed gives any saved state a chance to settle, so the move that
    // follows has to be noticed and cannot be covered by first-time setup.
    ASSERT_NEAR(r.ray(), 4.5f, 1e-4f); // nothing moved in between
    c.act(r);
    EXPECT_NEAR(r.ray(), c.distance, 1e-3f);
    // Asked twice, since the new answer must also hold when nothing has changed after the move.
    EXPECT_NEAR(r.ray(), c.distance, 1e-3f);
}

// Distances run from the origin to the wall's near face. A quarter turn brings the 4-wide side
// along x, so 5 - 2 = 3. Doubling the grandparent's x scale puts the centre at 10 and the half
// thickness at 1, giving 9. Under the shelf at x = 3, keeping the local pose gives 3 + 5 - 0.5 =
// 7.5, while keeping the world place leaves 4.5.
const WallMove kWallMoves[] = {
    {"ItsPosition", [](WallRig& r) { r.wall.setPosition(Vec3(8, 0, 0)); }, 7.5f},
    {"ItsLocalPosition", [](WallRig& r) { r.wall.setLocalPosition(Vec3(6, 0, 0)); }, 5.5f},
    {"ItsTurn", [](WallRig& r) { r.wall.rotate(Vec3(0, 90, 0)); }, 3.f},
    {"ItsLocalTurn", [](WallRig& r) { r.wall.setLocalEulerAngles(Vec3(0, 90, 0)); }, 3.f},
    {"ItsScale", [](WallRig& r) { r.wall.setLocalScale(Vec3(3, 1, 1)); }, 3.5f},
    {"TheParentMoved", [](WallRig& r) { r.mid.setLocalPosition(Vec3(1, 0, 0)); }, 5.5f},
    {"TheGrandparentMoved", [](WallRig& r) { r.group.setPosition(Vec3(2, 0, 0)); }, 6.5f},
    {"TheGrandparentMovedAway", [](WallRig& r) { r.group.setPosition(Vec3(0, 0, 10)); }, -1.f},
    {"TheGrandparentTurned", [](WallRig& r) { r.group.setRotation(eulerDegrees(Vec3(0, 180, 0))); }, -1.f},
    {"TheGrandparentScaled", [](WallRig& r) { r.group.setLocalScale(Vec3(2, 1, 1)); }, 9.f},
    {"ReparentedInPlace", [](WallRig& r) { r.wall.setParent(&r.shelf, true); }, 4.5f},
    {"ReparentedKeepingItsLocalPose", [](WallRig& r) { r.wall.setParent(&r.shelf, false); }, 7.5f},
    {"TheParentReparented", [](WallRig& r) { r.mid.setParent(&r.shelf, false); }, 7.5f},
    {"MadeARoot",
     [](WallRig& r) {
         r.group.setPosition(Vec3(2, 0, 0));
         // Confirms that the ray has seen the group's move before the wall leaves it. A failed
         // assertion here returns from the lambda only, and the test body goes on to its own
         // checks.
         ASSERT_NEAR(r.ray(), 6.5f, 1e-3f);
         // Without a parent, the kept local position of 5 becomes the world position, so the
         // group's shift of 2 drops out.
         r.wall.setParent(nullptr, false);
     },
     4.5f},
    {"ItsSize", [](WallRig& r) { r.box.setSize(Vec3(3, 4, 4)); }, 3.5f},
    {"ItsCenter", [](WallRig& r) { r.box.setCenter(Vec3(1, 0, 0)); }, 5.5f},
    {"ItsLayer", [](WallRig& r) { r.wall.setLayer(Layers::kIgnoreRaycast); }, -1.f},
    {"ItsLayerBack",
     [](WallRig& r) {
         r.wall.setLayer(Layers::kIgnoreRaycast);
         ASSERT_LT(r.ray(), 0.f);
         r.wall.setLayer(0);
     },
     4.5f},
    {"Deactivated", [](WallRig& r) { r.wall.setActive(false); }, -1.f},
    {"TheParentDeactivatedMovedAndBack",
     [](WallRig& r) {
         r.mid.setActive(false);
         ASSERT_LT(r.ray(), 0.f);
         // Moved while it is out of the world. The change must not be lost when the parent is
         // switched on again: 7 - 0.5 = 6.5.
         r.wall.setLocalPosition(Vec3(7, 0, 0));
         r.mid.setActive(true);
     },
     6.5f},
    {"ColliderSwitchedOffMovedAndOn",
     [](WallRig& r) {
         r.box.setEnabled(false);
         ASSERT_LT(r.ray(), 0.f);
         // The same rule as for a deactivated parent, here with only the collider switched off
         // while its object stays active.
         r.wall.setLocalPosition(Vec3(7, 0, 0));
         r.box.setEnabled(true);
     },
     6.5f},
    {"ATriggerNow", [](WallRig& r) { r.box.setTrigger(true); }, -1.f},
    {"SentToInfinityIsPutBack", [](WallRig& r) { r.wall.setPosition(Vec3(kInfinity, 0, 0)); }, 4.5f},
};
INSTANTIATE_TEST_SUITE_P(Physics, RaycastAfterAMove, ::testing::ValuesIn(kWallMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Colliders that move with bodies are where the next ray looks too: a body moved from
// code, a part moved on its body, and a trigger carried along by the body's fall.
TEST(RaycastTest, CollidersOnBodiesAreWhereTheNextRayLooks) {
    PhysicsScene s;
    SceneObject& car = s.box("Car", Vec3(5, 0, 0), Vec3(1, 1, 1), 1);
    // Without gravity the car keeps its height, so the first checks can use fixed places until the
    // fall is started on purpose.
    car.getComponent<RigidBody>()->setUseGravity(false);
    SceneObject& bumper = s.object("Bumper", Vec3(5, 0, 3), &car);
    bumper.addComponent<SphereCollider>()->setRadius(0.5f);
    s.box("Sensor", Vec3(5, 0, -3), Vec3(1, 1, 1), 0, true, &car);
    auto along = [&](const Vec3& from, QueryTriggers triggers = QueryTriggers::Ignore) {
        RaycastHit hit;
        bool got = s.world().raycast(from, kRight, &hit, kInfinity, LayerMask::everything(), triggers);
        // Joins the name and the distance in tenths, so one string checks both: a hit on the car
        // at 4.5 reads as Car 45. Rounding absorbs small numerical differences.
        return got ? hit.object()->name() + " " + std::to_string(int(std::lround(hit.distance * 10)))
                   : std::string("none");
    };
    EXPECT_EQ(along(Vec3(0)), "Car 45");
    car.setPosition(Vec3(7, 0, 0));
    EXPECT_EQ(along(Vec3(0)), "Car 65");
    // The local position is measured from the car, now at x = 7, so the ball's centre is at 6 and
    // its near side at 5.5.
    bumper.setLocalPosition(Vec3(-1, 0, 3));
    EXPECT_EQ(along(Vec3(0, 0, 3)), "Bumper 55");
    EXPECT_EQ(along(Vec3(0, 0, -3), QueryTriggers::Collide), "Sensor 65");
    // The body falls for a while: the sensor goes with it, and the rays follow.
    car.getComponent<RigidBody>()->setUseGravity(true);
    s.steps(25);
    float y = car.position().y;
    // The boxes reach only 0.5 up from their centres. A fall of more than 1 therefore clears the
    // old height, and the last ray there must find nothing.
    ASSERT_LT(y, -1.f);
    EXPECT_EQ(along(Vec3(0, y, -3), QueryTriggers::Collide), "Sensor 65");
    EXPECT_EQ(along(Vec3(0, y, 3)), "Bumper 55");
    EXPECT_EQ(along(Vec3(0, y, 0)), "Car 65");
    EXPECT_EQ(along(Vec3(0, 0, 0)), "none");
}

// Steps that move nothing but bodies leave the statics alone: a trigger on a falling
// body's own object still goes with it, and a wall moved from code between steps is
// where the next step and the next ray look.
TEST(RaycastTest, BetweenStepsThatMoveOnlyBodiesRaysSeeWhatMoved) {
    PhysicsScene s;
    SceneObject& crate = s.box("Crate", Vec3(0, 0, 5), Vec3(1, 1, 1), 1);
    auto* sensor = crate.addComponent<SphereCollider>();
    sensor->setRadius(2);
    sensor->setTrigger(true);
    SceneObject& wall = s.box("Wall", Vec3(5, 0, 0), Vec3(1, 4, 4));
    auto ray = [&](const Vec3& from, QueryTriggers triggers = QueryTriggers::Ignore) {
        RaycastHit hit;
        return s.world().raycast(from, kRight, &hit, kInfinity, LayerMask::everything(), triggers) ? hit.distance
                                                                                                   : -1.f;
    };
    // At 1.5 above the centre the ray passes over the crate and can only meet the sensor ball.
    // Half the chord there is sqrt(4 - 2.25) = sqrt(1.75), about 1.32, which puts the hit near
    // 3.68.
    ASSERT_NEAR(ray(Vec3(-5, 1.5f, 5), QueryTriggers::Collide), 5 - std::sqrt(1.75f), 1e-3f);
    s.steps(25);
    const float y = crate.position().y;
    ASSERT_LT(y, -1.f);
    EXPECT_NEAR(ray(Vec3(-5, y, 5), QueryTriggers::Collide), 3.f, 1e-3f);
    // After a fall of more than 1, the top of the radius 2 ball is below y = 1, so the ray at the
    // old height finds nothing. A hit would mean that the sensor had stayed behind.
    EXPECT_LT(ray(Vec3(-5, 1.5f, 5), QueryTriggers::Collide), 0.f);
    EXPECT_NEAR(ray(Vec3(0)), 4.5f, 1e-3f);
    wall.setPosition(Vec3(8, 0, 0));
    // The wall is moved before a step here and after one further down, without another step before
    // the ray. The two orders check that neither a step nor a query misses the change.
    s.steps(1);
    EXPECT_NEAR(ray(Vec3(0)), 7.5f, 1e-3f);
    s.steps(1);
    wall.setPosition(Vec3(6, 0, 0));
    EXPECT_NEAR(ray(Vec3(0)), 5.5f, 1e-3f);
}

// Colliders of one size may share what they are built from; changing, scaling or
// dropping one leaves the others as they were.
TEST(RaycastTest, LikeCollidersChangeOneByOne) {
    PhysicsScene s;
    SceneObject& a = s.box("A", Vec3(5, 0, 0), Vec3(1, 4, 4));
    SceneObject& b = s.box("B", Vec3(5, 0, 10), Vec3(1, 4, 4));
    auto at = [&](float z) {
        RaycastHit hit;
        return s.world().raycast(Vec3(0, 0, z), kRight, &hit) ? hit.distance : -1.f;
    };
    EXPECT_NEAR(at(0), 4.5f, 1e-4f);
    EXPECT_NEAR(at(10), 4.5f, 1e-4f);
    // Both boxes start with equal sizes. Only this one may grow, to a near face at 5 - 1.5 = 3.5,
    // while the other stays at 4.5.
    a.getComponent<BoxCollider>()->setSize(Vec3(3, 4, 4));
    EXPECT_NEAR(at(0), 3.5f, 1e-4f);
    EXPECT_NEAR(at(10), 4.5f, 1e-4f);
    b.setLocalScale(Vec3(2, 1, 1));
    EXPECT_NEAR(at(0), 3.5f, 1e-4f);
    EXPECT_NEAR(at(10), 4.f, 1e-4f);
    // This box has the size the first one now has, so switching the first one off next shows that
    // a like collider still in use is left in place.
    s.box("C", Vec3(5, 0, 20), Vec3(3, 4, 4));
    a.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_LT(at(0), 0.f);
    EXPECT_NEAR(at(20), 3.5f, 1e-4f);
    EXPECT_NEAR(at(10), 4.f, 1e-4f);
}

// ---- capsule axes --------------------------------------------------------------------

struct AxisCase {
    const char* name;
    CapsuleCollider::Axis axis;
    // Height 4 includes the rounded ends, so the reach is 2 along the chosen axis and the radius,
    // 0.5, along the other two.
    Vec3 reach; // how far the capsule reaches along x, y and z
};

class RaycastCapsuleAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(RaycastCapsuleAxis, ChangingTheAxisTurnsTheShape) {
    const AxisCase& c = GetParam();
    PhysicsScene s;
    SceneObject& o = s.object("Pill", Vec3(0));
    auto* cap = o.addComponent<CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(4);
    // This query makes sure the collider exists in its first form, so the change of axis below has
    // to replace a shape already in use.
    ASSERT_TRUE(s.world().raycast(Vec3(0, 10, 0), kDown)); // built along y first
    cap->setDirection(c.axis);
    // Casts towards the origin from 10 out on each axis in turn. The long axis must be hit after 8
    // and the other two after 9.5.
    for (int a = 0; a < 3; ++a) {
        Vec3 from(0), dir(0);
        from[a] = 10;
        dir[a] = -1;
        RaycastHit hit;
        ASSERT_TRUE(s.world().raycast(from, dir, &hit)) << "axis " << a;
        EXPECT_NEAR(hit.distance, 10 - c.reach[a], 1e-3f) << "axis " << a;
    }
}

const AxisCase kAxes[] = {
    {"X", CapsuleCollider::Axis::X, Vec3(2, 0.5f, 0.5f)},
    {"Y", CapsuleCollider::Axis::Y, Vec3(0.5f, 2, 0.5f)},
    {"Z", CapsuleCollider::Axis::Z, Vec3(0.5f, 0.5f, 2)},
};
INSTANTIATE_TEST_SUITE_P(Physics, RaycastCapsuleAxis, ::testing::ValuesIn(kAxes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bodies, meshes, overlaps --------------------------------------------------------

TEST(RaycastTest, PartsOfABodyAreReportedOneByOne) {
    PhysicsScene s;
    SceneObject& car = s.box("Car", Vec3(0), Vec3(2, 1, 3), 1);
    car.getComponent<RigidBody>()->setUseGravity(false);
    SceneObject& bumper = s.object("Bumper", Vec3(0, 0, 2), &car);
    bumper.addComponent<SphereCollider>()->setRadius(0.5f);
    bumper.setLayer(Layers::kIgnoreRaycast);
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast(Vec3(0, 0, 10), -kForward, &hit, kInfinity, LayerMask::everything()));
    EXPECT_EQ(hit.object(), &bumper);
    // The ball's centre is at z = 2 and its radius is 0.5, so its front is at 2.5 and the ray from
    // 10 travels 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // The bumper has no body of its own, so the hit reports the one on its parent, while the
    // object reported is still the part itself.
    EXPECT_EQ(hit.rigidBody(), car.getComponent<RigidBody>());
    // Each part answers to its own layer.
    ASSERT_TRUE(s.world().raycast(Vec3(0, 0, 10), -kForward, &hit));
    EXPECT_EQ(hit.object(), &car);
    // The default mask leaves out the bumper's layer, so the ray passes through it to the car's
    // front at z = 1.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

TEST(RaycastTest, MeshWithDegenerateTrianglesStillLoads) {
    PhysicsScene s;
    SceneObject& ground = s.object("Ground", Vec3(0));
    LogCapture log;
    ground.addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {2, 0, 0}, {8, 0, 8}},
                                                 {0, 1, 2,  // a good triangle
                                                  0, 0, 1,  // repeated corner
                                                  0, 3, 1,  // all on one line
                                                  0, 1, 99, // no vertex 99
                                                  4, 4});   // stray indices
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast(Vec3(1, 5, 1), kDown, &hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    // Only the size of the normal's y is checked, so the test does not depend on which side of the
    // triangle counts as its front.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1, 1e-4f);
    // This place is outside the good triangle, towards vertex 4, which only the two stray indices
    // name. They must not be completed into a triangle.
    EXPECT_FALSE(s.world().raycast(Vec3(6, 5, 6), kDown));
    // All the bad entries together give a single line, and it names the object so the mesh can be
    // found.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Ground"));
}

TEST(RaycastTest, MeshOnABodyPhysicsMovesIsRefused) {
    PhysicsScene s;
    SceneObject& o = s.object("Rock", Vec3(0));
    o.addComponent<RigidBody>();
    LogCapture log;
    o.addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_FALSE(s.world().raycast(Vec3(0, 5, 0), kDown));
    s.steps(3);
    // The refusal is logged once, although a query and several steps have passed since the mesh
    // was set.
    EXPECT_EQ(log.count("Rock"), 1);
    o.getComponent<RigidBody>()->setKinematic(true);
    // Once physics no longer moves the body, the same mesh is accepted without being set again.
    EXPECT_TRUE(s.world().raycast(Vec3(0, 5, 0), kDown));
}

TEST(RaycastTest, OverlapSphereListsWhatItTouchesInJoiningOrder) {
    PhysicsScene s;
    s.box("Far", Vec3(10, 0, 0), Vec3(1));
    s.ball("Rolling", Vec3(0, 0, 1), 0.5f);
    s.box("Near", Vec3(1, 0, 0), Vec3(1));
    s.box("Zone", Vec3(0), Vec3(1), 0, true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name());
        return out;
    };
    // The order is that of creation, not of distance. Zone surrounds the query point but was made
    // last, so it comes last when triggers are counted.
    EXPECT_EQ(names(s.world().overlapSphere(Vec3(0), 1)), (std::vector<std::string>{"Rolling", "Near"}));
    EXPECT_EQ(names(s.world().overlapSphere(Vec3(0), 1, LayerMask::everything(), QueryTriggers::Collide)),
              (std::vector<std::string>{"Rolling", "Near", "Zone"}));
    EXPECT_TRUE(s.world().overlapSphere(Vec3(0, 10, 0), 1).empty());
}

TEST(RaycastTest, KeptHitReadsEmptyOnceItsColliderIsGone) {
    PhysicsScene s;
    SceneObject& wall = s.box("Wall", Vec3(0, 0, 5), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast(Vec3(0), kForward, &hit));
    wall.destroy();
    s.steps(1);
    // The hit was filled while the wall existed, so it must notice the removal by itself and read
    // as null instead of keeping an old pointer.
    EXPECT_EQ(hit.object(), nullptr);
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_FALSE(s.world().raycast(Vec3(0), kForward));
}

TEST(RaycastTest, NonFiniteCastIsRefusedAndZeroDirectionFindsNothing) {
    PhysicsScene s;
    s.box("Wall", Vec3(0, 0, 5), Vec3(2));
    LogCapture log;
    EXPECT_FALSE(s.world().raycast(Vec3(std::nanf(""), 0, 0), kForward));
    EXPECT_FALSE(s.world().sphereCast(Vec3(0), kInfinity, kForward));
    // The NaN origin and the infinite radius give one message each. The zero direction below must
    // also find nothing, but without adding a line, so the count stays at 2.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(s.world().raycast(Vec3(0), Vec3(0)));
    EXPECT_EQ(log.lines().size(), 2u);
    // The direction is three units long and still finds the wall, which also shows that the
    // refused casts did not disturb the world.
    EXPECT_TRUE(Physics::raycast(Vec3(0), kForward * 3.f)); // any length of direction
}

} // namespace
