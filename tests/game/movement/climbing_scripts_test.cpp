// The smaller climbs: a building climbed with the whole world weightless and given its
// gravity back however the climb ends, the lift up a marked wall while W is held, the
// scripted rope climb, and the baby's crawl button.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/kits/BehaviourManager.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "game/Register.h"
#include "game/movement/ClimbingScript.h"
#include "game/movement/RopeClimbing.h"
#include "game/movement/Target.h"
#include "game/movement/WallClimbScript.h"
#include "game/movement/crawlUpandDown.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {

using eng::Vec3;
using game::ClimbingScript;
using testing_support::journal;
using testing_support::SceneFixture;

// The gravity the climbs start from and must hand back. It belongs to the whole physics world and
// not to the player, so a climb that kept it would leave everything else floating too.
const Vec3 kEarth(0, -9.81f, 0);

// Handed to the fixture as its registerTypes, so the game's components and the recording Probe are
// known by name to the scenes used here.
void registerAll(eng::Registry& r) {
    game::registerGame(r);
    testing_support::registerProbes();
}

// A tolerance of 0 is allowed and demands equal values.
void expectNear(const Vec3& got, const Vec3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol) << "x";
    EXPECT_NEAR(got.y, want.y, tol) << "y";
    EXPECT_NEAR(got.z, want.z, tol) << "z";
}

// ---- the building climb ---------------------------------------------------------------

// A kid walking north into a wide building whose south face is at z = 4, and a small
// second building off to the west.
const char* kStreet = R"({"objects":[
  {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[200,1,200]}]},
  {"name":"Tower","tag":"Climbable","position":[0,10,5],"components":[{"type":"BoxCollider","size":[40,20,2]}]},
  {"name":"Shed","tag":"Climbable","position":[-20,1,0],"components":[{"type":"BoxCollider","size":[1,2,1]}]},
  {"name":"Kid","tag":"Player","position":[0,1,2.5],"components":[
    {"type":"RigidBody","mass":40,"constraints":["FreezeRotation"]},
    {"type":"CapsuleCollider","radius":0.3,"height":1.8},
    {"type":"BehaviourManager"},{"type":"WalkBehaviour","moveSpeed":3},{"type":"ClimbingScript"}]}]})";

// The Kid starts 1.2 m short of contact: the tower's face is at z 4, the Kid at 2.5 and the
// capsule's radius is 0.3. The pointers belong to the scene and must not be read once the Kid is
// destroyed or the scene has been left.
struct Street : SceneFixture {
    Street() : SceneFixture(kStreet, {.registerTypes = registerAll}) {
        climb = get<ClimbingScript>("Kid");
        body = get<eng::RigidBody>("Kid");
        manager = get<eng::BehaviourManager>("Kid");
    }
    // Walks into the tower until it holds on, then lets go of the stick.
    bool walkIntoTheTower() {
        act("axis Vertical 1");
        for (int i = 0; i < 128 && !climb->isClimbing; ++i) frames(1);
        act("axis Vertical 0");
        // One more frame with the stick centred, so a climb that drops off as soon as the input
        // stops is reported as a failure.
        frames(1);
        return climb->isClimbing;
    }
    ClimbingScript* climb = nullptr;
    eng::RigidBody* body = nullptr;
    eng::BehaviourManager* manager = nullptr;
};

TEST(ClimbingScript, WalkingIntoABuildingHoldsOnWithTheWorldWeightless) {
    Street s;
    ASSERT_TRUE(s.walkIntoTheTower());
    EXPECT_EQ(s.climb->attachedBuilding.get(), s.find("Tower"));
    EXPECT_FALSE(s.body->useGravity());
    expectNear(eng::Physics::gravity(), Vec3(0), 1e-6f);
    // The old gravity has to be stored before the world's is set to zero, or there would be
    // nothing to give back at the end.
    expectNear(s.climb->originalGravity, kEarth, 1e-4f);
    EXPECT_TRUE(s.climb->isCurrent()) << "the climb moves the player now";
    EXPECT_EQ(s.manager->lockCode(), s.climb->behaviourCode) << "and nothing else may take over";
}

