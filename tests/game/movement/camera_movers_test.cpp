// Camera glides, the one-shot camera flight, the zoom buttons, the spinner and the
// water splash, on small scenes stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/Register.h"
#include "game/movement/CamLerp.h"
#include "game/movement/RegisterMovement.h"
#include "game/movement/ZoomInOut.h"
#include "game/movement/cameraMove.h"

using namespace game;
using eng::Vec3;

namespace {

// Runs small JSON scenes frame by frame and checks how far the camera, buttons, spinner and splash
// have moved or switched after a known number of frames. Movers loads a scene into its own
// runtime, and ZoomRig builds on it for the zoom tests. A test sets a target or calls a component,
// steps frames, then reads the scene objects back. The time scale is shared by the whole process,
// so Movers sets it to 1 both before loading and on destruction.
constexpr float kDt = 1.0f / 60;

struct Movers {
    eng::Runtime rt;
    // Takes the text of a JSON array of objects and wraps it into a scene. Types are registered
    // before the load, which has to create components from their names. The load is checked with
    // EXPECT because a constructor cannot use the ASSERT macros, so a failed load is reported and
    // the test body still runs.
    explicit Movers(const std::string& objects) {
        eng::Prefs::use(nullptr);
        eng::Time::setTimeScale(1);
        registerGame(eng::Registry::instance());
        registerMovement(eng::Registry::instance());
        rt.addSceneSource("S", R"({"objects":)" + objects + "}");
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    }
    // Puts the time scale back even when a paused test ends early on a failed assertion, so the
    // next test does not start frozen.
    ~Movers() { eng::Time::setTimeScale(1); }
    // The path must name an object in the loaded scene, since the result of find is dereferenced
    // directly.
    eng::SceneObject& at(const char* path) { return *rt.find(path); }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
};

void expectNear(const Vec3& got, const Vec3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol) << "x";
    EXPECT_NEAR(got.y, want.y, tol) << "y";
    EXPECT_NEAR(got.z, want.z, tol) << "z";
}

// ---- cameraMove ----

const char* kGlide = R"([
  {"name":"Cam","position":[0,0,0],"rotation":[10,350,0],"components":[{"type":"cameraMove","trasitionSpeed":6}]},
  {"name":"ViewA","position":[10,0,0],"rotation":[30,10,0]},
  {"name":"ViewB","position":[0,5,-5],"rotation":[0,200,0]}])";

TEST(CameraMove, StaysWhereItIsUntilToldWhichViewToFollow) {
    Movers m(kGlide);
    m.frames(30);
    expectNear(m.at("Cam").position(), Vec3(0, 0, 0), 1e-6f);
}

TEST(CameraMove, GlidesEachFrameAFractionOfTheWayToItsView) {
    Movers m(kGlide);
    eng::SceneObject& cam = m.at("Cam");
    // The view is a plain pointer set from outside, and the glide begins on the next frame.
    cam.getComponent<cameraMove>()->currentview = &m.at("ViewA");
    m.frames(1);
    // t = 1/60 x 6 = 0.1 of the way.
    expectNear(cam.position(), Vec3(1, 0, 0), 1e-4f);
    // Pitch goes 10 + 0.1 x 20 = 12. Yaw goes from 350 towards 10 by the short way, 20 degrees up
    // through 360, so a tenth of it gives 352.
    expectNear(cam.eulerAngles(), Vec3(12, 352, 0), 1e-2f);
    m.frames(1);
    // Each step takes a tenth of what is left, not of the whole path: 1 + 0.1 x (10 - 1) = 1.9.
    expectNear(cam.position(), Vec3(1.9f, 0, 0), 1e-4f);
    // After 302 steps 0.9^302 of the distance remains, far below the tolerances used here.
    m.frames(300);
    expectNear(cam.position(), Vec3(10, 0, 0), 1e-3f);
    expectNear(cam.eulerAngles(), Vec3(30, 10, 0), 1e-2f);

    // Another component picks another view: the camera turns on from there.
    cam.getComponent<cameraMove>()->currentview = &m.at("ViewB");
    m.frames(300);
    expectNear(cam.position(), Vec3(0, 5, -5), 1e-3f);
    EXPECT_NEAR(cam.eulerAngles().y, 200, 1e-2f);
}

