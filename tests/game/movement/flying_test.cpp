// Flying and falling: taking off, flying where the camera looks and landing; the
// player getting its gravity back however a flight ends; the fall animations; the
// slide trap that loses the activity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/Register.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/GameManager.h"
#include "game/missions/DialogueManager.h"
#include "game/movement/AnimationCheck.h"
#include "game/movement/FallingDown.h"
#include "game/movement/FlyBehaviour.h"
#include "game/movement/FlyBehaviour1.h"
#include "support/Probe.h"

using namespace game;
using eng::Vec3;

namespace {

// Another way of moving the player (a ledge grab, a ride), to take over from a flight.
class Hold : public eng::ControllerBehaviour {
public:
    // Hold adds no fields and overrides nothing, so it can own the player without moving it. What
    // the tests then see comes from the manager and the flight.
    static void reflect(eng::Reflect<Hold>& r) { reflectBehaviour(r); }
};

// A player standing on a wide floor with the walk, one flight component and the
// orbit camera; the flight's hooks write into the "Log" probe.
std::string flightScene(const std::string& flight, float height = 0) {
    // `flight` is pasted in as the component's type, so one scene serves both flight classes. Here
    // the pivot is at the feet (capsule centre 1, height 2), so height 0 stands on the floor. The
    // drag of 0.5 and the camera limit of 30 are the values the tests expect back after a flight.
    // Hold sits on a child object, apart from the walk and the flight.
    return R"({"objects":[
      {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]},
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"Player","tag":"Player","position":[0,)" +
           std::to_string(height) + R"(,0],"components":[
         {"type":"RigidBody","constraints":["FreezeRotation"],"drag":0.5},
         {"type":"CapsuleCollider","center":[0,1,0],"radius":0.4,"height":2},
         {"type":"BehaviourManager","orbitCamera":"Cam"},
         {"type":"WalkBehaviour"},
         {"type":")" +
           flight + R"(",
          "BeforeFlyEvent":[{"target":"Log","component":"Probe","call":"SetText","arg":"took off"}],
          "AfterFlyEvent":[{"target":"Log","component":"Probe","call":"SetText","arg":"landed"}]}],
       "children":[{"name":"Ledge","components":[{"type":"Hold"}]}]},
      {"name":"Cam","tag":"MainCamera","components":[{"type":"Camera"},
         {"type":"OrbitCamera","target":"Player","maxVerticalAngle":30}]}]})";
}

// Loads the flight scene and keeps pointers to the parts the tests touch, along with the button
// that works the chosen flight.
struct Flight {
    eng::Runtime rt;
    // These pointers are looked up once after the load and belong to the scene in `rt`. They hold
    // good only as long as that scene and its components do.
    eng::SceneObject* player = nullptr;
    eng::RigidBody* rb = nullptr;
    eng::CapsuleCollider* capsule = nullptr;
    eng::BehaviourManager* m = nullptr;
    // Held through the base class, so the same tests can drive either flight. Members of
    // FlyBehaviour itself need a cast.
    FlyBehaviourBase* fly = nullptr;
    eng::OrbitCamera* cam = nullptr;
    Hold* hold = nullptr;
    std::string button;