TEST(ClimbingScript, AnyStickDeflectionClimbsAtFullSpeedAndNoneHoldsStill) {
    Street s;
    ASSERT_TRUE(s.walkIntoTheTower());
    const Vec3 start = s.find("Kid")->position();
    s.seconds(1);
    const Vec3 held = s.find("Kid")->position();
    EXPECT_NEAR(held.x, start.x, 0.005f);
    EXPECT_NEAR(held.y, start.y, 0.005f);
    EXPECT_NEAR(held.z, start.z, 0.03f) << "only what the walk pressed into the wall is pushed back";
    EXPECT_TRUE(s.climb->isClimbing) << "no stick holds the player still on the wall";

    s.act("axis Horizontal 0.3");
    // One frame for the stick to take effect before the start is sampled, so the 0.5 s measured
    // afterwards is climbing at full speed.
    s.frames(1);
    const Vec3 from = s.find("Kid")->position();
    s.seconds(0.5);
    const Vec3 moved = s.find("Kid")->position() - from;
    // 5 m/s for 0.5 s is 2.5 m. Were the speed scaled by the stick, 0.3 would give only 0.75 m.
    EXPECT_NEAR(moved.x, 2.5f, 0.12f) << "5 m/s along the building's right at a third of the stick";
    EXPECT_NEAR(moved.y, 0, 0.02f);
    EXPECT_TRUE(s.climb->isClimbing);
    EXPECT_EQ(s.climb->attachedBuilding.get(), s.find("Tower"));
}

// Sets the building and the input by hand and asks for the direction without running a frame, so
// nothing overwrites them. Turned by 90 degrees, the building's right points to -Z, and a full
// diagonal stick is brought back to length 1.
TEST(ClimbingScript, TheDirectionFollowsTheBuildingsOwnAxes) {
    Street s;
    struct Case {
        float yaw;
        eng::Vec2 stick;
        Vec3 want;
    };
    const Case cases[] = {
        {0, {0.3f, 0}, {1, 0, 0}}, {0, {0, -1}, {0, -1, 0}},
        {90, {1, 0}, {0, 0, -1}},  {0, {1, 1}, {0.70710678f, 0.70710678f, 0}},
        {0, {0, 0}, {0, 0, 0}},
    };
    eng::SceneObject* shed = s.find("Shed");
    for (const Case& c : cases) {
        shed->setEulerAngles(Vec3(0, c.yaw, 0));
        s.climb->attachedBuilding = shed;
        s.climb->movementInput = c.stick;
        expectNear(s.climb->CalculateClimbDirection(), c.want, 1e-4f);
    }
    s.climb->attachedBuilding = nullptr;
    s.climb->movementInput = eng::Vec2(1, 0);
    expectNear(s.climb->CalculateClimbDirection(), Vec3(0), 0); // no building, no direction
}

TEST(ClimbingScript, ASecondBuildingIsIgnoredAndLeavingTheFirstLetsGo) {
    Street s;
    ASSERT_TRUE(s.walkIntoTheTower());
    eng::SceneObject* kid = s.find("Kid");
    eng::SceneObject* shed = s.find("Shed");
    // The shed pressed against the climber's side, then taken away again.
    shed->setPosition(kid->position() + Vec3(-0.75f, 0, 0));
    // The capsule's radius of 0.3 and half the shed's width make 0.8, so at 0.75 the two overlap
    // by 0.05. A contact therefore begins here and ends when the shed goes back, and neither may
    // change the attached building.
    s.frames(4);
    EXPECT_EQ(s.climb->attachedBuilding.get(), s.find("Tower"));
    shed->setPosition(Vec3(-20, 1, 0));
    s.frames(4);
    EXPECT_TRUE(s.climb->isClimbing) << "leaving the second building is not leaving the first";

    // The wall is moved instead of the Kid, so the contact ends without any input from the player.
    s.find("Tower")->setPosition(Vec3(0, 10, 30));
    s.frames(4);
    EXPECT_FALSE(s.climb->isClimbing);
    EXPECT_TRUE(s.body->useGravity());
    expectNear(eng::Physics::gravity(), kEarth, 1e-4f);
}

