// Climbing as a behaviour of the third-person kit, on a small scene: a floor, one
// obstacle ahead (by default a climbable box wall 4 high, its near face at z 4.5) and a
// player shaped like the shipped ones with walking, flight and climbing, stepped one
// fixed step per frame with the stick held by the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/WalkBehaviour.h"
#include "game/Register.h"
#include "game/movement/ClimbBehaviour.h"
#include "game/movement/FlyBehaviour.h"

using namespace game;
using eng::Vec3;

namespace {

// Both numbers come from the Wall box in scene(), centred at (0, 2, 5) with size (10, 4, 1): the
// near face is 5 - 0.5 and the top 2 + 2. Change the box and these must follow.
constexpr float kFace = 4.5f;  // the wall's near face
constexpr float kTop = 4.0f;   // the wall's top
// How far the player's origin hangs from the face during a climb, so a hanging player sits at z
// 4.5 - 0.35 = 4.15.
constexpr float kHold = 0.35f; // capsule radius 0.3 plus the 0.05 gap

// The tests read parameter values only, so a single state without transitions is enough for the
// animator. State and Climbing are the two they check.
const char* kController = R"({"parameters":[{"name":"State","type":"int"},{"name":"H","type":"float"},
    {"name":"V","type":"float"},{"name":"Climbing","type":"bool"},{"name":"Speed","type":"float"},
    {"name":"Grounded","type":"bool"},{"name":"Jump","type":"bool"},{"name":"Fly","type":"bool"}],
    "layers":[{"name":"Base","states":[{"name":"Idle"}]}]})";

// Another way of moving the player (a ride, a cutscene hold), to take over from a climb.
class Ride : public eng::ControllerBehaviour {
public:
    static void reflect(eng::Reflect<Ride>& r) { reflectBehaviour(r); }
};

// The default layer and tag together make the wall climbable. The NoGrab cases change one or both
// to show that neither is enough alone.
struct Obstacle {
    int layer = 9;
    std::string tag = "Climbable";
};

std::string scene(const Obstacle& o, const Vec3& start) {
    auto vec = [](const Vec3& v) {
        return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
    };
    // The Ride sits on a child of the player, apart from the other behaviours. Its type name must
    // match the one the fixture registers before the scene is loaded.
    return R"({"objects":[
      {"name":"Floor","layer":8,"position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,80]}]},
      {"name":"Wall","layer":)" +
           std::to_string(o.layer) + R"(,"tag":")" + o.tag + R"(","position":[0,2,5],
       "components":[{"type":"BoxCollider","size":[10,4,1]}]},
      {"name":"Player","tag":"Player","layer":10,"position":)" +
           vec(start) + R"(,"components":[
         {"type":"RigidBody","mass":40,"constraints":["FreezeRotation"]},
         {"type":"CapsuleCollider","radius":0.3,"height":1.8,"center":[0,-0.1,0]},
         {"type":"BehaviourManager","orbitCamera":"Cam","turnSmoothing":0.2,"groundCheckOffset":[0,-1,0],
          "groundCheckRadius":0.25,"groundCheckDistance":0.2,"groundMask":769},
         {"type":"WalkBehaviour","moveSpeed":5,"jumpHeight":1.3},
         {"type":"FlyBehaviour"},
         {"type":"ClimbBehaviour"}],
       "children":[{"name":"Model","position":[0,-1,0],"components":[{"type":"Animator","controller":"Climber"}]},
                   {"name":"Ride","components":[{"type":"Ride"}]}]},
      {"name":"Cam","tag":"MainCamera","position":[0,2,-5],"components":[{"type":"Camera"},
         {"type":"OrbitCamera","target":"Player"}]}]})";
}

// Owns the runtime and keeps plain pointers into the scene it loaded, so they are good only as
// long as that scene is. Deactivating the player leaves them readable, which one of the ways off
// the wall depends on.
struct Climber {
    eng::Runtime rt;
    eng::SceneObject* player = nullptr;
    eng::RigidBody* rb = nullptr;
    eng::CapsuleCollider* capsule = nullptr;
    eng::BehaviourManager* m = nullptr;
    eng::WalkBehaviour* walk = nullptr;
    FlyBehaviour* fly = nullptr;
    ClimbBehaviour* climb = nullptr;
    Ride* ride = nullptr;
    eng::Animator* anim = nullptr;

