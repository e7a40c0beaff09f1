// The third-person controller kit: which behaviour moves the player (default, current,
// overriding, locked), the orbit camera's pitch limits and offsets, and walking and
// jumping relative to the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

using namespace eng;

namespace {

// A behaviour that only counts what the manager tells it.
class Counter : public ControllerBehaviour {
public:
    // Public so that tests can read them directly and Kit::resetCounts() can clear them between
    // phases.
    int steps = 0, overrides = 0, became = 0, left = 0;
    void LocalFixedUpdate() override { ++steps; }
    void OnOverride() override { ++overrides; }
    void OnBecomeCurrent() override { ++became; }
    void OnLeaveCurrent() override { ++left; }
    static void reflect(Reflect<Counter>& r) { reflectBehaviour(r); }
};

// A player on a wide floor with the walking behaviour and two counting behaviours
// ("Aim" and "Carry", children of the player), and the orbit camera.
const char* kScene = R"({"objects":[
  {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]},
  {"name":"Player","tag":"Player","components":[
     {"type":"RigidBody","constraints":["FreezeRotation"]},
     {"type":"CapsuleCollider","center":[0,1,0],"radius":0.4,"height":2},
     {"type":"BehaviourManager","orbitCamera":"Cam"},
     {"type":"WalkBehaviour","moveSpeed":4,"sprintSpeed":7,"jumpHeight":1.2}],
   "children":[{"name":"Aim","components":[{"type":"Counter"}]},
               {"name":"Carry","components":[{"type":"Counter"}]}]},
  {"name":"Cam","tag":"MainCamera","components":[{"type":"Camera"},
     {"type":"OrbitCamera","target":"Player","maxVerticalAngle":30,"minVerticalAngle":-60,
      "pivotOffset":[0,1.7,0],"camOffset":[0,0.3,-3],"verticalAimingSpeed":90}]}]})";

// Loads the scene and keeps pointers to the parts the tests drive. The pointers belong to the
// runtime's scene, so one must not be used after its object is destroyed.
struct Kit {
    Runtime rt;
    BehaviourManager* m = nullptr;
    WalkBehaviour* walk = nullptr;
    Counter* aim = nullptr;
    Counter* carry = nullptr;
    OrbitCamera* cam = nullptr;
    SceneObject* player = nullptr;

    // Registration comes before the load because the scene names its components by string, Counter
    // included.
    Kit() {
        registerAnim(Registry::instance());
        registerNav(Registry::instance());
        registerKits(Registry::instance());
        registerPhysics(Registry::instance());
        registerRender(Registry::instance());
        registerAudio(Registry::instance());
        registerPlatform(Registry::instance());
        Registry::instance().add<Counter>("Counter");
        rt.addSceneSource("S", kScene);
        // A fatal ASSERT returns from its function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        player = rt.find("Player");
        m = player->getComponent<BehaviourManager>();
        walk = player->getComponent<WalkBehaviour>();
        aim = rt.find("Player/Aim")->getComponent<Counter>();
        carry = rt.find("Player/Carry")->getComponent<Counter>();
        cam = rt.find("Cam")->getComponent<OrbitCamera>();
        // Tests read behaviour codes right after construction, and those are only handed out once
        // the components have started.
        steps(1); // starts: everything registers
    }
    // Frames of exactly one fixed step each.
    void steps(int n) {
        // Passing exactly one fixed step as the frame time makes n frames equal n LocalFixedUpdate
        // calls, which the exact step counts depend on.
        for (int i = 0; i < n; ++i) rt.frame(Time::fixedDeltaTime());
    }
    // The values stay in force over later frames until they are set again, so a test must put the
    // stick back to zero to stop walking.
    void stick(float h, float v) {
        InputSystem::current()->setAxis("Horizontal", InputSystem::kScript, h);
        InputSystem::current()->setAxis("Vertical", InputSystem::kScript, v);
    }
    // A pressed button stays down until released. A single press therefore needs at least one step
    // between the two calls, or no frame sees it held.
    void button(const char* name, bool down) {
        if (down)
            InputSystem::current()->pressButton(name, InputSystem::kScript);
        else
            InputSystem::current()->releaseButton(name, InputSystem::kScript);
    }
    void resetCounts() {
        for (Counter* c : {aim, carry}) c->steps = c->overrides = c->became = c->left = 0;
    }
};