    // The two flights listen to different buttons: "Fly" for FlyBehaviour, "Space" for the other.
    // Types and probes are registered before the scene that names them is loaded.
    explicit Flight(const std::string& type, float height = 0) : button(type == "FlyBehaviour" ? "Fly" : "Space") {
        eng::Prefs::use(nullptr);
        registerGame(eng::Registry::instance());
        testing_support::registerProbes();
        eng::Registry::instance().add<Hold>("Hold");
        rt.addSceneSource("S", flightScene(type, height));
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        player = rt.find("Player");
        rb = player->getComponent<eng::RigidBody>();
        capsule = player->getComponent<eng::CapsuleCollider>();
        m = player->getComponent<eng::BehaviourManager>();
        fly = player->getComponent<FlyBehaviourBase>();
        cam = rt.find("Cam")->getComponent<eng::OrbitCamera>();
        hold = rt.find("Player/Ledge")->getComponent<Hold>();
        // Lets the scene start and the ground check run before a test presses anything; the first
        // test expects the player to be grounded straight away.
        steps(2);
    }
    void steps(int n) {
        // Each frame is as long as a fixed step, so frames and physics steps keep pace and a count
        // of steps is a count of physics updates.
        for (int i = 0; i < n; ++i) rt.frame(eng::Time::fixedDeltaTime());
    }
    void stick(float h, float v) {
        eng::InputSystem::current()->setAxis("Horizontal", eng::InputSystem::kScript, h);
        eng::InputSystem::current()->setAxis("Vertical", eng::InputSystem::kScript, v);
    }
    // One press of the flight button, over one frame.
    void press() {
        // The button is down for one frame only. The same press takes off when the player is
        // grounded or falling and lands when it is flying, so two calls make a whole flight.
        eng::InputSystem::current()->pressButton(button, eng::InputSystem::kScript);
        steps(1);
        eng::InputSystem::current()->releaseButton(button, eng::InputSystem::kScript);
    }
    // The probe holds a single text, so this is the last event that wrote to it: "took off" stays
    // until a landing replaces it.
    std::string log() { return rt.find("Log")->getComponent<testing_support::Probe>()->text; }
    // Asks the manager who moves the player, which is separate from the flight's own `fly` flag; a
    // take-off has to change both.
    bool flightCurrent() const { return m->isCurrent(fly->behaviourCode); }
};

TEST(Flying, TakesOffFliesTwentyMetresWhereTheCameraLooksAndLands) {
    Flight f("FlyBehaviour1");
    ASSERT_NE(f.fly, nullptr);
    ASSERT_TRUE(f.m->isGrounded());
    // Custom offsets are set before take-off so that the check after the landing can show they
    // were cleared.
    f.cam->setTargetOffsets(Vec3(0, 2, 0), Vec3(0, 0, -5)); // as a cutscene might leave it

    f.press();
    EXPECT_TRUE(f.fly->fly);
    EXPECT_TRUE(f.flightCurrent());
    EXPECT_FALSE(f.rb->useGravity());
    EXPECT_EQ(f.log(), "took off");

    f.stick(0, 1);
    int frames = 0;
    // The limit of 600 only stops a flight that never arrives; the tighter bound of 300 below is
    // the real expectation.
    while (f.player->position().z < 20 && frames < 600) {
        f.steps(1);
        ++frames;
    }
    EXPECT_GE(f.player->position().z, 20);
    EXPECT_LT(frames, 300) << "a few seconds at cruising speed";
    EXPECT_NEAR(f.player->position().x, 0, 0.05f);
    EXPECT_NEAR(f.player->position().y, 0, 0.05f) << "a level camera flies level, no gravity";
    EXPECT_EQ(f.capsule->direction(), eng::CapsuleCollider::Axis::Z) << "lying along the flight";
    EXPECT_FLOAT_EQ(f.cam->maxVerticalAngle, 60);
    // 4 * 100 / 40 is 10 units a second, so the 20 units take about two seconds once the player is
    // up to speed. The check allows half a unit either way.
    const float cruise = glm::length(f.rb->velocity());
    EXPECT_NEAR(cruise, 4 * 100 / 40.0f, 0.5f) << "the flight drag caps the speed";

    f.stick(0, 0);
    // This second press is the landing. It has to undo each change of the take-off in one go:
    // gravity on, drag back to the scene's 0.5, capsule upright, camera offsets cleared and the
    // walk current again.
    f.press();
    EXPECT_FALSE(f.fly->fly);
    EXPECT_TRUE(f.rb->useGravity());
    EXPECT_FLOAT_EQ(f.rb->drag(), 0.5f);
    EXPECT_EQ(f.capsule->direction(), eng::CapsuleCollider::Axis::Y);
    EXPECT_FALSE(f.cam->customOffsets());
    EXPECT_EQ(f.m->currentBehaviour(), f.m->defaultBehaviour());
    EXPECT_EQ(f.log(), "landed");
    // The camera limit is checked only after these steps, because it is the walk, once current
    // again, that restores it to 30.
    f.steps(100);
    EXPECT_TRUE(f.m->isGrounded());
    EXPECT_FLOAT_EQ(f.cam->maxVerticalAngle, 30) << "walking brings back the camera's own limit";
}

