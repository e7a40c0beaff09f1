// The rope pull: its arithmetic case by case, then the controller in a small scene
// (a camera looking down +Z at a hook, the player off to the side of its aim): the
// button and cross-hair following the aim, the pull's speed in the air and on the
// ground, the ways a pull ends, the button's lock and the rope animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/kits/BehaviourManager.h"
#include "engine/kits/WalkBehaviour.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Register.h"
#include "game/movement/RopeManController.h"
#include "game/movement/RopePull.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using game::RopeManController;
using namespace game::rope;
using testing_support::SceneFixture;

// ---- the arithmetic -------------------------------------------------------------------

TEST(RopePullMath, TheAimLeavesThroughTheIntegerHalvesOfTheScreen) {
    // Halving drops the half pixel of an odd size: 1081 gives 540, not 540.5, and a 1 by 1 screen
    // gives 0, 0.
    const struct {
        Vec2 screen, centre;
    } cases[] = {{{1081, 720}, {540, 360}}, {{1280, 720}, {640, 360}}, {{1920, 1081}, {960, 540}}, {{1, 1}, {0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(screenCentre(c.screen), c.centre) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(RopePullMath, AStepNeverPassesTheTargetAndArrivesWithinTheStoppingDistance) {
    // The target is (0, 0, 3) and the stopping distance 0.5. At 20 m/s a 0.05 s step covers 1 m;
    // 0.3 s would cover 6 m and is cut to the 3 m left. From 2.45 the gap is 0.55, so the step
    // still runs; from 2.6 it is 0.4, so the position stays put. Arrival is judged where a step
    // starts, so landing on the point still reports false.
    const struct {
        const char* name;
        Vec3 from;
        float speed, dt;
        Vec3 to;
        bool arrived;
    } cases[] = {
        {"one frame's way", {0, 0, 0}, 20, 0.05f, {0, 0, 1}, false},
        {"a long frame lands on the point", {0, 0, 0}, 20, 0.3f, {0, 0, 3}, false},
        {"just outside the radius", {0, 0, 2.45f}, 20, 0.05f, {0, 0, 3}, false},
        {"inside the radius", {0, 0, 2.6f}, 20, 0.05f, {0, 0, 2.6f}, true},
        {"on the point", {0, 0, 3}, 20, 0.05f, {0, 0, 3}, true},
        {"a paused frame", {0, 0, 0}, 20, 0, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const PullStep s = pullStep(c.from, Vec3(0, 0, 3), c.speed, c.dt, 0.5f);
        EXPECT_EQ(s.arrived, c.arrived) << c.name;
        EXPECT_NEAR(glm::distance(s.position, c.to), 0, 1e-5f) << c.name;
    }
}

TEST(RopePullMath, APullIsStuckOnlyAfterAWhileWithoutGettingCloser) {
    PullProgress p;
    const float dt = 1.0f / 64;
    EXPECT_FALSE(p.stuck(10, dt));
    // 0.3 m in 1/64 s is about 19 m/s. The last call leaves 10 - 9 = 1 m, the closest distance
    // that the held frames below have to beat.
    for (int i = 1; i <= 30; ++i) EXPECT_FALSE(p.stuck(10 - 0.3f * i, dt)) << "closing in at 20 m/s";
    EXPECT_FALSE(p.stuck(1, 0)) << "paused frames count for nothing";
    // The distance flickers between 1.000 and 1.001, and neither is closer than the 1 m already
    // reached, so jitter must not count as progress. Nine calls answer false and the tenth true,
    // at 10/64 = 0.156 s.
    int frames = 0;
    while (!p.stuck(1.0f + 0.001f * (frames % 2), dt) && frames < 100) ++frames;
    EXPECT_EQ(frames, 9) << "held for " << PullProgress::kStuckSeconds << " s against something";
    p.reset();
    EXPECT_FALSE(p.stuck(1, dt)) << "a new pull starts afresh";
}

TEST(RopePullMath, TheKeptVelocityDropsWhatIsTooSmallToMatter) {
    EXPECT_EQ(keptVelocity(Vec3(0, 0, 0.000005f)), Vec3(0));
    EXPECT_NEAR(glm::distance(keptVelocity(Vec3(1, -2, 3)), Vec3(1, -2, 3)), 0, 1e-5f);
}

// ---- the controller -------------------------------------------------------------------

void registerAll(eng::Registry& r) {
    game::registerGame(r);
    testing_support::registerProbes();
}

// No transition links the two states, so setting IsMoving cannot enter "ropeAnim 0" by itself;
// code has to ask for that state directly.
const char* kRopeController = R"({"parameters":[{"name":"IsMoving","type":"bool"}],
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"},{"name":"ropeAnim 0"}]}]})";

// One variation of the test scene. By default the player hangs in the open, 29.5 - 9.5 = 20 m from
// the hook's face.
struct Yard {
    bool floor = false;  // the player stands on a floor reaching to the hook
    bool wall = false;   // a wall stands between the player and the hook
    float kidZ = 9.5f;   // the hook's face is at z = 29.5
    float hookX = 0;     // across the aim
    float hookWidth = 1; // and its width
    bool walker = false; // the player has its movement behaviours
};

// The targetLayer 4096 is 1 << 12, the bit of the hook's layer 12. The wall and floor name no
// layer, so the wall blocks the body but not the aim. The rope button starts inactive, so finding
// it active shows that the controller switched it on.
std::string yardScene(const Yard& y) {
    std::string s = R"({"objects":[
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"Cam","tag":"MainCamera","position":[0,1,0],"components":[{"type":"Camera"}]},
      {"name":"Hook","layer":12,"position":[)" +
                    std::to_string(y.hookX) +
                    R"(,1,30],"components":[{"type":"BoxCollider","isTrigger":true,"size":[)" +
                    std::to_string(y.hookWidth) + R"(,1,1]}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"CrossHair","components":[{"type":"RectTransform","sizeDelta":[40,40]},{"type":"Image"}]},
        {"name":"Rope","active":false,"components":[
          {"type":"RectTransform","anchorMin":[1,0],"anchorMax":[1,0],"anchoredPosition":[-200,200],"sizeDelta":[150,150]},
          {"type":"Image"},{"type":"Button"}]}]},
      {"name":"Kid","layer":10,"position":[0,1,)" +
                    std::to_string(y.kidZ) + R"(],"components":[
        {"type":"RigidBody","mass":40,"constraints":["FreezeRotation"]},
        {"type":"SphereCollider","radius":0.3},)" +
                    std::string(y.walker ? R"({"type":"BehaviourManager"},{"type":"WalkBehaviour"},)" : "") + R"(
        {"type":"LineRenderer","enabled":false},
        {"type":"AudioSource","playOnAwake":false},
        {"type":"RopeManController","lr":"Kid","CrossHair":"Canvas/CrossHair","rb":"Kid","PlayerHand":"Kid/Hand",
         "Player":"Kid","animator":"Kid/Model","targetLayer":4096,"button":"Canvas/Rope","Sound":"Kid",
         "BeforeEvent":[{"target":"Log","component":"Probe","call":"SetValue","arg":1}]}],
       "children":[{"name":"Hand","position":[0.3,0.2,0]},
                   {"name":"Model","components":[{"type":"Animator","controller":"RopeKid"}]}]})";
    // The top is at 0.2 + 0.5 = 0.7, so the player's sphere of radius 0.3 rests with its centre at
    // y = 1, level with the hook. The leading comma continues the objects array, which is closed
    // below.
    if (y.floor)
        s += R"(,{"name":"Floor","position":[0,0.2,15],"components":[{"type":"BoxCollider","size":[10,1,40]}]})";
    if (y.wall) s += R"(,{"name":"Wall","position":[0,1,15],"components":[{"type":"BoxCollider","size":[10,10,1]}]})";
    return s + "]}";
}