TEST(ThirdPersonKit, BehavioursRegisterAndOnlyTheCurrentOneIsStepped) {
    Kit k;
    // Zero must not be a real code: it stands for no behaviour in lookups and for no holder in
    // lockCode().
    ASSERT_NE(k.walk->behaviourCode, 0);
    EXPECT_NE(k.aim->behaviourCode, 0);
    EXPECT_NE(k.aim->behaviourCode, k.carry->behaviourCode);
    EXPECT_NE(k.aim->behaviourCode, k.walk->behaviourCode);
    EXPECT_EQ(k.m->defaultBehaviour(), k.walk->behaviourCode);
    EXPECT_EQ(k.m->currentBehaviour(), k.walk->behaviourCode) << "the walk is current until something takes over";
    EXPECT_EQ(k.m->behaviour(k.aim->behaviourCode), k.aim);
    EXPECT_EQ(k.m->behaviour(0), nullptr);
    EXPECT_EQ(k.m->behaviour(99), nullptr);

    k.resetCounts();
    ASSERT_TRUE(k.m->makeCurrent(k.aim->behaviourCode));
    // The notice comes from within makeCurrent(), before any step has run.
    EXPECT_EQ(k.aim->became, 1);
    k.steps(10);
    EXPECT_EQ(k.aim->steps, 10);
    EXPECT_EQ(k.carry->steps, 0);
    // A refused request returns false and leaves Aim current, so a mistyped code cannot leave the
    // player without a behaviour.
    EXPECT_FALSE(k.m->makeCurrent(99)) << "an unknown code changes nothing";
    EXPECT_TRUE(k.aim->isCurrent());

    k.m->MakeDefaultCurrent();
    // Aim hears at once that it has lost its place. Its count then stays at 10 through five more
    // steps.
    EXPECT_EQ(k.aim->left, 1);
    k.steps(5);
    EXPECT_EQ(k.aim->steps, 10) << "no steps once it is no longer current";

    // A current behaviour switched off hands the player back to the default, lock and all.
    k.m->makeCurrent(k.carry->behaviourCode);
    // Carry is current and holds the lock when it is switched off, which could block everyone
    // else. The manager must notice on the next step and clear both.
    ASSERT_TRUE(k.m->lockTemporarily(k.carry->behaviourCode));
    k.carry->setEnabled(false);
    k.steps(1);
    EXPECT_EQ(k.m->currentBehaviour(), k.walk->behaviourCode);
    EXPECT_EQ(k.m->lockCode(), 0);
    // Carry was disabled before its first step as the current behaviour, so it never got one.
    EXPECT_EQ(k.carry->steps, 0);
}