    // The order matters: component types, the Ride and the animator controller are registered
    // first, because the scene refers to them by name when it loads. The pointers are looked up
    // after that.
    explicit Climber(const Obstacle& o = {}, const Vec3& start = Vec3(0, 1, 0)) {
        eng::Prefs::use(nullptr);
        eng::Time::setTimeScale(1);
        registerGame(eng::Registry::instance());
        eng::Registry::instance().add<Ride>("Ride");
        eng::AnimAssets::get()->addControllerSource("Climber", kController);
        rt.addSceneSource("S", scene(o, start));
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        player = rt.find("Player");
        rb = player->getComponent<eng::RigidBody>();
        capsule = player->getComponent<eng::CapsuleCollider>();
        m = player->getComponent<eng::BehaviourManager>();
        walk = player->getComponent<eng::WalkBehaviour>();
        fly = player->getComponent<FlyBehaviour>();
        climb = player->getComponent<ClimbBehaviour>();
        ride = rt.find("Player/Ride")->getComponent<Ride>();
        anim = rt.find("Player/Model")->getComponent<eng::Animator>();
        steps(2);
    }
    // The stick keeps its value until it is set again, so it is centred here. The destructor body
    // runs before the members go, so rt is still alive.
    ~Climber() { stick(0, 0); }

    // One frame per fixed step of 0.02 s, which lets the tests turn frame counts into distances:
    // 25 frames are 0.5 s, or 1 m at the climb speed of 2 m/s.
    void steps(int n) {
        for (int i = 0; i < n; ++i) rt.frame(eng::Time::fixedDeltaTime());
    }
    void stick(float h, float v) {
        eng::InputSystem::current()->setAxis("Horizontal", eng::InputSystem::kScript, h);
        eng::InputSystem::current()->setAxis("Vertical", eng::InputSystem::kScript, v);
    }
    // The button is down for exactly one frame and is released without a further one, so the frame
    // that sees the release is the caller's next step.
    void press(const char* button) {
        eng::InputSystem::current()->pressButton(button, eng::InputSystem::kScript);
        steps(1);
        eng::InputSystem::current()->releaseButton(button, eng::InputSystem::kScript);
    }
    // Tests the condition before each step, so nothing is stepped if it already holds. It is
    // evaluated once more for the result, so a condition with side effects must bear the extra
    // call.
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) steps(1);
        return done();
    }
    Vec3 pos() const { return player->position(); }
    bool walking() const { return m->isCurrent(walk->behaviourCode); }
    // Walks into the wall and climbs `frames` steps up it.
    void grabAndClimb(int frames) {
        stick(0, 1);
        // A failed ASSERT here leaves only this helper, not the test that called it. Tests that go
        // on to act on the climb therefore check climbing() again themselves.
        ASSERT_TRUE(until([&] { return climb->climbing(); }, 120)) << "walking into the wall grabs it";
        // The stick is still up from the walk, so these frames climb at 2 m/s: 25 of them give
        // about 1 m and 40 about 1.6 m. The extra frame further down lets the centred stick take
        // effect.
        steps(frames);
        stick(0, 0);
        steps(1);
    }
    // What every way off the wall leaves behind.
    void expectOffTheWall(const char* how) {
        SCOPED_TRACE(how);
        EXPECT_FALSE(climb->climbing());
        EXPECT_TRUE(rb->useGravity());
        // Compared with the climb's own code and not with 0, so that a behaviour which took over
        // may hold a lock of its own.
        EXPECT_NE(m->lockCode(), climb->behaviourCode);
        EXPECT_FALSE(anim->getBool("Climbing"));
        EXPECT_EQ(anim->getInteger("State"), 0);
        // The capsule must be back to the shape scene() gave it: upright, radius 0.3, height 1.8.
        EXPECT_EQ(capsule->direction(), eng::CapsuleCollider::Axis::Y);
        EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
        EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
        EXPECT_TRUE(capsule->enabled());
    }
};