struct RopeYard : SceneFixture {
    explicit RopeYard(const Yard& y = {}, Vec2 screen = {1280, 720})
        : SceneFixture(yardScene(y), {.registerTypes = registerAll, .screen = screen, .loadNow = false}) {
        // The Animator in the scene names RopeKid, so its source has to be in place before load();
        // that is why the base is told loadNow = false. The component pointers can be fetched once
        // the objects exist.
        eng::AnimAssets::get()->addControllerSource("RopeKid", kRopeController);
        load();
        rope = get<RopeManController>("Kid");
        body = get<eng::RigidBody>("Kid");
        line = get<eng::LineRenderer>("Kid");
        // Silence is enough: it gives the AudioSource something to play, so that a test can read
        // its playing flag.
        auto clip = std::make_shared<eng::AudioClip>();
        clip->samples.assign(4410, 0.0f);
        get<eng::AudioSource>("Kid")->setClip(clip);
    }
    // Pulls by tapping the rope button, as the player does.
    void tapRope() {
        act("tap Canvas/Rope");
        frames(2);
    }
    float distanceLeft() const { return glm::distance(find("Kid")->position(), rope->targetPosition); }
    RopeManController* rope = nullptr;
    eng::RigidBody* body = nullptr;
    eng::LineRenderer* line = nullptr;
};