TEST(ThirdPersonKit, OverridingBehavioursTakeTheStepsUntilRevoked) {
    Kit k;
    // Done before the reset, so the notices caused by this switch do not count below.
    k.m->makeCurrent(k.aim->behaviourCode);
    k.resetCounts();
    ASSERT_TRUE(k.m->overrideWith(*k.carry));
    EXPECT_TRUE(k.m->isOverriding());
    EXPECT_TRUE(k.m->isOverriding(*k.carry));
    EXPECT_FALSE(k.m->isOverriding(*k.aim));
    EXPECT_EQ(k.aim->overrides, 1) << "the current behaviour hears it is overridden";
    // Asking again succeeds but sends no second OnOverride; a caller may repeat the request
    // without counting.
    EXPECT_TRUE(k.m->overrideWith(*k.carry));
    EXPECT_EQ(k.aim->overrides, 1) << "overriding twice is one override";
    k.steps(4);
    EXPECT_EQ(k.carry->steps, 4);
    EXPECT_EQ(k.aim->steps, 0);
    EXPECT_EQ(k.m->currentBehaviour(), k.aim->behaviourCode) << "overriding does not change the current one";

    k.m->revokeOverride(*k.carry);
    EXPECT_FALSE(k.m->isOverriding());
    k.steps(3);
    EXPECT_EQ(k.carry->steps, 4);
    // The steps return to Aim, which stayed current all along, with no call to makeCurrent().
    EXPECT_EQ(k.aim->steps, 3);

    // An overrider that goes away stops overriding.
    k.m->overrideWith(*k.carry);
    // k.carry must not be used from here on.
    k.rt.find("Player/Carry")->destroy();
    k.steps(2);
    EXPECT_FALSE(k.m->isOverriding());
    // Two steps ran but only one reached Aim, 3 + 1 = 4.
    EXPECT_EQ(k.aim->steps, 4);
}

// The temporary lock: who holds it decides who may take over.
struct LockCase {
    const char* name;
    int holder; // 0 none, 1 Aim, 2 Carry
    // Takes the Kit as an argument because the behaviours and their codes exist only once the test
    // has built its scene.
    std::function<bool(Kit&)> request;
    bool allowed;
};

class ThirdPersonLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(ThirdPersonLock, OnlyTheHolderMayTakeOver) {
    Kit k;
    const LockCase& c = GetParam();
    if (c.holder) {
        // Taking the lock does not need the behaviour to be current: the walk still is, and only
        // the lock has a holder.
        ASSERT_TRUE(k.m->lockTemporarily((c.holder == 1 ? k.aim : k.carry)->behaviourCode));
    }
    // Each request runs against a fresh scene, so the holder is the only thing that differs
    // between cases.
    EXPECT_EQ(c.request(k), c.allowed);
    // The walk is never the holder in this table, so its code must not free another behaviour's
    // lock.
    k.m->unlockTemporarily(k.walk->behaviourCode); // someone else's unlock changes nothing
    if (c.holder) {
        // Also shows that a refused lock request did not replace the holder.
        EXPECT_EQ(k.m->lockCode(), (c.holder == 1 ? k.aim : k.carry)->behaviourCode);
        // One unlock is enough even after HolderLocksAgain: repeated locks by the same holder do
        // not add up.
        k.m->unlockTemporarily(k.m->lockCode());
    }
    EXPECT_EQ(k.m->lockCode(), 0);
}