TEST(ClimbBehaviour, WalkingIntoTheWallGrabsItAndTheStickMovesOverIt) {
    Climber c;
    // A lock code of 0 means that nothing is locked, so a behaviour code of 0 would let the lock
    // comparison below pass without a lock.
    ASSERT_NE(c.climb->behaviourCode, 0);
    c.grabAndClimb(25); // the feet about a metre up
    EXPECT_TRUE(c.m->isCurrent(c.climb->behaviourCode));
    EXPECT_EQ(c.m->lockCode(), c.climb->behaviourCode);
    EXPECT_FALSE(c.rb->useGravity());
    EXPECT_TRUE(c.anim->getBool("Climbing"));
    EXPECT_EQ(c.anim->getInteger("State"), 2);

    // No stick: it hangs still, a small gap off the wall, facing it.
    c.steps(30);
    // Sampled after 30 frames of settling, so the last movement onto the wall does not count as
    // drift in the 25 frames that follow.
    const Vec3 hung = c.pos();
    c.steps(25);
    EXPECT_LT(glm::length(c.pos() - hung), 0.01f);
    EXPECT_NEAR(kFace - c.pos().z, kHold, 0.02f);
    EXPECT_GT(c.player->forward().z, 0.99f);

    // Any stick deflection moves over the wall at the climb speed (2 m/s) for 0.5 s.
    struct Move {
        float h, v;
        Vec3 by;
    };
    // Half a stick must cover the same 1 m as a full one. The moves undo each other, right then
    // left and up then down, so the player ends where it began and stays clear of the wall's edges
    // and the ground.
    for (const Move& mv : {Move{1, 0, Vec3(1, 0, 0)}, Move{0, 0.5f, Vec3(0, 1, 0)}, Move{-1, 0, Vec3(-1, 0, 0)},
                           Move{0, -1, Vec3(0, -1, 0)}}) {
        SCOPED_TRACE(testing::Message() << "stick " << mv.h << "," << mv.v);
        const Vec3 from = c.pos();
        c.stick(mv.h, mv.v);
        c.steps(25);
        const Vec3 moved = c.pos() - from;
        // 0.12 m is three frames of climbing at 0.04 m each, which leaves room for the stick to
        // take effect a little late.
        EXPECT_NEAR(moved.x, mv.by.x, 0.12f);
        EXPECT_NEAR(moved.y, mv.by.y, 0.12f);
        // Measured against the wall and not against the start of the move, so a small drift cannot
        // build up unseen over the four moves.
        EXPECT_NEAR(c.pos().z, kFace - kHold, 0.02f);
        EXPECT_TRUE(c.climb->climbing());
    }
    c.stick(0, 0);

    // Nothing else takes the player mid-climb: the flight button does nothing.
    c.press("Fly");
    EXPECT_FALSE(c.fly->fly);
    // Refused because the climb holds the lock. The "taken over" case further down makes the same
    // call after unlocking, and there it succeeds.
    EXPECT_FALSE(c.m->makeCurrent(c.ride->behaviourCode));
    EXPECT_TRUE(c.climb->climbing());
    EXPECT_FALSE(c.rb->useGravity());
}

struct Miss {
    const char* name;
    Obstacle obstacle;
    Vec3 start;
    float h, v;
    bool flying;
};
void PrintTo(const Miss& m, std::ostream* os) { *os << m.name; }

class NoGrab : public testing::TestWithParam<Miss> {};

TEST_P(NoGrab, TheWallIsNotGrabbed) {
    const Miss& miss = GetParam();
    Climber c(miss.obstacle, miss.start);
    // Flight is switched on before the stick is pushed, so the player is already flying when it
    // reaches the wall.
    if (miss.flying) {
        c.press("Fly");
        ASSERT_TRUE(c.fly->fly);
    }
    c.stick(miss.h, miss.v);
    bool grabbed = false;
    // 75 frames are 1.5 s. Walking at 5 m/s covers the 4.15 m to the wall in about 0.83 s, which
    // leaves time pressed against it.
    for (int i = 0; i < 75; ++i) {
        c.steps(1);
        // Gathered frame by frame, so a grab that lets go again before the end still counts.
        grabbed = grabbed || c.climb->climbing() || c.m->isCurrent(c.climb->behaviourCode);
    }
    EXPECT_FALSE(grabbed);
    // Without this a player that never reached the obstacle would pass as not having grabbed it.
    EXPECT_GT(c.pos().z, kFace - 1) << "it got to the obstacle (a flier lies along its capsule)";
    EXPECT_LT(c.pos().z, kFace) << "which stops it all the same";
    if (miss.flying) {
        EXPECT_TRUE(c.fly->fly) << "the flight stays in charge";
        EXPECT_TRUE(c.m->isCurrent(c.fly->behaviourCode));
    } else {
        EXPECT_TRUE(c.walking());
        EXPECT_TRUE(c.rb->useGravity());
    }
    // Picked by name, so this string must stay equal to the one in the table below.
    if (std::string(miss.name) == "Glancing") {
        EXPECT_GT(c.pos().x, 1) << "it walks on along the wall";
    }
}

