// The kid's kick and punches on the kit keys: when and where a kick lands and what it
// moves, the fist armed for the punch, the power effect and its thief pull, and the
// keyboard punch with its cooldown and a punch cut short.
#include <gtest/gtest.h>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/movement/KickController.h"
#include "game/movement/ObjectInteractionController.h"
#include "game/movement/PunchController.h"
#include "support/GameProbes.h"
#include "support/SceneFixture.h"

namespace {

using game::KickController;
using game::PunchController;

// The kid's moves: "SuperKick Prewiew", a "Punch" state that the trigger enters and
// whose clip calls PunchAnimationEnd near its end, and "Hit".
const char* kKidController = R"({"parameters":[{"name":"Punch","type":"trigger"}],
  "clips":{"Jab":{"length":0.4,"events":[{"time":0.35,"function":"PunchAnimationEnd"}]},
           "Kick":{"length":0.8},"Ouch":{"length":0.5}},
  "layers":[{"name":"Base","default":"Idle","states":[
    {"name":"Idle"},
    {"name":"SuperKick Prewiew","clip":"Kick","transitions":[{"to":"Idle","exitTime":1}]},
    {"name":"Punch","clip":"Jab","transitions":[{"to":"Idle","exitTime":1}]},
    {"name":"Hit","clip":"Ouch","transitions":[{"to":"Idle","exitTime":1}]}],
    "anyState":[{"to":"Punch","conditions":[{"parameter":"Punch"}]}]}]})";

// The camera looks along +X; the kid stands at the origin facing +Z. Crates (100 kg,
// no gravity) lie ahead of the camera's line through the kid; a post without a body,
// a crate out of reach and a crate ahead of the kid's own facing are there to be missed.
const char* kKickScene = R"({"objects":[
  {"name":"Cam","tag":"MainCamera","position":[-20,3,0],"rotation":[0,90,0],"components":[{"type":"Camera"}]},
  {"name":"Kid","position":[0,1,0],"components":[
     {"type":"KickController","playerAnimator":"Kid/Model","MainObj":"Kid","Sound":"Kid/Sound",
      "PunchCollider":"Kid/Fist","Particles":"Kid/Fx"},
     {"type":"ObjectInteractionController","CharacterEvent":[{"target":"Log","component":"Probe","call":"Poke"}]}],
   "children":[
     {"name":"Model","components":[{"type":"Animator","controller":"Kid"},{"type":"PunchController","Hand":"Kid/Hand"}]},
     {"name":"Sound","components":[{"type":"AudioSource","clip":"kick","playOnAwake":false}]},
     {"name":"Fist","tag":"Hand","components":[{"type":"BoxCollider","isTrigger":true,"enabled":false}]},
     {"name":"Hand","tag":"Hand","components":[{"type":"BoxCollider","isTrigger":true,"enabled":false}]},
     {"name":"Fx","active":false}]},
  {"name":"Near","position":[5,1,0],"components":[
     {"type":"RigidBody","mass":100,"useGravity":false},{"type":"BoxCollider"}]},
  {"name":"Moved","position":[5,1,4],"components":[
     {"type":"RigidBody","mass":100,"useGravity":false},{"type":"BoxCollider"}]},
  {"name":"Ahead","position":[0,1,5],"components":[
     {"type":"RigidBody","mass":100,"useGravity":false},{"type":"BoxCollider"}]},
  {"name":"Far","position":[12,1,-4],"components":[
     {"type":"RigidBody","mass":100,"useGravity":false},{"type":"BoxCollider"}]},
  {"name":"Post","position":[4,1,-8],"components":[{"type":"BoxCollider"}]},
  {"name":"Log","components":[{"type":"Probe"}]}]})";

struct Moves : testing_support::SceneFixture {
    Moves() : SceneFixture(kKickScene, {.registerTypes = testing_support::registerGameAndProbes, .loadNow = false}) {
        eng::AnimAssets::get()->addControllerSource("Kid", kKidController);
        load();
        kick = get<KickController>("Kid");
        punch = get<PunchController>("Kid/Model");
        anim = get<eng::Animator>("Kid/Model");
        sound = get<eng::AudioSource>("Kid/Sound");
        testing_support::journal().clear();
    }
    eng::Vec3 velocity(const std::string& path) { return get<eng::RigidBody>(path)->velocity(); }
    bool armed(const std::string& path) { return get<eng::Collider>(path)->enabled(); }
    void press(int code) {
        act("key " + std::to_string(code) + " down");
        act("key " + std::to_string(code) + " up");
    }
    KickController* kick = nullptr;
    PunchController* punch = nullptr;
    eng::Animator* anim = nullptr;
    eng::AudioSource* sound = nullptr;
};

constexpr int kK = 107, kP = 112;

TEST(KickController, KLandsHalfASecondLaterAlongTheCameraFromWhereTheKidIsThen) {
    Moves s;
    s.press(kK);
    s.frames(1);
    EXPECT_EQ(s.anim->currentState(), "SuperKick Prewiew");
    // The kid steps over while the kick winds up: the kick starts from where it is now.
    s.find("Kid")->setPosition({0, 1, 4});
    s.frames(31);
    EXPECT_EQ(s.velocity("Moved"), eng::Vec3(0));
    EXPECT_FALSE(s.sound->playing);
    s.frames(1); // half a second after the key
    // 1000 along the camera's forward on 100 kg: 10 m/s along +X.
    EXPECT_NEAR(glm::distance(s.velocity("Moved"), eng::Vec3(10, 0, 0)), 0, 1e-3);
    EXPECT_TRUE(s.sound->playing);
    for (const char* untouched : {"Near", "Ahead", "Far"}) EXPECT_EQ(s.velocity(untouched), eng::Vec3(0)) << untouched;
}