// Requests come from the holder, from someone else, or with the lock free. Going back to the
// default is refused like any other takeover while another behaviour holds the lock.
const LockCase kLocks[] = {
    {"FreeMakeCurrent", 0, [](Kit& k) { return k.m->makeCurrent(k.carry->behaviourCode); }, true},
    {"OtherHoldsMakeCurrent", 1, [](Kit& k) { return k.m->makeCurrent(k.carry->behaviourCode); }, false},
    {"HolderMakesItselfCurrent", 2, [](Kit& k) { return k.m->makeCurrent(k.carry->behaviourCode); }, true},
    {"OtherHoldsBackToDefault", 1, [](Kit& k) { return k.m->makeCurrent(k.m->defaultBehaviour()); }, false},
    {"FreeOverride", 0, [](Kit& k) { return k.m->overrideWith(*k.carry); }, true},
    {"OtherHoldsOverride", 1, [](Kit& k) { return k.m->overrideWith(*k.carry); }, false},
    {"OtherHoldsLock", 1, [](Kit& k) { return k.m->lockTemporarily(k.carry->behaviourCode); }, false},
    {"HolderLocksAgain", 1, [](Kit& k) { return k.m->lockTemporarily(k.aim->behaviourCode); }, true},
};
// The names become part of the test names, where only letters, digits and underscores are allowed,
// and each must be unique.
INSTANTIATE_TEST_SUITE_P(Kit, ThirdPersonLock, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThirdPersonKit, OrbitCameraPitchStopsAtItsLimitsAndTheLimitResets) {
    Kit k;
    // Level and behind the player: pivot 1.7 up, camera 0.3 above and 3 behind it.
    EXPECT_NEAR(glm::length(k.cam->object().position() - Vec3(0, 2.0f, -3)), 0, 1e-3f);
    auto* in = InputSystem::current();
    in->setAxis("Mouse Y", InputSystem::kScript, 1);
    // At 1.8 degrees a step the limit of 30 is reached in 17 steps; the remaining ones push
    // against it.
    k.steps(100); // 90 degrees a second for 2 s
    EXPECT_FLOAT_EQ(k.cam->verticalAngle(), 30);
    EXPECT_NEAR(k.cam->object().forward().y, std::sin(glm::radians(30.0f)), 1e-3f) << "looks up 30 degrees";
    in->setAxis("Mouse Y", InputSystem::kScript, -1);
    // From 30 down to -60 is 90 degrees, or 50 steps, so most of these 150 test that the lower
    // limit holds.
    k.steps(150);
    EXPECT_FLOAT_EQ(k.cam->verticalAngle(), -60);

    // Replaces the limit for now without losing the authored 30, which the reset below brings
    // back.
    k.cam->setMaxVerticalAngle(60);
    in->setAxis("Mouse Y", InputSystem::kScript, 1);
    k.steps(150);
    EXPECT_FLOAT_EQ(k.cam->verticalAngle(), 60);
    k.cam->resetMaxVerticalAngle();
    EXPECT_FLOAT_EQ(k.cam->maxVerticalAngle, 30);
    EXPECT_FLOAT_EQ(k.cam->verticalAngle(), 30) << "a lower limit pulls the camera down at once";
    in->setAxis("Mouse Y", InputSystem::kScript, 0);
}

TEST(ThirdPersonKit, OrbitCameraTakesUpOffsetsAndResetsToTheAuthoredOnes) {
    Kit k;
    // The pivot offset comes first, then the camera offset from that pivot. With the camera level
    // they simply add up: (0.5, 1.2, 0) + (0, 0, -1) = (0.5, 1.2, -1).
    k.cam->setTargetOffsets(Vec3(0.5f, 1.2f, 0), Vec3(0, 0, -1));
    EXPECT_TRUE(k.cam->customOffsets());
    // The camera eases toward new offsets, so its position is compared only after two seconds.
    k.steps(100);
    const Vec3 player = k.player->position();
    EXPECT_NEAR(glm::length(k.cam->object().position() - (player + Vec3(0.5f, 1.2f, -1))), 0, 1e-2f);

    k.cam->resetTargetOffsets();
    EXPECT_FALSE(k.cam->customOffsets());
    // The targets are back at the authored values immediately, while the camera itself still has
    // to travel there.
    EXPECT_EQ(k.cam->targetPivotOffset(), Vec3(0, 1.7f, 0));
    EXPECT_EQ(k.cam->targetCamOffset(), Vec3(0, 0.3f, -3));
    k.steps(100);
    EXPECT_NEAR(glm::length(k.cam->object().position() - (k.player->position() + Vec3(0, 2.0f, -3))), 0, 1e-2f);

    // A wall between the pivot and the camera pulls the camera in front of it.
    SceneObject& wall = k.rt.activeScene()->createObject("Wall");
    // The wall is 0.2 m thick and centred 2 m behind the player, so its near face is at 1.9 m, the
    // distance checked below.
    wall.setPosition(k.player->position() + Vec3(0, 2, -2));
    wall.addComponent<BoxCollider>()->setSize(Vec3(4, 4, 0.2f));
    // One step must be enough: pulling in is immediate, unlike easing out, or the wall would hide
    // the player for a while.
    k.steps(1);
    EXPECT_GT(k.cam->object().position().z, k.player->position().z - 1.9f);
}