TEST(RopeManController, TheButtonAndTheRedCrossHairFollowTheAim) {
    RopeYard s;
    EXPECT_TRUE(s.active("Canvas/Rope")) << "the aim is on the hook";
    auto* cross = s.get<eng::Image>("Canvas/CrossHair");
    EXPECT_EQ(cross->color, eng::Vec4(1, 0, 0, 1));
    // Only transitions tint: a colour set meanwhile stays while the aim stays on.
    cross->color = eng::Vec4(0, 1, 0, 1);
    s.frames(3);
    EXPECT_EQ(cross->color, eng::Vec4(0, 1, 0, 1));
    s.find("Cam")->setEulerAngles(Vec3(0, 90, 0));
    s.frames(1);
    EXPECT_FALSE(s.active("Canvas/Rope"));
    EXPECT_EQ(cross->color, eng::Vec4(1, 1, 1, 1));
    s.find("Cam")->setEulerAngles(Vec3(0, 0, 0));
    s.frames(1);
    EXPECT_TRUE(s.active("Canvas/Rope"));
    EXPECT_EQ(cross->color, eng::Vec4(1, 0, 0, 1));
}

TEST(RopeManController, OnAScreen1081WideTheAimPassesThroughColumn540) {
    // At 100 m half a pixel is 8 cm: the aim misses a thin hook on the middle of the
    // screen and finds one 8 cm to its left.
    const float halfPixel = 0.5f * 2 * 100 * std::tan(glm::radians(30.0f)) / 720;
    for (const auto& [x, found] : {std::pair{0.0f, false}, std::pair{-halfPixel, true}}) {
        Yard y;
        y.hookX = x;
        y.hookWidth = 0.04f;
        RopeYard s(y, {1081, 720});
        s.find("Hook")->setPosition(Vec3(x, 1, 100));
        s.frames(1);
        EXPECT_EQ(s.active("Canvas/Rope"), found) << "hook at x = " << x;
    }
}

struct PullCase {
    const char* name;
    bool floor;
    // Nominal seconds for the 20 m. The pull must still be running 0.15 s before this time and be
    // over 0.1 s after it.
    float arrivedBy;
};
// GoogleTest finds PrintTo by argument-dependent lookup and shows the name in failures instead of
// the struct's bytes.
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class RopePullSpeed : public ::testing::TestWithParam<PullCase> {};

