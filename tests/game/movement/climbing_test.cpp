// The walk-fall-climb controller on small scenes: a floor, a wall, a camera and the
// player, stepped at a fixed frame time with the stick held by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/Register.h"
#include "game/movement/PlayerClimbing3.h"
#include "game/movement/RegisterMovement.h"

using namespace game;
using eng::Vec3;
using State = PlayerClimbing3::PlayerState;

namespace {

// Frame counts in the tests convert at 60 to the second: 30 frames are half a second, 120 are two.
// A changed value would shift the distance and time checks below.
constexpr float kDt = 1.0f / 60;
constexpr float kFace = 4.5f; // the near face of the default wall (centre z 5, 1 thick)

// One state without a clip or transitions is enough here, because the tests read back the
// parameters the controller writes and not a pose.
const char* kClimberController = R"({"parameters":[{"name":"State","type":"int"},{"name":"H","type":"float"},
    {"name":"V","type":"float"},{"name":"Climbing","type":"bool"}],
    "layers":[{"name":"Base","states":[{"name":"Idle"}]}]})";

// Formats a vector as a JSON array. std::to_string prints six decimals, so 4.45f arrives in the
// scene text as 4.450000.
std::string vec(const Vec3& v) {
    return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

// A box wall 10 wide and 1 thick, turned about the vertical by `yaw`.
std::string wall(const Vec3& centre, float yaw = 0, float height = 4) {
    // The centre and height together fix the top edge: centre y 2 with height 4 spans 0 to 4, and
    // centre y 5 with height 10 spans 0 to 10. The closing raw strings have to balance the braces
    // opened at the start, since the result is pasted into the scene's object list.
    return R"({"name":"Wall","position":)" + vec(centre) + R"(,"rotation":[0,)" + std::to_string(yaw) +
           R"(,0],"components":[{"type":"BoxCollider","size":[10,)" + std::to_string(height) + ",1]}]}";
}

// What a test may vary about the player and camera. The values are pasted into the scene text, so
// `state` must be spelled exactly as the component's field expects it.
struct PlayerSetup {
    // With the pivot 1 above the feet, y 1 stands the player on the floor, whose top is at 0
    // (centre -0.5, 1 thick).
    Vec3 position{0, 1, 0};
    std::string state = "WALKING";
    bool isAttached = false;
    float cameraYaw = 0;
};

// The player's pivot is 1 above its feet and just in front of its capsule, which sits
// behind it so a climber can hang 0.05 off a wall; it lives on layer 8, outside the
// climbable layers (Default only).
std::string scene(const PlayerSetup& p, const std::string& extra) {
    // The capsule's front lies at -0.3 + 0.25 = -0.05 from the pivot, so a pivot held 0.05 off a
    // wall leaves the capsule 0.1 clear of it. The comma before `extra` is added only when there
    // is something to append; an empty string must leave the object list ending at the player.
    return R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[60,1,60]}]},
      {"name":"Cam","tag":"MainCamera","position":[0,3,-6],"rotation":[20,)" +
           std::to_string(p.cameraYaw) + R"(,0],"components":[{"type":"Camera"}]},
      {"name":"Player","tag":"Player","layer":8,"position":)" +
           vec(p.position) + R"(,"components":[
        {"type":"RigidBody","constraints":["FreezeRotation"]},
        {"type":"CapsuleCollider","center":[0,0,-0.3],"radius":0.25,"height":2},
        {"type":"PlayerClimbing3","state":")" +
           p.state + R"(","isAttached":)" + (p.isAttached ? "true" : "false") +
           R"(,"groundLayer":["Default"],"model":"Player/Model","animator":"Player/Model"}],
       "children":[{"name":"Model","components":[{"type":"Animator","controller":"Climber"}]}]})" +
           (extra.empty() ? "" : "," + extra) + "]}";
}

// Owns one runtime with the scene loaded, and gives the tests short ways to hold the stick, press
// jump, step frames and look at the player.
struct Climb {
    eng::Runtime rt;

    // The component types and the "Climber" controller are registered before the load, because the
    // scene text refers to them by name. The load is checked with EXPECT because a gtest ASSERT
    // returns from the function and cannot be used in a constructor.
    explicit Climb(const PlayerSetup& p, const std::string& extra = wall(Vec3(0, 2, 5))) {
        eng::Prefs::use(nullptr);
        eng::Time::setTimeScale(1);
        registerGame(eng::Registry::instance());
        registerMovement(eng::Registry::instance());
        eng::AnimAssets::get()->addControllerSource("Climber", kClimberController);
        rt.addSceneSource("S", scene(p, extra));
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    }
    // Centres the stick so that no held axis is left behind for the next test. A destructor's body
    // runs before the members are destroyed, so `rt` still exists here.
    ~Climb() { stick(0, 0); }