TEST(CameraMove, TurnsFrom350To10ThroughNorthNotBackRound) {
    Movers m(kGlide);
    eng::SceneObject& cam = m.at("Cam");
    cam.getComponent<cameraMove>()->currentview = &m.at("ViewA");
    for (int i = 0; i < 120; ++i) {
        m.frames(1);
        float yaw = cam.eulerAngles().y;
        // A turn the long way would pass through headings such as 180, which lie outside both
        // accepted ranges. The hundredth of a degree at each end allows for rounding.
        EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "frame " << i << ": heading " << yaw;
    }
}

TEST(CameraMove, ALongFrameGoesAllTheWayAndNoFurther) {
    Movers m(kGlide);
    eng::SceneObject& cam = m.at("Cam");
    cam.getComponent<cameraMove>()->currentview = &m.at("ViewA");
    m.frames(1, 0.25f); // t = 1.5, clamped to 1
    // Without the clamp the camera would overshoot to x = 15.
    expectNear(cam.position(), Vec3(10, 0, 0), 1e-4f);
    expectNear(cam.eulerAngles(), Vec3(30, 10, 0), 1e-2f);
}

// ---- CamLerp ----

const char* kFlight = R"([
  {"name":"Cam","position":[10,0,0],"components":[{"type":"CamLerp"}]},
  {"name":"Second","components":[{"type":"CamLerp"}]},
  {"name":"Target","position":[0,10,0],"rotation":[0,90,0]},
  {"name":"Far","position":[1000,3000,-2000],"rotation":[0,45,0]}])";

TEST(CamLerp, TheFirstCreatedIsTheInstanceAndFliesOnceToItsTarget) {
    Movers m(kFlight);
    eng::SceneObject& cam = m.at("Cam");
    // Stops the test here if no instance was set, because the next lines dereference it. Two
    // objects in the scene carry a CamLerp, and the one listed first must win.
    ASSERT_TRUE(CamLerp::Instance);
    EXPECT_EQ(&CamLerp::Instance->object(), &cam);

    m.frames(5);
    expectNear(cam.position(), Vec3(10, 0, 0), 1e-6f); // nothing moves before a target is set

    CamLerp::Instance->Set_Target(&m.at("Target"));
    EXPECT_TRUE(CamLerp::Instance->move);
    m.frames(1);
    // A tenth of the quarter circle about the origin, at the same distance.
    const float a = glm::radians(9.f);
    // The arc gives about (9.88, 1.56, 0). A straight line would give (9, 1, 0), which is nearer
    // to the origin and would fail the length check below.
    expectNear(cam.position(), Vec3(10 * std::cos(a), 10 * std::sin(a), 0), 1e-3f);
    EXPECT_NEAR(glm::length(cam.position()), 10, 1e-3f);
    EXPECT_NEAR(cam.eulerAngles().y, 45, 0.05f) << "half the turn in one frame";

    int frames = 0;
    // The cap turns a flight that never ends into a failed check instead of a hung test.
    while (CamLerp::Instance->move && frames < 1000) {
        m.frames(1);
        ++frames;
    }
    EXPECT_FALSE(CamLerp::Instance->move);
    expectNear(cam.position(), Vec3(0, 10, 0), 1e-4f);
    EXPECT_NEAR(cam.eulerAngles().y, 90, 0.01f);
}

TEST(CamLerp, TheStepIsPerFrameNotPerSecond) {
    // Each call builds a fresh scene, so both runs start from the same place. The position is
    // returned by value because the scene is destroyed when the lambda ends.
    auto afterOneFrame = [](float dt) {
        Movers m(kFlight);
        m.at("Cam").getComponent<CamLerp>()->Set_Target(&m.at("Target"));
        m.frames(1, dt);
        return m.at("Cam").position();
    };
    // The frame times differ by a factor of four, so a step scaled by time would land in clearly
    // different places.
    expectNear(afterOneFrame(1.0f / 30), afterOneFrame(1.0f / 120), 1e-5f);
}