TEST_P(RopePullSpeed, TwentyMetresInAboutOneSecondFlyingAndTwoOnTheGround) {
    const PullCase& c = GetParam();
    Yard y;
    y.floor = c.floor;
    y.kidZ = 9.5f;
    RopeYard s(y);
    // One centimetre above the resting height of 1.0, so the body drops onto the floor and settles
    // before the tap.
    if (c.floor) s.find("Kid")->setPosition(Vec3(0, 1.01f, 9.5f));
    s.frames(8);
    EXPECT_EQ(s.rope->isGrounded, c.floor);
    s.tapRope();
    ASSERT_TRUE(s.rope->isMoving);
    EXPECT_NEAR(glm::distance(s.rope->targetPosition, Vec3(0, 1, 29.5f)), 0, 0.01f);
    EXPECT_FALSE(s.body->useGravity());
    EXPECT_TRUE(s.line->enabled()) << "the rope is drawn";
    EXPECT_NEAR(glm::distance(s.line->getPosition(0), s.find("Kid/Hand")->position()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(s.line->getPosition(1), s.rope->targetPosition), 0, 1e-4f);
    // Stopping 0.5 m short leaves 19.5 m of travel: about 0.98 s at 20 m/s in the air and 1.95 s
    // at half that speed on the ground. Both fall inside the window checked here, with the two
    // frames of tapRope to spare.
    s.seconds(c.arrivedBy - 0.15f);
    EXPECT_TRUE(s.rope->isMoving) << "still on the way";
    s.seconds(0.25f);
    EXPECT_FALSE(s.rope->isMoving) << "arrived";
    EXPECT_LE(s.distanceLeft(), 0.5f);
    EXPECT_TRUE(s.body->useGravity());
    EXPECT_FALSE(s.line->enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, RopePullSpeed,
                         ::testing::Values(PullCase{"Airborne", false, 1.0f}, PullCase{"Grounded", true, 2.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

struct EndCase {
    const char* name;
    Yard yard;
    // Zero means that the pull has to be over within the two frames tapRope itself runs.
    int framesToEnd; // at most
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RopePullEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RopePullEnds, EndsAsAnArrivalWithGravityAndTheKeptVelocityBack) {
    const EndCase& c = GetParam();
    RopeYard s(c.yard);
    // This vector comes back as the body's velocity when the pull ends. It matches neither rest
    // nor the 20 m/s of the pull, so neither can be mistaken for it; the tolerance leaves room for
    // gravity acting again afterwards.
    s.rope->initialGravity = Vec3(0, -1, 2);
    s.tapRope();
    for (int i = 0; i < c.framesToEnd && s.rope->isMoving; ++i) s.frames(1);
    EXPECT_FALSE(s.rope->isMoving);
    EXPECT_TRUE(s.body->useGravity());
    EXPECT_FALSE(s.line->enabled());
    EXPECT_NEAR(glm::distance(s.body->velocity(), Vec3(0, -1, 2)), 0, 0.3f);
}

Yard nearTheHook() {
    Yard y;
    // 29.5 - 29.1 = 0.4 m, already inside the stopping distance of 0.5.
    y.kidZ = 29.1f;
    return y;
}
Yard behindAWall() {
    Yard y;
    // The wall's near face is at 15 - 0.5 = 14.5, so the sphere is held with its centre near 14.2,
    // about 15 m short of the hook.
    y.wall = true;
    return y;
}

INSTANTIATE_TEST_SUITE_P(Table, RopePullEnds,
                         ::testing::Values(EndCase{"CloserThanTheStoppingDistance", nearTheHook(), 0},
                                           EndCase{"HeldByAWallShortOfThePoint", behindAWall(), 64}),
                         [](const auto& i) { return std::string(i.param.name); });

// The camera looking down at a mark on a roof, the player (upright: nothing turns it)
// standing on that roof a step away: its pivot stays a metre above the struck point
// however hard the rope pulls,
// never within the stopping distance, and the pull ends there instead of holding the
// player weightless for ever.
TEST(RopeManController, APullOntoTheRoofUnderTheFeetEndsStandingOnIt) {
    // The ray drops from y = 4 at 30 degrees and meets the mark's top, y = 0.04, after 3.96 / 0.5
    // = 7.92 m, at z = -5 + 7.92 * 0.866 = 1.86. Right above that point the capsule's centre, at y
    // = 1, is still 0.96 m away. The mark is a trigger, so it does not block the capsule.
    SceneFixture s(R"({"objects":[
      {"name":"Cam","tag":"MainCamera","position":[0,4,-5],"rotation":[30,0,0],"components":[{"type":"Camera"}]},
      {"name":"Roof","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[20,1,20]}]},
      {"name":"Mark","layer":12,"position":[0,0.02,1.93],"components":[{"type":"BoxCollider","isTrigger":true,
        "size":[1,0.04,1]}]},
      {"name":"Kid","layer":10,"position":[0,1.0,1.2],"components":[
        {"type":"RigidBody","mass":40,"constraints":["FreezeRotation"]},
        {"type":"CapsuleCollider","radius":0.3,"height":2},
        {"type":"RopeManController","rb":"Kid","targetLayer":4096}]}]})",
                   {.registerTypes = registerAll});
    auto* rope = s.get<RopeManController>("Kid");
    auto* body = s.get<eng::RigidBody>("Kid");
    s.frames(10);
    rope->OnClick();
    ASSERT_TRUE(rope->isMoving);
    EXPECT_GT(glm::distance(s.find("Kid")->position(), rope->targetPosition), 0.9f);
    // It slides over the roof to stand above the point, gets no closer, and lets go.
    for (int i = 0; i < 128 && rope->isMoving; ++i) {
        s.frames(1);
        EXPECT_GT(s.find("Kid")->position().y, 0.9f) << "the roof holds the player up";
    }
    EXPECT_FALSE(rope->isMoving) << "held up by the roof, the pull is over";
    EXPECT_GT(glm::distance(s.find("Kid")->position(), rope->targetPosition), 0.5f) << "never within reach";
    EXPECT_TRUE(body->useGravity());
    s.seconds(0.5);
    EXPECT_NEAR(s.find("Kid")->position().y, 1.0f, 0.03f) << "standing on the roof";
}

TEST(RopeManController, AHeldPullGivesUpWithinAFewFramesOfStopping) {
    RopeYard s(behindAWall());
    s.tapRope();
    // 20 m/s to the wall 5 m away, then a fifth of a second pressed against it.
    int frames = 0;
    while (s.rope->isMoving && frames < 200) {
        s.frames(1);
        ++frames;
    }
    // 4.7 m at 20 m/s is about 15 frames of 1/64 s, and being held adds about ten. Flying on to
    // the hook would take over 60, so 40 tells the two apart.
    EXPECT_LT(frames, 40);
    EXPECT_LT(s.find("Kid")->position().z, 14.5f) << "it stopped at the wall";
}

TEST(RopeManController, ALongFrameLandsOnThePointInsteadOfSwingingPastIt) {
    Yard y;
    y.kidZ = 26.5f; // 3 m short of the hook, 6 m of flight in a 0.3 s frame
    RopeYard s(y);
    s.tapRope();
    ASSERT_TRUE(s.rope->isMoving);
    // The first long frame carries the player to the point. Arrival is judged at the start of a
    // step, so the second one finds the distance near zero and lets go.
    s.rt.frame(0.3f);
    EXPECT_NEAR(s.distanceLeft(), 0, 0.05f);
    s.rt.frame(0.3f);
    EXPECT_FALSE(s.rope->isMoving);
}

TEST(RopeManController, ATapThatStrikesNothingSoundsAndLocksButDrawsNoRope) {
    RopeYard s;
    s.find("Cam")->setEulerAngles(Vec3(0, 90, 0));
    s.frames(1);
    // The button is hidden while the aim is off the hook, so the click goes straight to the
    // handler.
    s.rope->OnClick();
    EXPECT_FALSE(s.rope->isMoving);
    EXPECT_FALSE(s.line->enabled()) << "no rope at its old points";
    EXPECT_TRUE(s.get<eng::AudioSource>("Kid")->playing);
    EXPECT_FALSE(s.get<eng::Button>("Canvas/Rope")->interactable);
    EXPECT_TRUE(s.body->useGravity());
}

TEST(RopeManController, TheButtonRestsThreeSecondsAndTheRopeAnimationStartsAfterATenth) {
    RopeYard s;
    testing_support::journal().clear();
    s.rope->OnClick();
    EXPECT_EQ(testing_support::journal(), std::vector<std::string>{"Log.SetValue 1"}) << "BeforeEvent once";
    auto* button = s.get<eng::Button>("Canvas/Rope");
    auto* anim = s.get<eng::Animator>("Kid/Model");
    EXPECT_FALSE(button->interactable);
    // Five frames of 1/64 s are 0.078 s, short of the tenth; two more make 0.109 s.
    s.frames(5);
    EXPECT_FALSE(anim->getBool("IsMoving"));
    s.frames(2); // 0.11 s
    EXPECT_TRUE(anim->getBool("IsMoving"));
    EXPECT_TRUE(anim->isInState("ropeAnim 0") || anim->nextState() == "ropeAnim 0");
    // 0.11 + 2.8 = 2.91 s after the click the lock still holds; another 0.15 s makes 3.06, past
    // the three seconds.
    s.seconds(2.8);
    EXPECT_FALSE(button->interactable);
    s.seconds(0.15);
    EXPECT_TRUE(button->interactable);
}

TEST(RopeManController, SwitchedOffOrPutAwayMidPullTheRopeLetsGo) {
    // Disabling the component and deactivating its object are separate routes, and both must undo
    // what the pull holds. Otherwise the player would stay weightless with nothing running to end
    // the pull.
    for (const bool deactivate : {false, true}) {
        RopeYard s;
        s.tapRope();
        ASSERT_TRUE(s.rope->isMoving);
        if (deactivate)
            s.find("Kid")->setActive(false);
        else
            s.rope->setEnabled(false);
        s.frames(1);
        EXPECT_FALSE(s.rope->isMoving) << (deactivate ? "deactivated" : "switched off");
        EXPECT_TRUE(s.body->useGravity());
        EXPECT_FALSE(s.line->enabled());
        EXPECT_TRUE(s.get<eng::Button>("Canvas/Rope")->interactable) << "the lock goes with it";
    }
}

TEST(RopeManController, APullHoldsThePlayersMovementAndHandsItBack) {
    Yard y;
    y.kidZ = 20;
    y.walker = true;
    RopeYard s(y);
    auto* m = s.get<eng::BehaviourManager>("Kid");
    auto* walk = s.get<eng::WalkBehaviour>("Kid");
    // Zero is what lockCode() reads once the lock is free, as the last check shows, so a zero code
    // here would make the comparison during the pull meaningless.
    ASSERT_NE(s.rope->behaviourCode, 0);
    s.tapRope();
    EXPECT_TRUE(s.rope->isCurrent());
    EXPECT_EQ(m->lockCode(), s.rope->behaviourCode);
    while (s.rope->isMoving) s.frames(1);
    EXPECT_TRUE(m->isCurrent(walk->behaviourCode));
    EXPECT_EQ(m->lockCode(), 0);
}

} // namespace