    // These accessors look the object up anew on each call and dereference the result unchecked.
    // They must not be used once the component is gone, which is why the Destroy case below asks
    // for it through getComponent instead.
    eng::SceneObject& player() { return *rt.find("Player"); }
    PlayerClimbing3& pc() { return *player().getComponent<PlayerClimbing3>(); }
    eng::RigidBody& rb() { return *player().getComponent<eng::RigidBody>(); }
    eng::Animator& anim() { return *rt.find("Player/Model")->getComponent<eng::Animator>(); }
    Vec3 pos() { return player().position(); }

    // The axes keep their values between frames, so one call holds the stick through any number of
    // steps until the next call.
    void stick(float h, float v) {
        auto* in = eng::InputSystem::current();
        in->setAxis("Horizontal", eng::InputSystem::kScript, h);
        in->setAxis("Vertical", eng::InputSystem::kScript, v);
    }
    // Holds the button for exactly one frame. That frame counts in a test's timing: a jump
    // followed by 59 frames makes one second.
    void jump() {
        auto* in = eng::InputSystem::current();
        in->pressButton("Jump", eng::InputSystem::kScript);
        frames(1);
        in->releaseButton("Jump", eng::InputSystem::kScript);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    // Steps until the state is `s`; false if it never came within `limit` frames.
    bool until(State s, int limit = 300) {
        // The state is tested before each step, so one that already holds costs no frame. The last
        // return covers a change made by the final step.
        for (int i = 0; i < limit; ++i) {
            if (pc().state == s) return true;
            frames(1);
        }
        return pc().state == s;
    }
};

TEST(Climbing, WalkingIntoAWallSnapsOntoItAndTheStickClimbsIt) {
    Climb c({});
    c.stick(0, 1);
    // Two frames are needed for a velocity to show, since the first fixed step falls in the second
    // frame.
    c.frames(2);
    EXPECT_EQ(c.pc().state, State::WALKING);
    EXPECT_NEAR(c.anim().getFloat("V"), 1, 1e-4f);
    EXPECT_GT(c.rb().velocity().z, 2.5f) << "stick up walks away from the camera";

    ASSERT_TRUE(c.until(State::CLIMBING));
    // The grab reaches for the wall 2 ahead at once, although that is beyond the
    // distance a climber holds on at.
    EXPECT_NEAR(c.pos().z, kFace - 0.05f, 0.02f);
    // The wall lies towards +Z, so a forward of +Z means the climber faces straight into it.
    EXPECT_NEAR(c.player().forward().z, 1, 1e-3f);
    EXPECT_FALSE(c.rb().useGravity());
    EXPECT_FALSE(c.pc().isAttached) << "walking onto a wall does not arm the push-off";

    // Measured from the grab onwards with the stick still up: 30 frames of 1/60 s at speed 2 give
    // 1.0.
    float y0 = c.pos().y;
    c.frames(30);
    EXPECT_NEAR(c.pos().y - y0, 1.0f, 0.1f) << "half a second at climbSpeed 2";
    EXPECT_NEAR(c.pos().z, kFace - 0.05f, 0.02f);
    EXPECT_EQ(c.anim().getInteger("State"), 2);
    EXPECT_NEAR(c.anim().getFloat("V"), 1, 1e-4f);

    c.stick(1, 0);
    c.frames(1); // this frame's fixed step still ran on the last frame's stick
    // The start point is taken after the frame above, so the leftover upward step does not count.
    // From here 15 frames are 0.25 s, which at speed 2 gives 0.5 sideways and no change in height.
    Vec3 p0 = c.pos();
    c.frames(15);
    EXPECT_NEAR(c.pos().x - p0.x, 0.5f, 0.05f) << "stick right climbs along the wall's right";
    EXPECT_NEAR(c.pos().y, p0.y, 0.02f);

    c.stick(0, 0);
    // Two frames let the last sideways step run out before the resting position is recorded.
    c.frames(2);
    p0 = c.pos();
    c.frames(30);
    EXPECT_LT(glm::length(c.pos() - p0), 1e-3f) << "a released stick holds the climber still";
    EXPECT_EQ(c.pc().state, State::CLIMBING);
    EXPECT_FALSE(c.rb().useGravity());
    EXPECT_TRUE(c.anim().getBool("Climbing"));
}

TEST(Climbing, WalkingRunsRelativeToTheCameraAndTurnsTheCharacter) {
    PlayerSetup p;
    // With no extra objects there is nothing to climb, so one second of walking shows the
    // camera-relative direction alone: stick up must become +X, about 3 units far, with no drift
    // along Z.
    p.cameraYaw = 90; // the camera looks along +X
    Climb c(p, "");
    c.stick(0, 1);
    c.frames(60);
    EXPECT_NEAR(c.pos().x, 3, 0.3f);
    EXPECT_NEAR(c.pos().z, 0, 0.05f);
    EXPECT_GT(c.player().forward().x, 0.98f);
    EXPECT_EQ(c.pc().state, State::WALKING);
}

// The player walks along +Z, so the wall's yaw is also the angle between its heading and the line
// straight into the wall. 50 lies inside the limit of 60 and 70 outside it, and both signs are
// tried.
struct WallAngleCase {
    float yaw;
    bool climbs;
};

class WallAngle : public ::testing::TestWithParam<WallAngleCase> {};

TEST_P(WallAngle, OnlyWallsFacingWithinSixtyDegreesAreClimbed) {
    Climb c({}, wall(Vec3(0, 2, 5), GetParam().yaw));
    c.stick(0, 1);
    bool climbed = false;
    // Stops at the first climbing frame, so a climb that ended later would still count. A wall
    // that is never climbed uses up the full 180 frames, three seconds.
    for (int i = 0; i < 180 && !climbed; ++i) {
        c.frames(1);
        climbed = c.pc().state == State::CLIMBING;
    }
    EXPECT_EQ(climbed, GetParam().climbs);
    if (!GetParam().climbs) {
        EXPECT_EQ(c.pc().state, State::WALKING) << "it walks along the wall instead";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WallAngle,
                         ::testing::Values(WallAngleCase{0, true}, WallAngleCase{50, true}, WallAngleCase{-50, true},
                                           WallAngleCase{70, false}, WallAngleCase{-70, false}));

TEST(Climbing, OverTheTopEdgeTheClimberFallsAndTakesHoldAgainBelowIt) {
    // Starts already on the face: 4.5 - 0.05 = 4.45. From y 1 to the top at 4 is 3 units, about
    // 1.5 s at climbing speed and well within the 300 frames `until` allows.
    Climb c({Vec3(0, 1, 4.45f), "CLIMBING", false});
    c.stick(0, 1);
    ASSERT_TRUE(c.until(State::FALLING));
    EXPECT_GT(c.pos().y, 4.f) << "the forward ray passed over the top at 4";
    EXPECT_TRUE(c.rb().useGravity());

    // Let go: it drops back past the edge and takes hold of the face again.
    c.stick(0, 0);
    // The cap of 120 frames ends the loop if the face is never caught. The Climbing flag is
    // checked only while the state is still FALLING after the step, because the frame that takes
    // hold leaves that state.
    int fallingFrames = 0;
    while (c.pc().state == State::FALLING && fallingFrames < 120) {
        c.frames(1);
        ++fallingFrames;
        if (c.pc().state == State::FALLING) {
            EXPECT_FALSE(c.anim().getBool("Climbing"));
        }
    }
    // More than two frames shows a real drop before the new hold. isAttached began as false and is
    // true afterwards, so taking hold from this fall armed the push-off, which walking onto a wall
    // does not do.
    EXPECT_GT(fallingFrames, 2);
    EXPECT_EQ(c.pc().state, State::CLIMBING);
    EXPECT_TRUE(c.pc().isAttached);
    EXPECT_LT(c.pos().y, 4.f);
    EXPECT_FALSE(c.rb().useGravity());
}

TEST(Climbing, ClimbingDownOntoTheFloorStaysOnTheWall) {
    // The pivot is 0.5 above its standing height, a quarter of a second at speed 2. The rest of
    // the 90 frames press the climber down against the floor, where the climb has to go on.
    Climb c({Vec3(0, 1.5f, 4.45f), "CLIMBING", false});
    c.stick(0, -1);
    c.frames(90);
    EXPECT_EQ(c.pc().state, State::CLIMBING) << "the ground never ends a climb";
    EXPECT_FALSE(c.rb().useGravity());
    EXPECT_LT(c.pos().y, 1.1f);
}

// One wall and the outcome of falling in front of it. `state` and `attached` are expected both
// just after a catch and two seconds later; `holdZ` is not read for rows that end in WALKING.
struct FallCase {
    const char* name;
    std::string wall;
    State state;
    bool attached;
    float holdZ; // where the pivot hangs when it holds on
};

class FallingOntoAWall : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallingOntoAWall, TakesHoldOfAWallItFaces) {
    const FallCase& fc = GetParam();
    // The pivot starts at 6 and the walls reach from 0 to 10, so height never decides the outcome,
    // only distance and angle. The hold is 0.05 before the near face: centre z 2 puts the face at
    // 1.5 and the pivot at 1.45.
    Climb c({Vec3(0, 6, 0), "FALLING", false}, fc.wall);
    c.frames(3); // the first fixed step falls in the second frame
    if (fc.state == State::CLIMBING) {
        EXPECT_EQ(c.pc().state, State::CLIMBING);
        EXPECT_EQ(c.pc().isAttached, fc.attached);
        EXPECT_NEAR(c.pos().z, fc.holdZ, 0.02f);
        EXPECT_GT(c.pos().y, 5.9f) << "caught before it fell any distance";
        EXPECT_FALSE(c.rb().useGravity());
    }
    // Two more seconds show that a catch lasts, and give the uncaught rows time to reach the
    // floor, where the pivot stands at 1.
    c.frames(120);
    EXPECT_EQ(c.pc().state, fc.state);
    EXPECT_EQ(c.pc().isAttached, fc.attached);
    if (fc.state == State::WALKING) {
        EXPECT_NEAR(c.pos().y, 1, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FallingOntoAWall,
                         ::testing::Values(
                             // Within reach: it takes hold for real, which arms the push-off again.
                             FallCase{"Within reach", wall(Vec3(0, 5, 1), 0, 10), State::CLIMBING, true, 0.45f},
                             // Beyond reach but within the ray: snapped on, the push-off stays as it was.
                             FallCase{"BeyondReach", wall(Vec3(0, 5, 2), 0, 10), State::CLIMBING, false, 1.45f},
                             FallCase{"TooSteep", wall(Vec3(0, 5, 2.5f), 70, 10), State::WALKING, false, 0},
                             FallCase{"Behind", wall(Vec3(0, 5, -2), 0, 10), State::WALKING, false, 0}),
                         [](const auto& i) {
                             // gtest accepts only letters, digits and underscores in a parameter's
                             // test name, so spaces are dropped: "Within reach" becomes
                             // "Withinreach".
                             std::string n = i.param.name;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

TEST(Climbing, AnAttachedCharacterWalkingUpToAWallIsPushedAwayAndTurnsRound) {
    Climb c({Vec3(0, 1, 0), "WALKING", true});
    c.stick(0, 1);
    // The loop ends in the frame that spends the push-off, so the checks below see the velocity
    // before walking can turn it round again. Without a push-off it gives up after 120 frames.
    int i = 0;
    while (c.pc().isAttached && i++ < 120) c.frames(1);
    ASSERT_FALSE(c.pc().isAttached);
    EXPECT_EQ(c.pc().state, State::FALLING);
    EXPECT_LT(c.player().forward().z, -0.99f) << "turned its back to the wall";
    EXPECT_LT(c.rb().velocity().z, -1.5f) << "pushed away from the wall, against its walk";
    // With the push-off spent, walking on into the wall climbs it.
    EXPECT_TRUE(c.until(State::CLIMBING, 240));
    // The stick was never released, so the character walks back to the wall by itself. isAttached
    // is now false, and the same approach ends in a hold instead of a push.
    EXPECT_NEAR(c.pos().z, kFace - 0.05f, 0.02f);
}

TEST(Climbing, AnAttachedCharacterFallingInFrontOfAWallIsPushedClearOfIt) {
    // The first frame's update comes before its first fixed step, so the push-off
    // sees the wall 1.5 ahead before the grab can.
    Climb c({Vec3(0, 6, 0), "FALLING", true}, wall(Vec3(0, 5, 2), 0, 10));
    // No fixed step has run yet, so neither gravity nor drag has altered the velocity. It is the
    // bare impulse, 5 / 1 = 5 away from the wall, which allows the narrow tolerance.
    c.frames(1);
    ASSERT_FALSE(c.pc().isAttached);
    EXPECT_EQ(c.pc().state, State::FALLING);
    EXPECT_LT(c.player().forward().z, -0.99f);
    EXPECT_NEAR(c.rb().velocity().z, -5, 0.01f) << "awayForce 5 on a body of mass 1";
    ASSERT_TRUE(c.until(State::WALKING, 120));
    EXPECT_LT(c.pos().z, -3) << "it lands well clear of the wall";
    EXPECT_TRUE(c.rb().useGravity());
}

TEST(Climbing, AJumpSuspendsThePushOffForThreeSecondsFromTheFirstPress) {
    Climb c({Vec3(0, 1, 0), "WALKING", true}, "");
    // Each press starts its own three-second wait and does not extend an earlier one. The frames
    // add up as 1 + 59 + 1 + 118 = 179, just short of 180; three more pass the first wait, and a
    // further 62 reach 244, past the second, which began at 61.
    c.jump();
    EXPECT_TRUE(c.pc().isRaycastDisabled);
    c.frames(59);
    c.jump(); // one second later
    c.frames(118);
    EXPECT_TRUE(c.pc().isRaycastDisabled) << "2.98 s after the first press";
    c.frames(3);
    EXPECT_FALSE(c.pc().isRaycastDisabled) << "the first press's wait is over";
    EXPECT_EQ(c.pc().runningRoutines(), 1) << "the second is still waiting";
    c.frames(62);
    EXPECT_FALSE(c.pc().isRaycastDisabled);
    EXPECT_EQ(c.pc().runningRoutines(), 0);
}

TEST(Climbing, AJumpLetsAnAttachedCharacterClimbTheWallItWalksInto) {
    Climb c({Vec3(0, 1, 0), "WALKING", true});
    // The setup matches the push-away test above except for this jump. The walk gets 120 frames,
    // which fit inside the three-second suspension, and isAttached stays true because the push-off
    // was never spent.
    c.jump();
    c.stick(0, 1);
    EXPECT_TRUE(c.until(State::CLIMBING, 120));
    EXPECT_TRUE(c.pc().isAttached);
}

// The ways a climb can be cut off from outside: the component disabled, the component destroyed,
// or the whole player deactivated.
enum class SwitchOff { Disable, Destroy, Deactivate };

class SwitchingOffMidClimb : public ::testing::TestWithParam<SwitchOff> {};

TEST_P(SwitchingOffMidClimb, GivesTheBodyItsGravityBack) {
    Climb c({Vec3(0, 2, 4.45f), "CLIMBING", true});
    eng::Vec3 world = eng::Physics::gravity();
    // Starts a suspension that is still pending at the switch-off. Only about 0.1 s of its three
    // seconds have passed by then, so a cleared flag later cannot come from the wait running out.
    c.jump();
    c.frames(5);
    ASSERT_EQ(c.pc().state, State::CLIMBING);
    ASSERT_FALSE(c.rb().useGravity());
    EXPECT_EQ(eng::Physics::gravity(), world) << "climbing never touches the world's gravity";

    // In the Destroy case this reference dangles once the component is gone, so the checks after
    // the switch go through `c` again.
    PlayerClimbing3& pc = c.pc();
    switch (GetParam()) {
    case SwitchOff::Disable: pc.setEnabled(false); break;
    case SwitchOff::Destroy: pc.destroy(); break;
    case SwitchOff::Deactivate: c.player().setActive(false); break;
    }
    c.frames(1);
    EXPECT_TRUE(c.rb().useGravity());
    EXPECT_EQ(eng::Physics::gravity(), world);
    // Nothing is left to switch on again, and `c.pc()` would dereference null.
    if (GetParam() == SwitchOff::Destroy) {
        EXPECT_EQ(c.player().getComponent<PlayerClimbing3>(), nullptr);
        return;
    }
    EXPECT_FALSE(c.pc().isRaycastDisabled) << "no jump suspension outlives the switch-off";
    // The undo has to match the switch-off: a deactivated object needs setActive, a disabled
    // component needs setEnabled.
    if (GetParam() == SwitchOff::Deactivate)
        c.player().setActive(true);
    else
        c.pc().setEnabled(true);
    // The height is taken after the frame without a hold, so any fall in that frame is not
    // counted. Half a second of free fall from here would far exceed 0.05.
    float y = c.pos().y;
    c.frames(30);
    EXPECT_EQ(c.pc().state, State::CLIMBING) << "switched on again, it takes up the climb";
    EXPECT_NEAR(c.pos().y, y, 0.05f);
}

// Gives the cases readable names in the test output, where gtest would otherwise number them.
std::string switchOffName(const ::testing::TestParamInfo<SwitchOff>& i) {
    switch (i.param) {
    case SwitchOff::Disable: return "Disable";
    case SwitchOff::Destroy: return "Destroy";
    case SwitchOff::Deactivate: return "Deactivate";
    }
    // Reached only by a value outside the enumerators; it keeps each path returning a string.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchingOffMidClimb,
                         ::testing::Values(SwitchOff::Disable, SwitchOff::Destroy, SwitchOff::Deactivate),
                         switchOffName);

} // namespace
