// Camera follow: the camera is where its target ended up this frame, only while on.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "support/Probe.h"

using namespace eng;
using testing_support::Probe;

namespace {

// Moves its object 1 m along x in every per-frame step, as a flying bolt would.
class Drifter : public Component {
public:
    void update() override { object().translate(Vec3(1, 0, 0)); }
};

TEST(CameraFollow, PutsTheCameraAtTheTargetAfterItMovedAndOnlyWhileOn) {
    registerAnim(Registry::instance());
    registerNav(Registry::instance());
    registerKits(Registry::instance());
    testing_support::registerProbes();
    Registry::instance().add<Drifter>("Drifter");
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[
        {"name":"Bolt","position":[0,2,0],"rotation":[0,90,0],"components":[{"type":"Drifter"}],
         "children":[{"name":"Eye","position":[0,1,0]}]},
        {"name":"Camera","position":[5,5,5],"components":[
          {"type":"CameraFollow","target":"Bolt/Eye","matchRotation":true,"enabled":false}]},
        {"name":"Button","components":[{"type":"Probe","onPoke":[
          {"target":"Camera","component":"CameraFollow","call":"SetFollowing","arg":true}]}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    SceneObject* cam = rt.find("Camera");
    SceneObject* eye = rt.find("Bolt/Eye");
    rt.frame(1.0f / 60);
    EXPECT_EQ(cam->position(), Vec3(5, 5, 5)) << "off until switched on";

    rt.find("Button")->getComponent<Probe>()->onPoke();
    rt.frame(1.0f / 60);
    EXPECT_NEAR(glm::length(cam->position() - eye->position()), 0, 1e-5) << "where the bolt is after its move";
    EXPECT_NEAR(cam->eulerAngles().y, 90, 1e-3);

    cam->getComponent<CameraFollow>()->setEnabled(false);
    const Vec3 left = cam->position();
    rt.frame(1.0f / 60);
    EXPECT_EQ(cam->position(), left);

    cam->getComponent<CameraFollow>()->setEnabled(true);
    rt.find("Bolt")->destroy();
    rt.frame(1.0f / 60);
    rt.frame(1.0f / 60);
    // The bolt moved on twice while the camera was off or catching up; then it is gone.
    EXPECT_EQ(cam->position(), left + Vec3(2, 0, 0)) << "the last frame with a bolt, then it stays";
}

} // namespace