// A post just beside the line from the pivot to the camera: a thin ray would slip past
// it, the camera's sphere does not. Once it is gone the camera eases back out.
TEST(ThirdPersonKit, OrbitCameraKeepsOnThePlayersSideOfWhatIsBehindAndEasesBackOut) {
    Kit k;
    // Lets the player and camera come to rest first, so the distance measured next is a steady
    // one.
    k.steps(60);
    const Vec3 player = k.player->position();
    const float full = player.z - k.cam->object().position().z; // 3 m behind
    ASSERT_NEAR(full, 3, 1e-2f);
    SceneObject& post = k.rt.activeScene()->createObject("Post");
    // The post covers x from 0.25 to 0.45 while the camera's line runs at x = 0, so only a probe
    // wider than 0.25 m to the side touches it.
    post.setPosition(player + Vec3(0.35f, 2, -2)); // 0.25 m off the line, 0.2 m thick
    post.addComponent<BoxCollider>()->setSize(Vec3(0.2f, 4, 0.2f));
    k.steps(1);
    EXPECT_LT(player.z - k.cam->object().position().z, 2.0f) << "the camera stays this side of the post";

    post.destroy();
    k.steps(1);
    const float next = player.z - k.cam->object().position().z;
    // Starting from under 2 m, the camera may not pass 2.5 m in the first step after the post has
    // gone.
    EXPECT_LT(next, full - 0.5f) << "no snap back out";
    // After 2.4 s it must be back at the full distance, so the shortened one does not stick.
    k.steps(120);
    EXPECT_NEAR(player.z - k.cam->object().position().z, full, 1e-2f);
}

struct WalkCase {
    const char* name;
    float yaw;  // camera heading
    Vec2 stick; // (h, v)
    bool sprint;
    // A unit vector in world space. With yaw 90 the camera looks along +x and its right is -z,
    // hence the (0, 0, -1) of RightLookingEast.
    Vec3 heading; // where the player should go
    float speed;  // m/s
};

class ThirdPersonWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ThirdPersonWalk, MovesRelativeToTheCameraAndTurnsThatWay) {
    const WalkCase& c = GetParam();
    Kit k;
    k.cam->setAngles(c.yaw, 0);
    // Lets the camera take up the new yaw before the stick moves, since walking directions are
    // taken from it.
    k.steps(2);
    const Vec3 from = k.player->position();
    k.stick(c.stick.x, c.stick.y);
    if (c.sprint) k.button("Sprint", true);
    // Fifty steps are one second, so the distance covered in metres equals the speed in m/s: about
    // 4 walking and 7 sprinting.
    k.steps(50);
    const Vec3 moved = k.player->position() - from;
    const Vec3 flat(moved.x, 0, moved.z);
    // 0.995 allows the path to be about 6 degrees off, which leaves room for the start of the
    // walk.
    EXPECT_GT(glm::dot(glm::normalize(flat), c.heading), 0.995f) << "moved " << moved.x << "," << moved.z;
    EXPECT_NEAR(glm::length(flat), c.speed, c.speed * 0.1f) << "about a second at full speed";
    EXPECT_NEAR(moved.y, 0, 0.05f) << "stays on the floor";
    // Looser than the path check, at about 26 degrees, because the body turns toward its heading
    // over time.
    EXPECT_GT(glm::dot(k.player->forward(), c.heading), 0.9f) << "turns toward where it goes";
    EXPECT_NEAR(k.player->up().y, 1, 1e-3f) << "upright";
    EXPECT_EQ(k.m->isSprinting(), c.sprint);

    // Letting go stops it on the ground.
    k.stick(0, 0);
    // Two steps are allowed for stopping; after that the player must not slide.
    k.steps(2);
    const Vec3 stop = k.player->position();
    k.steps(10);
    EXPECT_NEAR(glm::length(k.player->position() - stop), 0, 0.01f);
    if (c.sprint) k.button("Sprint", false);
}

