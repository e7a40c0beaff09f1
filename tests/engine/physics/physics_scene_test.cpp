// Physics components as scene files author them, bad field values, and run-time copies.
#include "engine/core/Layers.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace eng;
using physics_test::PhysicsScene;

namespace {

// A game component with the physics field types that scene data writes.
class Aim : public Component {
public:
    // Scene data gives this field as a list of layer names, while the field below takes a plain
    // number in the same entry, so one component covers both ways of writing.
    LayerMask targets;
    Constraints hold = Constraints::None;
    static void reflect(Reflect<Aim>& r) { r.field("targets", &Aim::targets).field("hold", &Aim::hold); }
};

const char* kScene = R"({"objects":[
  {"name":"Floor","layer":"Water","position":[0,-0.5,0],
   "components":[{"type":"BoxCollider","size":[20,1,20]}]},
  {"name":"Pill","position":[0,3,0],"components":[
     {"type":"RigidBody","mass":2.5,"drag":0.5,"angularDrag":0,"constraints":["FreezeRotation","FreezePositionX"]},
     {"type":"CapsuleCollider","direction":"X","height":3,"radius":0.25,"center":[0,0.25,0]}]},
  {"name":"Zone","position":[10,0,0],"components":[{"type":"SphereCollider","radius":2,"isTrigger":true}]},
  {"name":"Ramp","position":[-10,0,0],"components":[
     {"type":"MeshCollider","vertices":[[-1,1,-1],[1,1,-1],[0,1,1]],"triangles":[0,1,2]}]},
  {"name":"Card","position":[100,100,0],"components":[{"type":"BoxCollider2D","size":[50,20],"offset":[5,0]}]},
  {"name":"Aimer","components":[{"type":"Aim","targets":["Default","Water"],"hold":7}]}
]})";

// Uses every layer and counts triggers, so that the Zone ball can be measured like the solid
// shapes. A miss gives -1000, far from any expected height, so it fails the comparison clearly.
float downHit(PhysicsWorld& w, const Vec3& from) {
    RaycastHit hit;
    return w.raycast(from, Vec3(0, -1, 0), &hit, kInfinity, LayerMask::everything(), QueryTriggers::Collide)
               ? hit.point.y
               : -1000.f;
}

TEST(PhysicsSceneTest, ComponentsTakeTheirFieldsFromSceneData) {
    PhysicsScene s;
    // The type has to be registered before the load, since the scene names it as a component.
    Registry::instance().add<Aim>("Aim");
    s.rt.addSceneSource("Level", kScene);
    // Stops here on failure, because the lines below use the results of find without testing them
    // for null.
    ASSERT_TRUE(s.rt.loadSceneNow("Level")) << s.rt.lastLoadError();
    auto* rb = s.rt.find("Pill")->getComponent<RigidBody>();
    EXPECT_EQ(rb->mass(), 2.5f);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(rb->constraints(), Constraints::FreezeRotation | Constraints::FreezePositionX);
    EXPECT_EQ(s.rt.find("Pill")->getComponent<CapsuleCollider>()->direction(), CapsuleCollider::Axis::X);
    auto* aim = s.rt.find("Aimer")->getComponent<Aim>();
    EXPECT_EQ(aim->targets.bits, (1u << Layers::kDefault) | (1u << Layers::index("Water")));
    // The scene wrote 7, the three lowest bits together, which must equal the combined position
    // flag.
    EXPECT_EQ(aim->hold, Constraints::FreezePosition);
    Rect2D card = s.rt.find("Card")->getComponent<Collider2D>()->worldRect();
    // The card stands at (100, 100) and its offset adds 5 in x. The rectangle keeps half sizes, so
    // 50 by 20 becomes 25 by 10.
    EXPECT_EQ(card.center, Vec2(105, 100));
    EXPECT_EQ(card.half, Vec2(25, 10));
    // The shapes are where and what the data says.
    PhysicsWorld& w = s.world();
    // The axis is at 3 + 0.25 = 3.25 and the radius adds 0.25. Height 3 includes the caps, so the
    // straight part ends at x = 1.25 and this ray still meets it.
    EXPECT_NEAR(downHit(w, Vec3(1.2f, 10, 0)), 3.5f, 1e-3f);  // the capsule lies along x, lifted
    // This ray is 0.15 into the cap, where the surface is sqrt(0.0625 - 0.0225) = 0.2 above the
    // axis, giving 3.45.
    EXPECT_NEAR(downHit(w, Vec3(1.4f, 10, 0)), 3.45f, 1e-3f); // over its rounded end
    EXPECT_NEAR(downHit(w, Vec3(10, 10, 0)), 2, 1e-3f);       // the trigger ball
    EXPECT_NEAR(downHit(w, Vec3(-10, 10, 0)), 1, 1e-3f);      // the mesh
    EXPECT_TRUE(w.raycast(Vec3(5, 10, 5), Vec3(0, -1, 0), nullptr, kInfinity,
                          LayerMask::named({"Water"}))); // the floor, on its layer
    // And it lands on its side without turning, its shape a radius above the floor.
    s.steps(100);
    // The floor's top is at 0 and the capsule's centre rests 0.25 above it. The collider is itself
    // 0.25 above its object, so the object comes to rest at 0.
    EXPECT_NEAR(s.rt.find("Pill")->position().y, 0, 0.02f);
    EXPECT_EQ(s.rt.find("Pill")->rotation(), Quat(1, 0, 0, 0));
}

