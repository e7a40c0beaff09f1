// Cameras: which one is main, and rays and projections through screen pixels in
// the left-handed world (origin of the screen at its bottom-left, like the UI's).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "render_test_support.h"

namespace {

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

const char* const kCameras = R"({"objects":[
  {"name":"Other","position":[0,0,0],"components":[{"type":"Camera","depth":5}]},
  {"name":"Main Camera","tag":"MainCamera","position":[0,1,-10],"components":[{"type":"Camera","fieldOfView":60}]},
  {"name":"Side","tag":"MainCamera","active":false,"components":[{"type":"Camera"}]}
]})";

TEST(Camera, MainIsTheFirstEnabledOneTaggedMainCameraAndAllDrawByDepth) {
    render_test::Scene s(kCameras);
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    Camera* main = s.get<Camera>("Main Camera");
    EXPECT_EQ(Camera::main(), main);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u); // the inactive one does not draw
    EXPECT_EQ(all[0], main);   // depth 0 before depth 5
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    s.at("Side")->setActive(true);
    EXPECT_EQ(Camera::main(), s.get<Camera>("Side"));
}

struct RayCase {
    const char* name;
    Vec2 pixel;
    Vec3 hitOnPlaneZ0; // where the ray meets the plane z = 0 (10 units ahead)
};

class ScreenRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(ScreenRays, GoThroughThePixelFromTheNearPlane) {
    render_test::Scene s(kCameras); // 1280 x 720 headless screen
    Camera* cam = s.get<Camera>("Main Camera");
    ASSERT_NE(cam, nullptr);
    eng::Ray r = cam->screenPointToRay(GetParam().pixel);
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
    EXPECT_NEAR(r.origin.z, -10 + 0.3f, 1e-3f); // on the near plane
    float t = (0 - r.origin.z) / r.direction.z;
    Vec3 hit = r.point(t);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit[i], GetParam().hitOnPlaneZ0[i], 1e-3f) << GetParam().name;
    // And back: the hit point projects onto the same pixel, 10 units ahead.
    Vec3 back = cam->worldToScreenPoint(hit);
    EXPECT_NEAR(back.x, GetParam().pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, GetParam().pixel.y, 1e-2f);
    EXPECT_NEAR(back.z, 10, 1e-3f);
}

// Half the view's height at 10 units with a 60 degree field: 10 tan 30 = 5.7735;
// half its width: 16/9 of that.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ScreenRays,
    ::testing::Values(RayCase{"Centre", {640, 360}, {0, 1, 0}},
                      RayCase{"TopRight", {1280, 720}, {10.2640f, 1 + 5.7735f, 0}},
                      RayCase{"BottomLeft", {0, 0}, {-10.2640f, 1 - 5.7735f, 0}},
                      RayCase{"RightEdgeMiddle", {1280, 360}, {10.2640f, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, TurningTheCameraTurnsItsRaysAndABehindPointReadsNegative) {
    render_test::Scene s(kCameras);
    Camera* cam = s.get<Camera>("Main Camera");
    cam->object().setEulerAngles(Vec3(0, 90, 0)); // now looking along +X
    eng::Ray r = cam->screenPointToRay(Vec2(640, 360));
    EXPECT_NEAR(r.direction.x, 1, 1e-5f);
    // The right of a camera looking along +X is -Z (right = cross(up, forward)).
    eng::Ray right = cam->screenPointToRay(Vec2(1280, 360));
    EXPECT_LT(right.direction.z, -0.5f);
    EXPECT_LT(cam->worldToScreenPoint(Vec3(-5, 1, -10)).z, 0);
    // A screen point at depth d lies d ahead along the view.
    Vec3 p = cam->screenToWorldPoint(Vec3(640, 360, 4));
    EXPECT_NEAR(p.x, 4, 1e-3f);
    EXPECT_NEAR(p.z, -10, 1e-3f);
}

TEST(Camera, AFieldOfViewSetFromDataOrCodeNarrowsTheView) {
    render_test::Scene s(kCameras);
    Camera* cam = s.get<Camera>("Main Camera");
    const float wide = cam->screenPointToRay(Vec2(1280, 720)).direction.y;
    cam->SetFieldOfView(30);
    EXPECT_LT(cam->screenPointToRay(Vec2(1280, 720)).direction.y, wide);
}

} // namespace