struct Ending {
    const char* name;
    // A plain function pointer, so the entries in the table must be lambdas that capture nothing.
    void (*end)(Street&);
    // False where the Kid no longer exists afterwards. The test then stops after the gravity check
    // and does not touch the Street's pointers.
    bool kidRemains;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class ClimbEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(ClimbEndings, TheWorldGetsItsGravityBack) {
    const Ending& e = GetParam();
    Street s;
    ASSERT_TRUE(s.walkIntoTheTower());
    // Makes sure that gravity is really gone before the ending runs. Otherwise finding it intact
    // at the end would prove nothing.
    ASSERT_EQ(eng::Physics::gravity(), Vec3(0));
    e.end(s);
    s.frames(3);
    expectNear(eng::Physics::gravity(), kEarth, 1e-4f);
    // Gravity is read from the physics world and can be checked even without a Kid. What follows
    // reads the Kid's components.
    if (!e.kidRemains) return;
    EXPECT_FALSE(s.climb->isClimbing);
    EXPECT_TRUE(s.body->useGravity());
    EXPECT_EQ(s.manager->lockCode(), 0) << "the player is free to walk again";
}

// The endings reach the climb by different routes: a key, the contact, the building, the
// component, the player or the whole scene. Several of them take away an object the climb refers
// to, and gravity must return all the same.
const Ending kEndings[] = {
    {"DetachKey", [](Street& s) { s.act("key 32 down"); }, true},
    {"ContactLost", [](Street& s) { s.find("Tower")->setPosition(Vec3(0, 10, 30)); }, true},
    {"BuildingDestroyed", [](Street& s) { s.find("Tower")->destroy(); }, true},
    {"BuildingSwitchedOff", [](Street& s) { s.find("Tower")->setActive(false); }, true},
    {"ComponentSwitchedOff", [](Street& s) { s.climb->setEnabled(false); }, true},
    {"PlayerDeactivated", [](Street& s) { s.find("Kid")->setActive(false); }, true},
    {"PlayerDestroyed", [](Street& s) { s.find("Kid")->destroy(); }, false},
    {"SceneLeft",
     [](Street& s) {
         s.addScene("Next", R"({"objects":[]})");
         ASSERT_TRUE(s.rt.loadSceneNow("Next"));
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, ClimbEndings, ::testing::ValuesIn(kEndings),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- the wall lift --------------------------------------------------------------------

struct LiftCase {
    const char* name;
    bool marked;  // the wall carries a Target
    bool onLayer; // the wall is on the layer the aim looks at
    bool holdW;
    // True only when the mark, the layer and the key come together. Each of the other cases takes
    // away exactly one of them.
    bool rises;
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

// targetLayer 2048 is 1 << 11, so it matches the wall only on layer 11. There is no floor, so the
// Kid falls from y 20 unless something lifts it, while the camera and the wall stay where they
// are.
std::string liftScene(const LiftCase& c) {
    return std::string(R"({"objects":[
      {"name":"Cam","tag":"MainCamera","position":[0,1,0],"components":[{"type":"Camera"}]},
      {"name":"Wall","layer":)") +
           (c.onLayer ? "11" : "0") + R"(,"position":[0,1,10],"components":[{"type":"BoxCollider","size":[20,40,1]})" +
           (c.marked ? R"(,{"type":"Target"})" : "") + R"(]},
      {"name":"Kid","position":[4,20,0],"components":[{"type":"RigidBody","mass":40},
        {"type":"CapsuleCollider","radius":0.3,"height":1.8},{"type":"WallClimbScript","targetLayer":2048}]}]})";
}

class WallLift : public ::testing::TestWithParam<LiftCase> {};

TEST_P(WallLift, RisesOnlyWhileTheAimRestsOnAMarkedWallAndWIsHeld) {
    const LiftCase& c = GetParam();
    SceneFixture s(liftScene(c), {.registerTypes = registerAll});
    // Cleared after the scene has loaded, so a "Wall" found in the history was logged by the
    // frames below.
    eng::Log::clearHistory();
    if (c.holdW) s.act("key 119 down");
    s.frames(1);
    const float y0 = s.find("Kid")->position().y;
    s.seconds(1);
    const float rise = s.find("Kid")->position().y - y0;
    if (c.rises) {
        // 3.3 m/s, less the one fixed step of gravity between two lifts.
        EXPECT_GT(rise, 3.05f);
        // The upper limit is 3.3 m for the second plus rounding. One 0.02 s step of gravity takes
        // off 9.81 * 0.02 = 0.196 m/s, which leaves about 3.10 m and explains the lower limit of
        // 3.05.
        EXPECT_LE(rise, 3.31f);
        EXPECT_FALSE(s.get<game::WallClimbScript>("Kid")->TouchingWall) << "cleared after every lift";
    } else {
        // A free fall of one second is about 4.9 m, so this is a wide margin.
        EXPECT_LT(rise, -1) << "nothing holds the player up";
    }
    bool named = false;
    for (const auto& l : eng::Log::history()) named |= l.text == "Wall";
    // The name depends on the layer alone: it is logged for an unmarked wall and without the key
    // as well.
    EXPECT_EQ(named, c.onLayer) << "the struck wall's name is logged";
}

INSTANTIATE_TEST_SUITE_P(Table, WallLift,
                         ::testing::Values(LiftCase{"MarkedWallAndW", true, true, true, true},
                                           LiftCase{"UnmarkedWall", false, true, true, false},
                                           LiftCase{"WallOffTheAimsLayer", true, false, true, false},
                                           LiftCase{"MarkedWallNoKey", true, true, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WallLift, StopsOnTheFrameTheMarkGoesAndLettingGoLeavesTheBodyDynamic) {
    const LiftCase marked{"", true, true, true, true};
    SceneFixture s(liftScene(marked), {.registerTypes = registerAll});
    s.act("key 119 down");
    s.seconds(0.5);
    // From 20, half a second at 3.1 to 3.3 m/s ends between about 21.55 and 21.65.
    EXPECT_GT(s.find("Kid")->position().y, 21.4f);
    // Only the Target component goes. The wall keeps its collider and layer, so the aim still
    // strikes it and the missing mark alone must end the lift.
    s.find("Wall")->getComponent<game::Target>()->destroy();
    s.frames(2);
    const float top = s.find("Kid")->position().y;
    s.seconds(0.25);
    // Falling from rest for 0.25 s covers about 0.31 m. A drop of 0.2 therefore also shows that
    // the lift's upward speed was not carried on.
    EXPECT_LT(s.find("Kid")->position().y, top - 0.2f) << "no mark, no lift: the player falls";

    auto* body = s.get<eng::RigidBody>("Kid");
    // Made kinematic by hand while the key is still down, so that only the release can be what
    // turns it dynamic again.
    body->setKinematic(true);
    s.act("key 119 up");
    s.frames(1);
    EXPECT_FALSE(body->isKinematic());
}

// ---- the rope climb -------------------------------------------------------------------

TEST(RopeClimbing, ThreeHooksOnTheirWaitsAndOneStepOfLift) {
    // Each hook passes its own number to the Probe, so the journal shows which ones ran and in
    // what order. The Kid has no gravity, which leaves the rope's push as the only source of its
    // vertical speed. The key palyer is spelled as the component expects it.
    SceneFixture s(R"({"objects":[
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"Kid","components":[{"type":"RigidBody","mass":2,"useGravity":false},{"type":"SphereCollider"}]},
      {"name":"Rope","components":[{"type":"RopeClimbing","palyer":"Kid","eventmidwait":1,"eventwait":2,
        "TriggerEvents":[{"target":"Log","component":"Probe","call":"SetValue","arg":1}],
        "MidEvent":[{"target":"Log","component":"Probe","call":"SetValue","arg":2}],
        "WaitEvent":[{"target":"Log","component":"Probe","call":"SetValue","arg":3}]}]}]})",
                   {.registerTypes = registerAll});
    // The journal is shared between tests, so entries left by an earlier one have to go before
    // anything is counted.
    journal().clear();
    eng::Log::clearHistory();
    s.get<game::RopeClimbing>("Rope")->InvokeFunction();
    // Checked before any frame has run, so the first hook must fire inside the call itself.
    EXPECT_EQ(journal(), std::vector<std::string>{"Log.SetValue 1"}) << "the first hook at once";
    bool logged = false;
    for (const auto& l : eng::Log::history()) logged |= l.text == "force is added15";
    EXPECT_TRUE(logged);

    auto* body = s.get<eng::RigidBody>("Kid");
    s.seconds(0.5);
    // 15 * 0.02 / 2 is 0.15 m/s. Half a second has passed by now, so a force applied on each of
    // its 25 steps would have reached 3.75.
    EXPECT_NEAR(body->velocity().y, 15.0f * 0.02f / 2, 1e-4f) << "15 N on 2 kg for one 0.02 s step";
    s.seconds(0.45);
    // 0.95 s in, just short of the 1 s wait. The next 0.1 s crosses it.
    EXPECT_EQ(journal().size(), 1u);
    s.seconds(0.1);
    EXPECT_EQ(journal().back(), "Log.SetValue 2") << "the middle hook after eventmidwait";
    s.seconds(1.9);
    // 2.95 s in. The second wait starts when the first ends, so the last hook is due at 1 + 2 = 3
    // s; counted from the call it would have fired at 2 s and be here already.
    EXPECT_EQ(journal().size(), 2u);
    s.seconds(0.1);
    EXPECT_EQ(journal().back(), "Log.SetValue 3") << "the last eventwait later";
}

// ---- the crawl button -----------------------------------------------------------------

TEST(CrawlUpandDown, EachTouchFlipsTheBabyAndTheButtonRestsTwoSeconds) {
    // The scene is not loaded at once, because its Animator names the controller "Baby", which has
    // to be registered first.
    SceneFixture s(R"({"objects":[
      {"name":"Baby","components":[{"type":"Animator","controller":"Baby"}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Crawl","components":[
          {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[200,200]},
          {"type":"Image"},{"type":"crawlUpandDown","babyAnim":"Baby"}]}]}]})",
                   {.registerTypes = registerAll, .loadNow = false});
    eng::AnimAssets::get()->addControllerSource(
        "Baby", R"({"parameters":[{"name":"Crawl","type":"bool"},{"name":"Stand","type":"bool","default":true}],
          "layers":[{"name":"Base","default":"Stand","states":[{"name":"Stand"},{"name":"Crawl"}]}]})");
    ASSERT_TRUE(s.load());
    auto* baby = s.get<eng::Animator>("Baby");
    auto* image = s.get<eng::Image>("Canvas/Crawl");

    s.act("tap Canvas/Crawl");
    s.frames(2);
    EXPECT_TRUE(baby->getBool("Crawl"));
    // Crawl and Stand are two separate flags that must change together. Stand starts out true, so
    // the first touch has to clear it as well as set the other.
    EXPECT_FALSE(baby->getBool("Stand"));
    EXPECT_FALSE(image->enabled()) << "the button rests";

    s.seconds(1);
    s.act("tap Canvas/Crawl");
    s.frames(2);
    EXPECT_TRUE(baby->getBool("Crawl")) << "a touch on the resting button does nothing";

    // This brings the time to 2 s and a few frames after the first touch, but only about 1 s after
    // the ignored one. The image being back therefore also shows that the ignored touch did not
    // start the rest again.
    s.seconds(1);
    EXPECT_TRUE(image->enabled()) << "back 2 s after the touch";
    s.act("tap Canvas/Crawl");
    s.frames(2);
    EXPECT_TRUE(baby->getBool("Stand"));
    EXPECT_FALSE(baby->getBool("Crawl"));
}

} // namespace