TEST(KickController, WhatAKickMissesOrCannotMove) {
    struct Case {
        eng::Vec3 kidAt;
        const char* what;
    };
    // Along +X from each spot: the post (no body), the crate 12 m off (out of reach),
    // nothing at all.
    for (const Case& c : {Case{{0, 1, -8}, "a collider without a body"}, Case{{0, 1, -4}, "a body 12 m away"},
                          Case{{0, 1, 20}, "nothing"}}) {
        Moves s;
        s.find("Kid")->setPosition(c.kidAt);
        s.kick->Kick();
        EXPECT_FALSE(s.sound->playing) << c.what;
        for (const char* crate : {"Near", "Moved", "Ahead", "Far"})
            EXPECT_EQ(s.velocity(crate), eng::Vec3(0)) << c.what;
    }
}

TEST(KickController, PArmsTheFistForHalfASecond) {
    Moves s;
    s.press(kP);
    s.frames(1);
    EXPECT_EQ(s.anim->currentState(), "Punch");
    EXPECT_TRUE(s.armed("Kid/Fist"));
    s.frames(31);
    EXPECT_TRUE(s.armed("Kid/Fist"));
    s.frames(1);
    EXPECT_FALSE(s.armed("Kid/Fist"));
}

TEST(KickController, KAndPInOneFrameStartBoth) {
    Moves s;
    s.find("Kid")->setPosition({0, 1, 4});
    s.press(kK);
    s.press(kP);
    s.frames(1);
    EXPECT_EQ(s.kick->runningRoutines(), 2);
    EXPECT_TRUE(s.armed("Kid/Fist"));
    s.seconds(0.5);
    EXPECT_GT(s.velocity("Moved").x, 9.9f);
    EXPECT_FALSE(s.armed("Kid/Fist"));
}

TEST(KickController, LeavingPlayMidPunchDisarmsTheFist) {
    Moves s;
    s.press(kP);
    s.frames(2);
    s.find("Kid")->setActive(false);
    s.find("Kid")->setActive(true);
    EXPECT_FALSE(s.armed("Kid/Fist"));
    s.seconds(1);
    EXPECT_FALSE(s.armed("Kid/Fist"));
}

TEST(KickController, TheEffectShowsAndPullsTheThiefInTheFirstActivityOnly) {
    struct Case {
        int activity;
        bool withPull; // the kid has its object interaction
        int pulls;
    };
    for (const Case& c : {Case{0, true, 1}, Case{1, true, 0}, Case{0, false, 0}}) {
        Moves s;
        game::PlayerPrefsManager::ActivityPref(c.activity);
        if (!c.withPull) {
            s.get<game::ObjectInteractionController>("Kid")->destroy();
            s.frames(1);
        }
        s.kick->EnableEffect();
        EXPECT_TRUE(s.active("Kid/Fx"));
        int poked = 0;
        for (const std::string& line : testing_support::journal()) poked += line == "Log.Poke";
        EXPECT_EQ(poked, c.pulls) << "activity " << c.activity;
        s.seconds(1.2);
        EXPECT_FALSE(s.active("Kid/Fx"));
    }
    // The kid out of play ignores the HUD's call.
    Moves s;
    s.find("Kid")->setActive(false);
    s.kick->EnableEffect();
    s.find("Kid")->setActive(true);
    EXPECT_FALSE(s.active("Kid/Fx"));
    EXPECT_TRUE(testing_support::journal().empty());
}

// ---- the keyboard punch ----

TEST(PunchController, APunchArmsTheHandUntilItsEndEventThenCoolsDown) {
    Moves s;
    s.press(kP);
    s.frames(1);
    EXPECT_TRUE(s.punch->isPunching);
    EXPECT_TRUE(s.armed("Kid/Hand"));
    s.press(kP); // refused while punching
    s.frames(1);
    EXPECT_EQ(s.anim->currentState(), "Punch");
    s.seconds(0.35); // the end event
    EXPECT_FALSE(s.punch->isPunching);
    EXPECT_FALSE(s.armed("Kid/Hand"));
    EXPECT_GT(s.punch->currentCooldown, 0);
    s.seconds(0.5);
    EXPECT_EQ(s.punch->currentCooldown, 0);
    s.press(kP);
    s.frames(1);
    EXPECT_TRUE(s.punch->isPunching);
}

TEST(PunchController, TheKeyIsRefusedOnTheFrameTheCountdownDipsBelowZero) {
    Moves s;
    s.punch->punchCooldown = 0.51f; // 32 frames leave 0.01; the 33rd takes it below zero
    s.punch->PunchAnimationEnd();
    s.frames(32);
    EXPECT_NEAR(s.punch->currentCooldown, 0.01f, 1e-5);
    s.press(kP);
    s.frames(1);
    EXPECT_LT(s.punch->currentCooldown, 0);
    EXPECT_FALSE(s.punch->isPunching);
    s.press(kP);
    s.frames(1);
    EXPECT_EQ(s.punch->currentCooldown, 0);
    EXPECT_TRUE(s.punch->isPunching);
}

TEST(PunchController, APunchCutShortByAHitEndsThere) {
    Moves s;
    s.press(kP);
    s.frames(2);
    ASSERT_EQ(s.anim->currentState(), "Punch");
    s.anim->play("Hit"); // an enemy's strike lands before the end event
    s.frames(1);
    EXPECT_FALSE(s.punch->isPunching);
    EXPECT_FALSE(s.armed("Kid/Hand"));
    EXPECT_EQ(s.punch->currentCooldown, s.punch->punchCooldown);
    s.seconds(0.6);
    s.press(kP); // and punching is not locked
    s.frames(1);
    EXPECT_TRUE(s.punch->isPunching);
    EXPECT_TRUE(s.armed("Kid/Hand"));
}

} // namespace