TEST(Flying, FollowsTheCameraPitchDownward) {
    Flight f("FlyBehaviour1", 30);
    f.rb->setUseGravity(false); // hang in the air until the flight begins
    f.press();
    ASSERT_TRUE(f.fly->fly);
    // A negative vertical angle looks down. At 30 degrees the flight direction should be y = -0.5
    // and z = 0.87.
    f.cam->setAngles(0, -30);
    f.stick(0, 1);
    f.steps(10);
    // Normalised, because only the direction matters here; after ten steps the player may still be
    // gaining speed.
    const Vec3 v = glm::normalize(f.rb->velocity());
    EXPECT_NEAR(v.y, -std::sin(glm::radians(30.0f)), 0.02f);
    EXPECT_NEAR(v.z, std::cos(glm::radians(30.0f)), 0.02f);
    // A dot product above 0.9 keeps the player's forward within about 26 degrees of the flight
    // direction.
    EXPECT_GT(glm::dot(f.player->forward(), v), 0.9f) << "the player leans into the dive";
}

// A stick position and the way the capsule should lie for it: Z stretched out in flight, Y
// upright.
struct StickCase {
    const char* name;
    float h, v;
    eng::CapsuleCollider::Axis axis;
};

class FlyingStick : public ::testing::TestWithParam<StickCase> {};

TEST_P(FlyingStick, SmallDeflectionsKeepThePlayerUpright) {
    const StickCase& c = GetParam();
    Flight f("FlyBehaviour1", 10);
    f.press();
    ASSERT_TRUE(f.fly->fly);
    // The camera looks down by 20 degrees so that levelling can be told from following it: a body
    // pitched by 20 would have up().y of 0.94, below the 0.97 asked for, which allows about 14
    // degrees.
    f.cam->setAngles(0, -20);
    f.stick(c.h, c.v);
    f.steps(60);
    EXPECT_EQ(f.capsule->direction(), c.axis);
    if (c.axis == eng::CapsuleCollider::Axis::Y) {
        EXPECT_GT(f.player->up().y, 0.97f) << "levelled";
    }
}