namespace {

// ---- controls shown by what they are for ----------------------------------------------

TEST(NearbyControls, ShowWhileThePlayerStandsInTheVolume) {
    // The volume is a 4 m cube around the origin, reaching 2 m each way, so the Kid and the Ball
    // both start well outside it. The Button starts inactive, as it should be while nobody stands
    // there.
    SceneFixture s(R"({"objects":[
      {"name":"Button","active":false},
      {"name":"Spot","components":[{"type":"BoxCollider","isTrigger":true,"size":[4,4,4]},
        {"type":"NearbyControls","Controls":["Button"]}]},
      {"name":"Kid","tag":"Player","position":[10,0,0],"components":[{"type":"RigidBody","isKinematic":true},
        {"type":"SphereCollider","radius":0.3}]},
      {"name":"Ball","position":[-10,0,0],"components":[{"type":"RigidBody","isKinematic":true},
        {"type":"SphereCollider","radius":0.3}]}]})",
                   {.registerTypes = registerAll});
    s.find("Ball")->setPosition(Vec3(0));
    s.frames(3);
    EXPECT_FALSE(s.active("Button")) << "only the player counts";
    // Half a metre off the centre, where the Ball still lies. The Ball stays inside from here on,
    // so the Button going off when the Kid leaves shows that the Ball does not keep it on.
    s.find("Kid")->setPosition(Vec3(0.5f, 0, 0));
    s.frames(3);
    EXPECT_TRUE(s.active("Button"));
    s.find("Kid")->setPosition(Vec3(10, 0, 0));
    s.frames(3);
    EXPECT_FALSE(s.active("Button"));
    s.find("Kid")->setPosition(Vec3(0.5f, 0, 0));
    s.frames(3);
    // The Kid is still inside, so no exit by the player hides the Button. No frame is run before
    // the check either, so it must happen within setActive itself.
    s.find("Spot")->setActive(false);
    EXPECT_FALSE(s.active("Button")) << "a volume switched off takes its controls with it";
}

} // namespace