// clang-format off
const WalkCase kWalks[] = {
    {"ForwardLookingNorth", 0, {0, 1}, false, {0, 0, 1}, 4},
    {"ForwardLookingEast", 90, {0, 1}, false, {1, 0, 0}, 4},
    {"RightLookingEast", 90, {1, 0}, false, {0, 0, -1}, 4},
    {"BackLookingSouth", 180, {0, -1}, false, {0, 0, 1}, 4},
    {"LeftLookingWest", -90, {-1, 0}, false, {0, 0, -1}, 4},
    {"SprintForward", 0, {0, 1}, true, {0, 0, 1}, 7},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Kit, ThirdPersonWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThirdPersonKit, JumpRisesToItsHeightHoldingTheLockUntilItLands) {
    Kit k;
    // A jump needs ground contact, so the player is given time to rest on the floor first.
    k.steps(5);
    ASSERT_TRUE(k.m->isGrounded());
    k.button("Jump", true);
    // Holding the button for exactly one step makes this a single press, so a landing within the
    // loop cannot start a second jump.
    k.steps(1);
    k.button("Jump", false);
    float top = 0;
    bool lockedInAir = true;
    int airborne = 0;
    for (int i = 0; i < 150; ++i) {
        k.steps(1);
        top = std::max(top, k.player->position().y);
        if (!k.m->isGrounded()) {
            ++airborne;
            // Once false it stays false, so a single airborne step without the lock fails the
            // test. Steps on the ground are left out because landing frees the lock.
            lockedInAir = lockedInAir && k.m->lockCode() == k.walk->behaviourCode;
        }
    }
    // Without real time in the air, lockedInAir would still be true and prove nothing.
    EXPECT_GT(airborne, 10);
    // The capsule's centre is 1 m up and its height 2 m, so the object's position is at the feet
    // and its top is the jump height itself.
    EXPECT_NEAR(top, 1.2f, 0.1f);
    EXPECT_TRUE(lockedInAir) << "nothing else takes over mid-jump";
    EXPECT_TRUE(k.m->isGrounded());
    EXPECT_FALSE(k.walk->jumping());
    EXPECT_EQ(k.m->lockCode(), 0) << "landing frees the lock";

    // A press while another behaviour is current is not kept for later.
    k.m->makeCurrent(k.aim->behaviourCode);
    // The button is pressed and released while Aim is current, so only a remembered press could
    // make the walk jump afterwards.
    k.button("Jump", true);
    k.steps(1);
    k.button("Jump", false);
    k.m->MakeDefaultCurrent();
    k.steps(20);
    // Twenty steps would show the rise of a late jump well above 5 cm.
    EXPECT_LT(k.player->position().y, 0.05f);
}

} // namespace

// The player switched off (replaced by a ragdoll, say): the camera is let go where it
// is, so another mover can take it; back on, the camera follows again.
TEST(ThirdPersonKit, OrbitCameraLetsGoWhileItsTargetIsSwitchedOff) {
    Kit k;
    // Taken with the player at the origin, so moving the player by 10 along x must shift the
    // camera's place by the same amount.
    const Vec3 before = k.cam->object().position();
    k.player->setActive(false);
    // The player moves while off, so on return the camera has to find its new place and not the
    // one it last followed.
    k.player->setPosition(Vec3(10, 0, 0));
    k.cam->object().setPosition(Vec3(-5, 8, -5)); // another mover takes it
    k.steps(20);
    // Exact equality: not even a small correction may be written while the target is off.
    EXPECT_EQ(k.cam->object().position(), Vec3(-5, 8, -5));
    k.player->setActive(true);
    // One step brings the camera all the way back; it does not ease in from where the other mover
    // left it.
    k.steps(1);
    EXPECT_NEAR(glm::length(k.cam->object().position() - (before + Vec3(10, 0, 0))), 0, 1e-2f);
}