TEST(PhysicsSceneTest, CopyMadeAtRunTimeCarriesTheSettings) {
    PhysicsScene s;
    Registry::instance().add<Aim>("Aim");
    s.rt.addSceneSource("Level", kScene);
    ASSERT_TRUE(s.rt.loadSceneNow("Level")) << s.rt.lastLoadError();
    SceneObject* copy = s.rt.instantiate(*s.rt.find("Pill"));
    ASSERT_NE(copy, nullptr);
    // Each pill reaches 1.5 to either side, so at x = 4 the copy stays clear of the original. It
    // starts at the same height, which lets the two falls be compared.
    copy->setPosition(Vec3(4, 3, 0));
    auto* rb = copy->getComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 2.5f);
    EXPECT_EQ(rb->constraints(), Constraints::FreezeRotation | Constraints::FreezePositionX);
    EXPECT_EQ(copy->getComponent<CapsuleCollider>()->direction(), CapsuleCollider::Axis::X);
    s.steps(30);
    // Drag is not compared directly, but a copy that lost it would fall faster than the original.
    EXPECT_NEAR(copy->position().y, s.rt.find("Pill")->position().y, 1e-4f);
}

struct BadField {
    const char* name;
    const char* component; // one component entry
    // Text the load error must contain: the bad value where it is a name, otherwise the field.
    const char* mentions;
};

class PhysicsSceneBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(PhysicsSceneBadField, LoadFailsNamingTheField) {
    const BadField& c = GetParam();
    PhysicsScene s;
    Registry::instance().add<Aim>("Aim");
    // The component sits on a child object, so the error has to give the path through the parent
    // and not just the object's own name.
    s.rt.addSceneSource("Bad", std::string(R"({"objects":[{"name":"Root","children":[{"name":"Thing","components":[)") +
                                   c.component + "]}]}]}");
    EXPECT_FALSE(s.rt.loadSceneNow("Bad"));
    EXPECT_NE(s.rt.lastLoadError().find("Root/Thing"), std::string::npos) << s.rt.lastLoadError();
    EXPECT_NE(s.rt.lastLoadError().find(c.mentions), std::string::npos) << s.rt.lastLoadError();
}

// The number 64 is a single bit above the six lowest ones and must be refused, whereas the scene
// above loads with 7. The last row gives one number where a size needs two.
const BadField kBadFields[] = {
    {"UnknownConstraint", R"({"type":"RigidBody","constraints":["FreezeSideways"]})", "FreezeSideways"},
    {"ConstraintsOutOfRange", R"({"type":"RigidBody","constraints":64})", "constraints"},
    {"UnknownAxis", R"({"type":"CapsuleCollider","direction":"W"})", "direction"},
    {"UnknownLayer", R"({"type":"Aim","targets":["Nowhere"]})", "Nowhere"},
    {"MassNotANumber", R"({"type":"RigidBody","mass":"heavy"})", "mass"},
    {"SizeTooShort", R"({"type":"BoxCollider2D","size":[1]})", "size"},
};
// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsSceneBadField, ::testing::ValuesIn(kBadFields),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
