// The boy's and the girl's animator controllers, on their real prefabs: the parameters
// a movement controller sets reach the states they stand for, and every clip moves
// joints that the rig has. The prefabs carry game components (the fight's fists), so
// the game's types are registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "game/Register.h"

using namespace eng;

namespace {

// Loads each character's real prefab, drives its animator and checks the state it ends in and the
// joints its clips move. Rig registers the types, loads the prefab as a one-object scene and finds
// the animator on the Model child. The state tests take their actions from a table that is run for
// both characters. The clip tests walk the controller's data and measure leg angles while frames
// run.
constexpr float kDt = 1.0f / 60.0f;

// Keeps the runtime together with pointers into its scene, so the pointers are valid while the Rig
// lives. Either may be null after a failed load, which is why the tests assert on the animator
// before using it.
struct Rig {
    Runtime rt; // the game's own assets folder
    Animator* anim = nullptr;
    SceneObject* model = nullptr;

    explicit Rig(const std::string& who) {
        // Registration has to come before the load, since the prefabs mix engine components with
        // the game's own.
        Registry& reg = Registry::instance();
        registerCore(reg);
        registerPhysics(reg);
        registerRender(reg);
        registerAudio(reg);
        registerPlatform(reg);
        registerAnim(reg);
        registerNav(reg);
        registerKits(reg);
        game::registerGame(reg);
        // Held still: the animator is what is under test, not the fall.
        rt.addSceneSource("S", R"({"objects":[{"prefab":")" + who + R"(","overrides":[
            {"component":"RigidBody","fields":{"isKinematic":true}}]}]})");
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        model = rt.find(who + "/Model");
        anim = model ? model->getComponent<Animator>() : nullptr;
        EXPECT_NE(anim, nullptr) << who << "/Model has no Animator";
        // Lets the animator run once before a case sets its parameters.
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
};

// One row of the table. The action also receives the Rig so that it can run frames between two
// settings, and the name becomes part of the test name, so it must be unique and hold just
// letters, digits or underscores.
struct StateCase {
    const char* name;
    std::function<void(Animator&, Rig&)> act;
    const char* expected;
};

const StateCase kCases[] = {
    {"StandsStill", [](Animator&, Rig&) {}, "Idle"},
    {"SpeedWalks", [](Animator& a, Rig&) { a.setFloat("Speed", 1.5f); }, "Walk"},
    {"SpeedRuns", [](Animator& a, Rig&) { a.setFloat("Speed", 5); }, "Run"},
    {"StickWalks", [](Animator& a, Rig&) { a.setFloat("V", 0.8f); }, "Walk"},
    {"RunFlagRuns", [](Animator& a, Rig&) { a.setBool("RUN", true); }, "Run"},
    {"SlowingDownStops",
     [](Animator& a, Rig& r) {
         a.setFloat("Speed", 5);
         // Half a second at speed 5 gives the animator time to start running. Without these frames
         // it would see just the final 0 and the case would prove nothing about stopping.
         r.frames(30);
         a.setFloat("Speed", 0);
     },
     "Idle"},
    {"LeavingTheGroundFalls", [](Animator& a, Rig&) { a.setBool("Grounded", false); }, "Fall"},
    {"FallingStateFalls", [](Animator& a, Rig&) { a.setInteger("State", 1); }, "Fall"},
    {"LandingStandsAgain",
     [](Animator& a, Rig& r) {
         a.setBool("Grounded", false);
         r.frames(30);
         a.setBool("Grounded", true);
         r.frames(30);
     },
     "Idle"},
    {"ClimbingHangsOnTheWall", [](Animator& a, Rig&) { a.setBool("Climbing", true); }, "ClimbIdle"},
    {"ClimbStateHangsOnTheWall", [](Animator& a, Rig&) { a.setInteger("State", 2); }, "ClimbIdle"},
    {"StickOnTheWallClimbs",
     [](Animator& a, Rig& r) {
         a.setBool("Climbing", true);
         r.frames(30);
         // Negative on purpose: moving to either side has to count as climbing, not just a value
         // above zero.
         a.setFloat("H", -0.6f);
     },
     "Climb"},
    {"LettingGoOfTheWallFalls",
     [](Animator& a, Rig& r) {
         a.setInteger("State", 2);
         // Stays at 1 after the wall is let go. The same stick push makes a grounded character
         // walk, so the case also shows that falling wins over it.
         a.setFloat("V", 1);
         r.frames(30);
         a.setInteger("State", 1);
     },
     "Fall"},
    {"FlyFlies", [](Animator& a, Rig&) { a.setBool("Fly", true); }, "Fly"},
    {"JumpJumps", [](Animator& a, Rig&) { a.setBool("Jump", true); }, "Jump"},
    {"AJumpEndsStanding",
     [](Animator& a, Rig& r) {
         a.setBool("Jump", true);
         // The jump is held for a few frames before the ground is lost, and both are reset
         // together on landing.
         r.frames(5);
         a.setBool("Grounded", false);
         r.frames(60);
         a.setBool("Jump", false);
         a.setBool("Grounded", true);
         r.frames(30);
     },
     "Idle"},
    {"CrawlCrawls", [](Animator& a, Rig&) { a.setBool("Crawl", true); }, "Crawl"},
    {"PickPicks", [](Animator& a, Rig&) { a.setTrigger("Pick"); }, "Pick"},
    {"TakeHitPlayedByNameReturnsToIdle",
     [](Animator& a, Rig& r) {
         a.play("TakeHit");
         // With the 30 frames added by the test, 1.5 seconds pass, in which the clip has to end
         // and return by itself.
         r.frames(60);
     },
     "Idle"},
    {"FreeFallPlayedByNameHolds",
     [](Animator& a, Rig& r) {
         a.play("FreeFall");
         // Here 2.5 seconds pass in all and the state must still be held, unlike TakeHit.
         r.frames(120);
     },
     "FreeFall"},
};

