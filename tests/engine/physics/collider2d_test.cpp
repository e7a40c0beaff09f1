// Trigger rectangles on UI items: a dragged item over another, rectangles from
// position, scale and offset, items switched off.
#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace eng;
using physics_test::journal;
using physics_test::PhysicsScene;

namespace {

using Lines = std::vector<std::string>;

// A UI item: its object's position is its rectangle's centre in canvas pixels.
SceneObject& item(PhysicsScene& s, const std::string& name, const Vec2& centre, const Vec2& size) {
    SceneObject& o = s.object(name, Vec3(centre, 0));
    o.addComponent<BoxCollider2D>()->setSize(size);
    s.log(o);
    return o;
}

TEST(Collider2DTest, DraggedItemEntersStaysOncePerStepAndExits) {
    PhysicsScene s;
    SceneObject& dog = item(s, "Dog", Vec2(500, 300), Vec2(200, 200)); // x 400..600
    dog.setTag("Dog");
    SceneObject& bone = item(s, "Bone", Vec2(100, 300), Vec2(50, 50));
    std::vector<Lines> perStep;
    // The bone reaches 25 to each side: at 380 its right edge is at 405, past the dog's 400, and
    // at 620 its left edge is at 595, still short of 600. At 300 and 700 the rectangles are apart.
    for (float x : {300.f, 380.f, 450.f, 450.f, 620.f, 700.f}) {
        journal().clear();
        bone.setPosition(Vec3(x, 300, 0)); // the drag moves the item
        s.steps(1);
        perStep.push_back(journal());
    }
    const std::vector<Lines> expected = {
        {},
        {"Dog TriggerEnter2D Bone", "Bone TriggerEnter2D Dog"},
        {"Dog TriggerStay2D Bone", "Bone TriggerStay2D Dog"},
        {"Dog TriggerStay2D Bone", "Bone TriggerStay2D Dog"}, // even when nothing moves
        {"Dog TriggerStay2D Bone", "Bone TriggerStay2D Dog"},
        {"Dog TriggerExit2D Bone", "Bone TriggerExit2D Dog"},
    };
    EXPECT_EQ(perStep, expected);
    // Several frames between steps still make one stay per step.
    bone.setPosition(Vec3(500, 300, 0));
    // The bone was left outside at 700, so this step uses up the enter and only stays can follow.
    s.steps(1);
    journal().clear();
    // Three frames of 1/60 s add up to 0.05 s, one step of this length.
    Time::setFixedDeltaTime(0.05f);
    for (int i = 0; i < 3; ++i) s.rt.frame(1.0f / 60.0f);
    EXPECT_EQ(journal(), (Lines{"Dog TriggerStay2D Bone", "Bone TriggerStay2D Dog"}));
}

struct RectCase {
    const char* name;
    Vec3 position;
    Vec3 scale;
    Vec2 offset;
    bool overlaps; // with a 100 x 100 item centred on (0, 0)
};

class Collider2DRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(Collider2DRect, RectangleFollowsPositionScaleAndOffset) {
    const RectCase& c = GetParam();
    PhysicsScene s;
    item(s, "Target", Vec2(0), Vec2(100, 100));
    SceneObject& parent = s.object("Panel", Vec3(0));
    parent.setLocalScale(c.scale); // a scaled panel scales its items
    // The position is a world one. ScaleGrowsItIn needs the centre at 65, where a half width of 20
    // reaches in to 45; scaled by the parent it would land at 130.
    SceneObject& tool = s.object("Tool", c.position, &parent);
    auto* col = tool.addComponent<BoxCollider2D>();
    col->setSize(Vec2(20, 20));
    col->setOffset(c.offset);
    s.steps(1);
    // The tool has no log, so only the target's line can appear.
    EXPECT_EQ(physics_test::countOf("Target TriggerEnter2D Tool"), c.overlaps ? 1 : 0);
}

// The target reaches 50 from the origin and the tool 10 from its centre, or 20 at scale 2. At 59
// the near edge is at 49, an overlap; at 60 it is at 50, and a shared edge is no contact. In
// ScaleGrowsTheOffset the offset becomes -30, so the centre is at 60 and the near edge at 40.
const RectCase kRects[] = {
    {"Inside", Vec3(0), Vec3(1), Vec2(0), true},
    {"JustOverlapping", Vec3(59, 0, 0), Vec3(1), Vec2(0), true},
    {"EdgesOnlyTouch", Vec3(60, 0, 0), Vec3(1), Vec2(0), false},
    {"OffsetBringsItIn", Vec3(0, 80, 0), Vec3(1), Vec2(0, -30), true},
    {"OffsetTakesItOut", Vec3(0), Vec3(1), Vec2(61, 0), false},
    {"UnscaledStaysOut", Vec3(65, 0, 0), Vec3(1), Vec2(0), false},
    {"ScaleGrowsItIn", Vec3(65, 0, 0), Vec3(2, 2, 1), Vec2(0), true},
    {"ScaleGrowsTheOffset", Vec3(0, 90, 0), Vec3(2, 2, 1), Vec2(0, -15), true},
    {"DepthIsIgnored", Vec3(0, 0, 500), Vec3(1), Vec2(0), true},
};
INSTANTIATE_TEST_SUITE_P(Physics, Collider2DRect, ::testing::ValuesIn(kRects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collider2DTest, SwitchedOffItemsMakeNoContactsAndSendNoExit) {
    PhysicsScene s;
    item(s, "Spot", Vec2(0), Vec2(100, 100));
    SceneObject& pad = item(s, "Pad", Vec2(10, 0), Vec2(20, 20));
    s.steps(2);
    ASSERT_EQ(physics_test::countOf("Spot TriggerStay2D Pad"), 1);
    journal().clear();
    pad.getComponent<Collider2D>()->setEnabled(false);
    s.steps(2);
    // No step runs between switching the collider on and the object off, so the pad can't enter
    // again in between.
    pad.getComponent<Collider2D>()->setEnabled(true);
    pad.setActive(false);
    s.steps(2);
    EXPECT_EQ(journal(), Lines{});
    pad.setActive(true);
    s.steps(1);
    // Coming back makes a new contact, though the pad never moved. Either order of the two lines
    // will do.
    EXPECT_THAT(journal(), ::testing::UnorderedElementsAre("Spot TriggerEnter2D Pad", "Pad TriggerEnter2D Spot"));
}

TEST(Collider2DTest, ItemThatSwitchesItselfOffInItsCallbackHearsNoMore) {
    PhysicsScene s;
    SceneObject& tool = item(s, "Tool", Vec2(0), Vec2(20, 20));
    tool.getComponent<physics_test::ContactLog>()->onFirstEnter = physics_test::ContactLog::React::DisableCollider;
    item(s, "Dust", Vec2(5, 0), Vec2(20, 20));
    item(s, "Spot", Vec2(-5, 0), Vec2(20, 20));
    s.steps(3);
    // All three overlap one another. Tool's line about Dust comes first and switches Tool off,
    // which drops Dust's answer and the whole Tool and Spot pair. Dust and Spot still share x
    // -5..5, so each hears one enter and two stays.
    EXPECT_EQ(journal(), (Lines{"Tool TriggerEnter2D Dust", "Dust TriggerEnter2D Spot", "Spot TriggerEnter2D Dust",
                                "Dust TriggerStay2D Spot", "Spot TriggerStay2D Dust", "Dust TriggerStay2D Spot",
                                "Spot TriggerStay2D Dust"}));
}

TEST(Collider2DTest, NonFinitePositionKeepsTheLastRectangleWithOneLine) {
    PhysicsScene s;
    item(s, "Spot", Vec2(0), Vec2(100, 100));
    SceneObject& pad = item(s, "Pad", Vec2(10, 0), Vec2(20, 20));
    s.steps(1);
    LogCapture log;
    pad.setPosition(Vec3(std::nanf(""), 0, 0));
    journal().clear();
    s.steps(3);
    EXPECT_EQ(log.count("Pad"), 1);
    // One stay per step shows that the pad still counts at its old place, x 0..20, inside the
    // spot.
    EXPECT_EQ(physics_test::countOf("Spot TriggerStay2D Pad"), 3);
}

} // namespace