TEST(CamLerp, HoldsStillWhileTheGameIsPaused) {
    Movers m(kFlight);
    eng::SceneObject& cam = m.at("Cam");
    cam.getComponent<CamLerp>()->Set_Target(&m.at("Target"));
    // Frames still run while paused, but with a zero time scale neither the position nor the move
    // flag may change.
    eng::Time::setTimeScale(0);
    m.frames(60);
    expectNear(cam.position(), Vec3(10, 0, 0), 1e-6f);
    EXPECT_TRUE(cam.getComponent<CamLerp>()->move);
    eng::Time::setTimeScale(1);
    m.frames(1);
    // One resumed step along the arc lifts y to about 1.56, so 1 is a clear sign of movement.
    EXPECT_GT(cam.position().y, 1);
}

TEST(CamLerp, ArrivesAtAFarTargetWhereFloatsCannotSettleFinely) {
    Movers m(kFlight);
    eng::SceneObject& cam = m.at("Cam");
    auto* c = cam.getComponent<CamLerp>();
    c->Set_Target(&m.at("Far"));
    int frames = 0;
    while (c->move && frames < 2000) {
        m.frames(1);
        ++frames;
    }
    EXPECT_FALSE(c->move);
    // Near 3000 neighbouring floats are about 0.00024 apart, so this tolerance amounts to exact
    // equality. The flight has to end on the target itself, not merely close to it.
    expectNear(cam.position(), Vec3(1000, 3000, -2000), 1e-6f);
}

TEST(CamLerp, ATargetThatIsGoneEndsTheFlight) {
    Movers m(kFlight);
    eng::SceneObject& cam = m.at("Cam");
    auto* c = cam.getComponent<CamLerp>();
    c->Set_Target(&m.at("Target"));
    m.frames(1);
    m.at("Target").destroy(); // gone at the end of the next frame
    m.frames(1);
    // Taken after the frame in which the target goes away. The camera must stay at this point,
    // part of the way along, and not jump to the end.
    Vec3 p = cam.position();
    m.frames(2);
    EXPECT_FALSE(c->move);
    expectNear(cam.position(), p, 1e-6f);
}

// ---- ZoomInOut ----

std::string zoomScene(float fov) {
    // Zoom-out starts locked, which matches a camera that begins at its wide view. The zoom
    // component finds the camera and both buttons by their paths, so renaming an object means
    // changing these too.
    return R"([
  {"name":"Cam","components":[{"type":"Camera","fieldOfView":)" +
           std::to_string(fov) + R"(}]},
  {"name":"UI","components":[{"type":"Canvas"}],"children":[
    {"name":"In","components":[{"type":"RectTransform"},{"type":"Button"}]},
    {"name":"Out","components":[{"type":"RectTransform"},{"type":"Button","interactable":false}]}]},
  {"name":"Zoom","components":[{"type":"ZoomInOut","ContentZoom":"Cam","ZoomInBtn":"UI/In","ZoomOutBtn":"UI/Out",
     "speed":30}]}])";
}

struct ZoomRig {
    Movers m;
    // One frame runs before a test looks at the zoom, so the checks on the starting value see a
    // scene that is already running.
    explicit ZoomRig(float fov = 60) : m(zoomScene(fov)) { m.frames(1); }
    ZoomInOut& zoom() { return *m.at("Zoom").getComponent<ZoomInOut>(); }
    float fov() { return m.at("Cam").getComponent<eng::Camera>()->fieldOfView; }
    bool inUsable() { return m.at("UI/In").getComponent<eng::Button>()->interactable; }
    bool outUsable() { return m.at("UI/Out").getComponent<eng::Button>()->interactable; }
};

