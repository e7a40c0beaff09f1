// A rectangle kept over a point of the world through a fixed camera: its centre on the
// point's screen position and its size what the given metres measure there, on screens
// from 4:3 to 21:9 under a canvas that scales with the screen's height. The animal
// stores' values read 0 until written.
#include <gtest/gtest.h>

#include "AnimalsTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/animals/AnimalPrefManager.h"
#include "game/animals/RectAtWorldPoint.h"

namespace {

using namespace animals_test;

// The numbers are chosen so that each conversion shows. Panel is inset by 200 by 100 units and
// Place hangs on an anchor left of and above the middle, so a position set without allowing for
// parent and anchor lands wrong. Rectangle and collider both start at 10 by 10, so each has to be
// resized as well as moved.
const char* kScene = R"({"objects":[
  {"name":"Referee","components":[{"type":"Probe"}]},
  {"name":"Cam","position":[0,1,-5],"components":[{"type":"Camera","fieldOfView":40}]},
  {"name":"Wound","position":[0.6,1.3,0]},
  {"name":"Canvas","components":[{"type":"Canvas","scaleMode":"ScaleWithScreenSize",
      "referenceResolution":[1920,1080],"matchWidthOrHeight":1}],"children":[
    {"name":"Panel","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[-200,-100]}],"children":[
      {"name":"Place","components":[{"type":"RectTransform","anchorMin":[0.3,0.7],"anchorMax":[0.3,0.7],
          "sizeDelta":[10,10]},{"type":"BoxCollider2D","size":[10,10]},
        {"type":"RectAtWorldPoint","target":"Wound","camera":"Cam","worldSize":[0.4,0.3]}]}]}]}]})";

struct Screen {
    const char* name;
    float w, h;
};

class OverTheWorld : public ::testing::TestWithParam<Screen> {};

TEST_P(OverTheWorld, TheRectangleSitsOnThePointsScreenPosition) {
    const Screen& c = GetParam();
    testing_support::FixtureOptions o = options();
    o.screen = {c.w, c.h};
    testing_support::SceneFixture s(kScene, o);
    s.frames(1);
    const eng::Camera* cam = s.get<eng::Camera>("Cam");
    const eng::Vec3 p(0.6f, 1.3f, 0);
    // The expected values come from the camera's own projection, so the test holds for every
    // screen without pixel figures written in.
    const eng::Vec3 centre = cam->worldToScreenPoint(p);
    // The point plus and minus 0.2 m spans the 0.4 m width in worldSize; the height below does the
    // same with 0.15 m for 0.3 m.
    const float across =
        cam->worldToScreenPoint(p + eng::Vec3(0.2f, 0, 0)).x - cam->worldToScreenPoint(p - eng::Vec3(0.2f, 0, 0)).x;
    const float up =
        cam->worldToScreenPoint(p + eng::Vec3(0, 0.15f, 0)).y - cam->worldToScreenPoint(p - eng::Vec3(0, 0.15f, 0)).y;
    const eng::Rect r = s.get<eng::RectTransform>("Canvas/Panel/Place")->screenRect();
    EXPECT_NEAR(r.center().x, centre.x, 0.5f) << c.name;
    EXPECT_NEAR(r.center().y, centre.y, 0.5f) << c.name;
    EXPECT_NEAR(r.size().x, across, 0.5f) << c.name;
    EXPECT_NEAR(r.size().y, up, 0.5f) << c.name;
    // Place's anchor lies left of the middle, so a rectangle that never moved could not pass for
    // one that follows the point.
    EXPECT_GT(centre.x, c.w / 2) << "the point is right of the middle";
    // Rect2D holds half extents, hence the doubling before comparing with full sizes.
    const eng::Rect2D box = s.get<eng::BoxCollider2D>("Canvas/Panel/Place")->worldRect();
    EXPECT_NEAR(box.center.x, centre.x, 0.5f) << "the trigger with it";
    EXPECT_NEAR(box.half.x * 2, across, 0.5f);
    EXPECT_NEAR(box.half.y * 2, up, 0.5f);

    // The point behind the camera: the rectangle stays where it was.
    s.find("Wound")->setPosition(eng::Vec3(0, 1, -8));
    // One more frame lets the component see the moved point. At z -8 it is 3 m behind the camera
    // and straight on its axis, so projecting it regardless would pull the rectangle to the middle
    // of the screen.
    s.frames(1);
    const eng::Rect kept = s.get<eng::RectTransform>("Canvas/Panel/Place")->screenRect();
    EXPECT_NEAR(kept.center().x, r.center().x, 1e-3f);
    EXPECT_NEAR(kept.center().y, r.center().y, 1e-3f);
}

// With the canvas matched to height, 1024x768 scales by 768/1080, about 0.71, and the other three
// by 1. The first screen is therefore the one that catches a mix-up of pixels and canvas units.
INSTANTIATE_TEST_SUITE_P(Screens, OverTheWorld,
                         ::testing::Values(Screen{"FourByThree", 1024, 768}, Screen{"SixteenByNine", 1920, 1080},
                                           Screen{"Phone", 2400, 1080}, Screen{"TwentyOneByNine", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimalPrefs, NeverWrittenReadsZeroAndEachKeyIsItsOwn) {
    testing_support::SceneFixture s(R"({"objects":[]})", options());
    using game::AnimalPrefManager;
    EXPECT_EQ(AnimalPrefManager::DogPref(), 0);
    EXPECT_EQ(AnimalPrefManager::CatPref(), 0);
    EXPECT_EQ(AnimalPrefManager::PandaPref(), 0);
    EXPECT_EQ(AnimalPrefManager::HorsePref(), 0);
    // The same name reads without an argument and writes with one. Panda is written through the
    // store and read from Prefs, horse the other way round, which pins those two key names in both
    // directions.
    AnimalPrefManager::PandaPref(4);
    EXPECT_EQ(eng::Prefs::getInt("panda", 0), 4);
    EXPECT_EQ(AnimalPrefManager::DogPref(), 0);
    eng::Prefs::setInt("horse", 7);
    EXPECT_EQ(AnimalPrefManager::HorsePref(), 7);
}

} // namespace