class CharacterStates : public ::testing::TestWithParam<std::tuple<const char*, StateCase>> {};

// Each case gets a new Rig, so no parameter or state carries over from another row.
TEST_P(CharacterStates, ReachTheStateTheParametersStandFor) {
    const auto& [who, c] = GetParam();
    Rig rig(who);
    ASSERT_NE(rig.anim, nullptr);
    c.act(*rig.anim, rig);
    rig.frames(30); // past any cross-fade
    EXPECT_EQ(rig.anim->currentState(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterStates,
                         ::testing::Combine(::testing::Values("Boy", "Girl"), ::testing::ValuesIn(kCases)),
                         [](const auto& i) {
                             // Joins character and case, for example Boy_StandsStill, so a failing
                             // pair can be read from the test name and run alone.
                             return std::string(std::get<0>(i.param)) + "_" + std::get<1>(i.param).name;
                         });

class CharacterClips : public ::testing::TestWithParam<const char*> {};

// How far forward (degrees) a hanging limb points: 0 straight down, positive with the
// foot ahead of the hip.
float forwardSwing(const SceneObject& joint) {
    // Turns the straight-down direction by the joint's own rotation. As it is local, a turn of the
    // parent does not count as leg swing.
    const Vec3 d = joint.localRotation() * Vec3(0, -1, 0);
    // Unrotated, d is (0, -1, 0) and the angle is 0. With d = (0, -0.87, 0.5) it is about 30.
    // Sideways lean in x is ignored.
    return glm::degrees(std::atan2(d.z, -d.y));
}

TEST_P(CharacterClips, EveryCurveOfEveryStateDrivesAJointOfTheRig) {
    Rig rig(GetParam());
    ASSERT_NE(rig.anim, nullptr);
    const AnimatorController* c = rig.anim->controller();
    ASSERT_NE(c, nullptr);
    int curves = 0;
    for (const AnimatorLayer& layer : c->layers)
        for (const AnimatorState& s : layer.states) {
            // Ends the test before the clip is dereferenced below.
            ASSERT_NE(s.clip, nullptr) << s.name;
            EXPECT_GE(s.clip->curves.size(), 10u) << s.name << " moves the whole body";
            for (const ClipCurve& curve : s.clip->curves) {
                // Paths are looked up from the model, the object that holds the animator. EXPECT
                // lets the loop go on, so one run lists all the paths that fail.
                EXPECT_NE(rig.model->find(curve.path), nullptr) << s.name << ": " << curve.path;
                ++curves;
            }
        }
    // Guards against a controller with no layers or states, for which the loops above would check
    // nothing and pass.
    EXPECT_GT(curves, 100);
}

TEST_P(CharacterClips, WalkingSwingsTheLegsInTurnAndRunningFurther) {
    Rig rig(GetParam());
    ASSERT_NE(rig.anim, nullptr);
    SceneObject* legL = rig.model->find("Hips/LegL");
    SceneObject* legR = rig.model->find("Hips/LegR");
    ASSERT_TRUE(legL && legR);
    // Sets a speed, waits 40 frames for the gait to settle, then samples 70 frames, a little over
    // a second. Returns the left leg's full range and the widest gap between the legs.
    auto swing = [&](float speed) {
        rig.anim->setFloat("Speed", speed);
        rig.frames(40);
        // The starting bounds lie outside the -180 to 180 that forwardSwing can return, so the
        // first sample replaces both.
        float lo = 1e9f, hi = -1e9f, apart = 0;
        for (int i = 0; i < 70; ++i) {
            rig.frames(1);
            const float l = forwardSwing(*legL), r = forwardSwing(*legR);
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            // Legs swinging together would still give a wide range, but their gap would stay near
            // zero.
            apart = std::max(apart, std::abs(l - r));
        }
        return std::make_pair(hi - lo, apart);
    };
    auto [walkRange, walkApart] = swing(1.5f);
    EXPECT_EQ(rig.anim->currentState(), "Walk");
    EXPECT_GT(walkRange, 30.0f);
    EXPECT_GT(walkApart, 30.0f) << "one leg forward while the other is back";
    // Uses the same rig, so the character goes from walking straight into running.
    const float runRange = swing(6).first;
    EXPECT_EQ(rig.anim->currentState(), "Run");
    // Compared with the measured walk, not a fixed angle: a walk of 40 degrees asks for a run of
    // more than 60.
    EXPECT_GT(runRange, walkRange + 20);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterClips, ::testing::Values("Boy", "Girl"));

} // namespace