TEST(ZoomInOut, ZoomingInLocksItsButtonAndFreesZoomOutOnlyAt45) {
    ZoomRig z;
    EXPECT_EQ(z.zoom().CurrentZoom, 60);
    z.zoom().zoomIn();
    EXPECT_FALSE(z.inUsable());
    EXPECT_FALSE(z.outUsable());
    // Speed 30 over 60 frames a second gives 0.5 a frame, so ten frames go from 60 to 55.
    z.m.frames(10); // half a degree a frame
    EXPECT_NEAR(z.fov(), 55, 1e-3f);
    EXPECT_FALSE(z.outUsable()) << "not before the close view is reached";
    // The 15 degrees need 30 steps. The 31st leaves room for rounding that could keep the angle
    // just above 45 after the thirtieth.
    z.m.frames(21);
    EXPECT_TRUE(z.outUsable());
    EXPECT_FALSE(z.inUsable()) << "zoom-in stays locked while zoomed in";
    EXPECT_FALSE(z.zoom().ZoomIn);
    EXPECT_LE(z.fov(), 45);
    EXPECT_GE(z.fov(), 44.5f) << "at most one frame's step past the limit";
    float held = z.fov();
    z.m.frames(30);
    // Compared exactly, because once the limit is reached nothing should write a new angle.
    EXPECT_EQ(z.fov(), held);

    z.zoom().zoomOut();
    EXPECT_FALSE(z.outUsable());
    // The way back takes 30 or 31 steps, depending on where zooming in stopped, and 40 leaves a
    // margin.
    z.m.frames(40);
    EXPECT_FALSE(z.zoom().ZoomOut);
    EXPECT_TRUE(z.inUsable());
    EXPECT_FALSE(z.outUsable());
    EXPECT_GE(z.fov(), 60);
    EXPECT_LE(z.fov(), 60.5f);
    EXPECT_EQ(z.fov(), z.zoom().CurrentZoom);
}

TEST(ZoomInOut, StartsFromTheCamerasOwnFieldOfView) {
    ZoomRig z(50);
    EXPECT_EQ(z.zoom().CurrentZoom, 50);
    z.zoom().zoomIn();
    z.m.frames(10);
    // Ten steps from 50 reach 45. Had the zoom started from a fixed 60, the angle would be 55 and
    // zoom-out would still be locked.
    EXPECT_NEAR(z.fov(), 45, 1e-3f);
    EXPECT_TRUE(z.outUsable());
}

// ---- RotateHelper ----

TEST(RotateHelper, SpinsByItsSpeedEachRenderedFrame) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        Movers m(R"([{"name":"Fan","components":[{"type":"RotateHelper","speed":2}]}])");
        m.frames(20, dt);
        // 20 frames x 2 degrees = 40 at each of the three frame rates, so the speed is in degrees
        // per frame.
        EXPECT_NEAR(m.at("Fan").localEulerAngles().z, 40, 1e-3f) << "dt " << dt;
        EXPECT_NEAR(m.at("Fan").localEulerAngles().x, 0, 1e-3f);
    }
}

// ---- InsideWater ----

const char* kPool = R"([
  {"name":"Pool","position":[0,0,0],"components":[{"type":"BoxCollider","size":[4,2,4],"isTrigger":true},
     {"type":"InsideWater","RunButton":"RunButton","Particle":"Splash"}]},
  {"name":"Splash","active":false,"components":[{"type":"ParticleSystem"}]},
  {"name":"RunButton","components":[{"type":"Animator","enabled":false}]},
  {"name":"Player","tag":"Player","position":[0,0,10],"components":[{"type":"RigidBody","isKinematic":true},
     {"type":"SphereCollider","radius":0.5}]},
  {"name":"Duck","tag":"Untagged","position":[10,0,0],"components":[{"type":"RigidBody","isKinematic":true},
     {"type":"SphereCollider","radius":0.5}]}])";

// The splash starts inactive and the animator disabled, so the test can see the player switch both
// on and, on leaving, off again.
TEST(InsideWater, SplashesAndAnimatesTheRunButtonWhileThePlayerIsIn) {
    Movers m(kPool);
    auto splashing = [&] { return m.at("Splash").activeSelf(); };
    auto animating = [&] { return m.at("RunButton").getComponent<eng::Animator>()->enabled(); };

    m.at("Duck").setPosition(Vec3(0, 0, 0)); // not the player
    // Several frames give physics time to notice that a body was moved into or out of the pool.
    m.frames(5);
    EXPECT_FALSE(splashing());
    EXPECT_FALSE(animating());

    m.at("Player").setPosition(Vec3(0, 0, 0));
    m.frames(5);
    EXPECT_TRUE(splashing());
    EXPECT_TRUE(animating());

    // The player is still inside, so leaving has to check who left, just as entering does.
    m.at("Duck").setPosition(Vec3(10, 0, 0));
    m.frames(5);
    EXPECT_TRUE(splashing()) << "another body leaving changes nothing";

    m.at("Player").setPosition(Vec3(0, 0, 10));
    m.frames(5);
    EXPECT_FALSE(splashing());
    EXPECT_FALSE(animating());
}

} // namespace