// SolidProp and FloorBlock lack both the tag and the layer, and the next two have just one of
// them. Glancing and Flying keep the climbable wall, so there only the approach or the flight
// prevents the grab.
INSTANTIATE_TEST_SUITE_P(ClimbBehaviour, NoGrab,
                         testing::Values(
                             // About 70 degrees off head-on: the player slides along the wall.
                             Miss{"Glancing", {}, Vec3(-4, 1, 3), 1, 0.36f, false},
                             Miss{"SolidProp", {0, "Untagged"}, Vec3(0, 1, 0), 0, 1, false},
                             Miss{"FloorBlock", {8, "Untagged"}, Vec3(0, 1, 0), 0, 1, false},
                             Miss{"TaggedPropOffTheClimbableLayer", {0, "Climbable"}, Vec3(0, 1, 0), 0, 1, false},
                             Miss{"UntaggedOnTheClimbableLayer", {9, "Untagged"}, Vec3(0, 1, 0), 0, 1, false},
                             Miss{"Flying", {}, Vec3(0, 1, 0), 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClimbBehaviour, ClimbingOverTheTopStepsOntoItAndWalkingResumes) {
    Climber c;
    c.stick(0, 1);
    ASSERT_TRUE(c.until([&] { return c.climb->climbing(); }, 120));
    float highest = 0;
    // The condition also records the highest point, sampled before each step and once after the
    // last. 300 frames are 6 s, while 4 m of wall take about 2 s.
    ASSERT_TRUE(c.until(
        [&] {
            highest = std::max(highest, c.pos().y);
            return !c.climb->climbing();
        },
        300));
    c.stick(0, 0);
    c.steps(30);
    EXPECT_TRUE(c.walking());
    EXPECT_TRUE(c.m->isGrounded());
    EXPECT_NEAR(c.pos().y, kTop + 1, 0.06f) << "standing on the top";
    EXPECT_GT(c.pos().z, kFace + 0.2f) << "pushed onto it, not hanging at the edge";
    // The wall is 1 deep, so this is its far edge: the push must not carry the player across the
    // top and off the back.
    EXPECT_LT(c.pos().z, kFace + 1);
    EXPECT_NEAR(c.pos().x, 0, 0.05f);
    // Standing on the top puts the origin at 5, so the lift may rise at most 0.2 above that.
    EXPECT_LT(highest, kTop + 1.2f) << "a small lift, not a leap";
    c.expectOffTheWall("over the top");
}

TEST(ClimbBehaviour, JumpPushesOffTheWallAndFalls) {
    Climber c;
    c.grabAndClimb(40); // the feet about 1.6 up
    ASSERT_TRUE(c.climb->climbing());
    c.press("Jump");
    c.steps(1);
    c.expectOffTheWall("jump");
    EXPECT_TRUE(c.walking());
    EXPECT_LT(c.rb->velocity().z, -2) << "away from the wall";
    EXPECT_LT(c.player->forward().z, -0.9f) << "turned away from it";
    ASSERT_TRUE(c.until([&] { return c.m->isGrounded(); }, 150));
    c.steps(20);
    EXPECT_NEAR(c.pos().y, 1, 0.06f);
    // The hanging place is z 4.15, so the landing must be more than 0.3 further out, at z below
    // 3.85.
    EXPECT_LT(c.pos().z, kFace - kHold - 0.3f);
    EXPECT_FALSE(c.climb->climbing());
}

TEST(ClimbBehaviour, ClimbingDownLetsGoOnTheGroundAndTheWallWaitsBeforeItIsGrabbedAgain) {
    Climber c;
    c.grabAndClimb(30);
    c.stick(0, -1);
    ASSERT_TRUE(c.until([&] { return !c.climb->climbing(); }, 100));
    c.expectOffTheWall("down to the ground");
    EXPECT_TRUE(c.walking());
    c.steps(10);
    EXPECT_NEAR(c.pos().y, 1, 0.06f);

    // Straight back into the wall: not before the 1 s grace time, then at once.
    c.stick(0, 1);
    c.steps(30);
    // The 10 frames of standing and these 30 make 0.8 s since the release, still inside the grace
    // time. The 20 frames allowed next end at 1.2 s, so the new grab has to come between the two.
    EXPECT_FALSE(c.climb->climbing()) << "the wall just let go of waits";
    EXPECT_TRUE(c.until([&] { return c.climb->climbing(); }, 20));
}

TEST(ClimbBehaviour, EveryOtherWayOffGivesTheBodyBack) {
    struct Way {
        const char* name;
        std::function<void(Climber&)> act;
    };
    const Way ways[] = {
        {"switched off", [](Climber& c) { c.climb->setEnabled(false); }},
        {"player deactivated", [](Climber& c) { c.player->setActive(false); }},
        {"taken over",
         [](Climber& c) {
             c.m->unlockTemporarily(c.m->lockCode()); // as a behaviour that takes over must
             ASSERT_TRUE(c.m->makeCurrent(c.ride->behaviourCode));
         }},
        {"overridden",
         [](Climber& c) {
             c.m->unlockTemporarily(c.m->lockCode());
             // An ASSERT inside one of these lambdas leaves only the lambda. The shared checks in
             // the loop still run afterwards.
             ASSERT_TRUE(c.m->overrideWith(*c.ride));
         }},
    };
    for (const Way& way : ways) {
        // A fresh scene for each way, because they leave the player in states the next could not
        // start from, such as deactivated or ridden.
        Climber c;
        c.grabAndClimb(40);
        ASSERT_TRUE(c.climb->climbing()) << way.name;
        way.act(c);
        c.steps(1);
        c.expectOffTheWall(way.name);
        EXPECT_FALSE(c.m->isCurrent(c.climb->behaviourCode)) << way.name;
    }
}

} // namespace