// "Gentle" deflects both axes but by no more than 0.15, and stays upright; "Sideways" has no
// forward part at all and still lies down at 0.3. The rows bracket the switch between the two
// poses without fixing the exact value.
const StickCase kSticks[] = {
    {"Gentle", 0.1f, 0.15f, eng::CapsuleCollider::Axis::Y},
    {"Sideways", 0.3f, 0, eng::CapsuleCollider::Axis::Z},
    {"Released", 0, 0, eng::CapsuleCollider::Axis::Y},
};
INSTANTIATE_TEST_SUITE_P(Flying, FlyingStick, ::testing::ValuesIn(kSticks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flying, SpaceDoesNothingWhileOverriddenOrLockedByAnother) {
    Flight f("FlyBehaviour1");
    // Each block is lifted before the next is set, so a refused press can be blamed on one cause
    // alone. Hold never becomes the current behaviour here.
    f.m->overrideWith(*f.hold);
    f.press();
    EXPECT_FALSE(f.fly->fly);
    f.m->revokeOverride(*f.hold);

    // The lock is asserted because a refused lock would leave the press below testing nothing.
    ASSERT_TRUE(f.m->lockTemporarily(f.hold->behaviourCode));
    f.press();
    EXPECT_FALSE(f.fly->fly);
    f.m->unlockTemporarily(f.hold->behaviourCode);

    // The walk's own lock (a jump) does not stop a take-off; the flight clears it.
    ASSERT_TRUE(f.m->lockTemporarily(f.m->defaultBehaviour()));
    f.press();
    EXPECT_TRUE(f.fly->fly);
    // A lock code of 0 shows that the walk's lock is gone. Left in place, it would have gone on
    // holding after the take-off.
    EXPECT_EQ(f.m->lockCode(), 0);
    EXPECT_FALSE(f.rb->useGravity());
}

// However a flight ends, the player falls again.
struct EndCase {
    const char* name;
    const char* flight;
    // Ends the flight in the row's own way. It gets the fixture by reference and runs between a
    // steady flight and the shared checks.
    std::function<void(Flight&)> end;
    // Tells a landing from an interruption. An interrupted flight still restores the body but does
    // not fire the event, so the log stays at "took off".
    bool landed; // the landing's AfterFlyEvent ran
};

class FlightEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(FlightEnd, GivesThePlayerItsGravityBack) {
    const EndCase& c = GetParam();
    Flight f(c.flight, 5);
    // Turned off by the test so that the player hangs at its height until the press. Gravity is
    // expected on afterwards, so the end of a flight switches it on and does not merely put back
    // what it found.
    f.rb->setUseGravity(false);
    f.press();
    ASSERT_TRUE(f.fly->fly);
    f.stick(0, 1);
    f.steps(10);
    // Makes sure the capsule is lying down first; otherwise the upright check after the end would
    // pass without anything having been restored.
    ASSERT_EQ(f.capsule->direction(), eng::CapsuleCollider::Axis::Z);
    f.stick(0, 0);

    c.end(f);
    // One step gives the flight a chance to notice endings that are merely signalled, such as the
    // cancel flag.
    f.steps(1);
    EXPECT_FALSE(f.fly->fly);
    EXPECT_TRUE(f.rb->useGravity());
    EXPECT_FLOAT_EQ(f.rb->drag(), 0.5f);
    EXPECT_EQ(f.capsule->direction(), eng::CapsuleCollider::Axis::Y);
    EXPECT_EQ(f.log(), c.landed ? "landed" : "took off");
    const float y = f.player->position().y;
    f.steps(20);
    EXPECT_LT(f.player->position().y, y - 0.5f) << "falling";
}

// The casts to FlyBehaviour rely on the row naming that flight. An ASSERT inside one of these
// functions returns from that function alone, so the shared checks still run after it fails.
const EndCase kEnds[] = {
    {"Landing", "FlyBehaviour1", [](Flight& f) { f.press(); }, true},
    {"LandingOnTheFlyButton", "FlyBehaviour", [](Flight& f) { f.press(); }, true},
    {"CancelFlag", "FlyBehaviour", [](Flight& f) { static_cast<FlyBehaviour*>(f.fly)->CancelFly = true; }, true},
    {"CancelFlying", "FlyBehaviour", [](Flight& f) { static_cast<FlyBehaviour*>(f.fly)->CancelFlying(); }, true},
    {"AnotherBehaviourCurrent", "FlyBehaviour1",
     [](Flight& f) { ASSERT_TRUE(f.m->makeCurrent(f.hold->behaviourCode)); }, false},
    {"FlightSwitchedOff", "FlyBehaviour1", [](Flight& f) { f.fly->setEnabled(false); }, false},
    {"PlayerSwitchedOffAndOn", "FlyBehaviour",
     [](Flight& f) {
         // Both calls come between two frames, so no frame ever runs with the player inactive. The
         // flight must end all the same and not carry on when the player returns.
         f.player->setActive(false);
         f.player->setActive(true);
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Flying, FlightEnd, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flying, TakingOffWhileAnotherBehaviourMovesThePlayerDoesNotFloatIt) {
    Flight f("FlyBehaviour1", 5);
    // Hold is the current behaviour here, with no override and no lock. The press must then leave
    // the body alone: if gravity went off without the flight becoming current, nothing would bring
    // the player down.
    ASSERT_TRUE(f.m->makeCurrent(f.hold->behaviourCode));
    f.press();
    EXPECT_FALSE(f.fly->fly);
    EXPECT_TRUE(f.rb->useGravity());
    EXPECT_FLOAT_EQ(f.rb->drag(), 0.5f);
    EXPECT_TRUE(f.m->isCurrent(f.hold->behaviourCode));
}

TEST(Flying, TheCancelFlagKeepsThePlayerOnTheGround) {
    Flight f("FlyBehaviour");
    auto* flight = static_cast<FlyBehaviour*>(f.fly);
    // The flag works in both directions: it ends a running flight, as the table above shows, and
    // refuses a take-off for as long as it is set. Once it is cleared, the next press works
    // without further preparation.
    flight->CancelFly = true;
    f.press();
    EXPECT_FALSE(flight->fly);
    EXPECT_TRUE(f.rb->useGravity());
    flight->CancelFly = false;
    f.press();
    EXPECT_TRUE(flight->fly);
}

// ---- fall animations -----------------------------------------------------------------

const char* kFallController = R"({"parameters":[],
  "clips":{"Stand":{"loop":true,"length":1,"curves":[]},"Fall":{"loop":true,"length":1,"curves":[]},
           "Free":{"loop":true,"length":1,"curves":[]},"Land":{"loop":true,"length":1,"curves":[]}},
  "layers":[{"name":"Base","default":"Stand","states":[
    {"name":"Stand","clip":"Stand"},{"name":"Fall","clip":"Fall"},{"name":"Free","clip":"Free"},
    {"name":"Land","clip":"Land"}]}]})";

TEST(FallAnimations, LeavingAndTouchingTheGroundSwitchTheState) {
    eng::Prefs::use(nullptr);
    registerGame(eng::Registry::instance());
    eng::Runtime rt;
    eng::AnimAssets::get()->addControllerSource("Faller", kFallController);
    // The first floor's top is at 10 and the low one's at 0, and they do not overlap in x. "Kid"
    // has no body, so it stays where the test puts it, and 0.1 above a floor counts as grounded.
    rt.addSceneSource("S", R"({"objects":[
      {"name":"Floor","position":[0,9.5,0],"components":[{"type":"BoxCollider","size":[10,1,10]}]},
      {"name":"Low","position":[20,-0.5,0],"components":[{"type":"BoxCollider","size":[10,1,10]}]},
      {"name":"Kid","position":[0,10.1,0],"components":[{"type":"Animator","controller":"Faller"},
         {"type":"AnimationCheck","fallAnimation":"Fall","fallFreeAnimation":"Free","groundedAnimation":"Land"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    eng::SceneObject* kid = rt.find("Kid");
    auto* check = kid->getComponent<AnimationCheck>();
    auto* anim = kid->getComponent<eng::Animator>();
    auto frame = [&] { rt.frame(1.0f / 60); };
    frame();
    EXPECT_TRUE(check->isGrounded);
    EXPECT_EQ(anim->currentState(), "Stand") << "high ground: no free-fall pose";

    // Two units above the floor's top at 10. Coming back to 10.1 has to give the landing state,
    // not the state it started in.
    kid->setPosition(Vec3(0, 12, 0)); // off the ground
    frame();
    EXPECT_FALSE(check->isGrounded);
    EXPECT_EQ(anim->currentState(), "Fall");
    kid->setPosition(Vec3(0, 10.1f, 0));
    frame();
    EXPECT_EQ(anim->currentState(), "Land");

    // Standing below the height threshold keeps the free-fall state going.
    kid->setPosition(Vec3(20, 0.1f, 0));
    frame();
    frame();
    EXPECT_EQ(anim->currentState(), "Free");
    // Thirty frames are half a second of a one-second clip, so the time should be near 0.5. A
    // state played afresh in each frame would stay close to 0.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(anim->currentState(), "Free");
    EXPECT_GT(anim->normalizedTime(), 0.4f) << "kept running, not started over every frame";
}

// ---- the slide trap ------------------------------------------------------------------

struct TrapCase {
    // The stored character number and which of the two figures should appear for it. 5 matches
    // neither, so the trap must still work with both hidden.
    int character;
    bool boy, girl;
};

class SlideTrap : public ::testing::TestWithParam<TrapCase> {};

TEST_P(SlideTrap, FallingInShowsTheLineAtOnceAndLosesThreeSecondsLater) {
    const TrapCase& c = GetParam();
    eng::Prefs::use(nullptr);
    registerGame(eng::Registry::instance());
    // Written after the preferences are set up and before the scene loads, so the choice is in
    // place whenever the falling figure reads it.
    PlayerPrefsManager::CharacterPref(c.character);
    eng::Runtime rt;
    // The rider's sphere starts with its lowest point at 0.9 and the trap's top is at 0.5, so it
    // enters the trigger by falling and not by overlapping at the start. The panels and figures
    // that should appear begin inactive, which gives the later checks a change to see.
    rt.addSceneSource("S", R"({"objects":[
      {"name":"Game","components":[{"type":"GameManager","LevelFailPanel":"Canvas/Fail"}]},
      {"name":"Box","components":[{"type":"DialogueManager","Dialogue":"Canvas/Label","DialoguePanel":"Canvas/Panel"}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Label","components":[{"type":"Text"}]},
        {"name":"Panel","active":false},{"name":"Fail","active":false},{"name":"SlideControls"}]},
      {"name":"Tube"},
      {"name":"Faller","active":false,"components":[{"type":"FallingGirlBoy","Boy":"Faller/Boy","Girl":"Faller/Girl"}],
       "children":[{"name":"Boy","active":false},{"name":"Girl","active":false}]},
      {"name":"Trap","position":[0,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[4,1,4]},
         {"type":"FallingDown","TubeWithBoy":"Tube","FallingBoy":"Faller","SlidePanel":"Canvas/SlideControls"}]},
      {"name":"Rider","tag":"Player","position":[0,1.2,0],"components":[{"type":"RigidBody"},
         {"type":"SphereCollider","radius":0.3}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    auto frame = [&] { rt.frame(0.02f); };
    // The tube being hidden marks the frame in which the trap went off, so the delay is counted
    // from there and not from the load. The wait gives up after 100 frames, two seconds.
    int n = 0;
    while (rt.find("Tube")->activeSelf() && n++ < 100) frame();
    ASSERT_FALSE(rt.find("Tube")->activeSelf()) << "the rider fell into the trap";
    EXPECT_TRUE(rt.find("Faller")->activeSelf());
    EXPECT_EQ(rt.find("Faller/Boy")->activeSelf(), c.boy);
    EXPECT_EQ(rt.find("Faller/Girl")->activeSelf(), c.girl);
    EXPECT_FALSE(rt.find("Canvas/SlideControls")->activeSelf());
    EXPECT_TRUE(rt.find("Canvas/Panel")->activeSelf()) << "the line shows at once";
    EXPECT_EQ(DialogueManager::Instance->Dialogue->text, "Y");

    // The two loops bracket the delay: 145 frames of 0.02 s are 2.9 s, and six more make 3.02 s.
    // The panel must be hidden at the first mark and shown at the second.
    for (int i = 0; i < 145; ++i) frame(); // 2.9 s
    EXPECT_FALSE(rt.find("Canvas/Fail")->activeSelf());
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(rt.find("Canvas/Fail")->activeSelf());
    EXPECT_EQ(DialogueManager::Instance->Dialogue->text, "You Fall From Slide");
    // The volume is set through a static call and not through `rt`, so it is put to 1 for
    // whichever test runs next.
    eng::Time::setVolume(1);
}

INSTANTIATE_TEST_SUITE_P(FallingDown, SlideTrap,
                         ::testing::Values(TrapCase{0, true, false}, TrapCase{1, false, true},
                                           TrapCase{5, false, false}));

} // namespace
