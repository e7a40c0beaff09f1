// The fight: an enemy's health under the kid's fists, the kid's shared health bar under
// the enemies' strikes, deaths handled once, the strike's wind-up and stand, and the
// contact note on the kid.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Slider.h"
#include "game/combat/EnemyAttack.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/Playerhit.h"
#include "support/GameProbes.h"
#include "support/SceneFixture.h"

namespace {

using game::EnemyAttack;
using game::EnemyScript;

// One controller serves both henchmen and the kid's model. It has no parameters and no
// transitions, so a state changes only when something plays it by name, and the tests compare
// these exact names, lower-case "punch" included.
const char* kFighter = R"({"parameters":[],
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"},{"name":"Hit"},{"name":"Dead"},
    {"name":"punch"}]}]})";

// Builds the listener list for an `afterevent` field. When the event fires, the probe on "Log"
// journals "Log.SetText " plus the text, which is the line `heard()` counts. The text is pasted in
// unescaped, so it must hold no quote or backslash.
std::string note(const std::string& what) {
    return R"([{"target":"Log","component":"Probe","call":"SetText","arg":")" + what + R"("}])";
}

// Two henchmen far apart on a 40 m floor, each with its bar and striking volume; the kid
// (kinematic, tagged "Player") with its fist (tagged "Hand") and its contact note. The
// kid's bar runs 0..`playerMax`.
std::string arena(const std::string& playerMax = "5000", const std::string& health2 = "2000") {
    // The same field names mean different things on the two scripts. On EnemyScript,
    // `PlayerHealth` and `PlayerHealthSlider` are the henchman's own health and bar; on the
    // EnemyAttack below it, the slider is the kid's bar, shared by both henchmen. The fist box
    // spans z 0.3 to 0.9 in front of the body, whose capsule ends at 0.4.
    auto henchman = [&](const std::string& n, const std::string& x, const std::string& health) {
        return R"({"name":"Henchman)" + n + R"(","tag":"Enemy","position":[)" + x + R"(,0,0],"components":[
            {"type":"Animator","controller":"Fighter"},
            {"type":"AudioSource","clip":"hit","enabled":false},
            {"type":"RigidBody","isKinematic":true},
            {"type":"CapsuleCollider","radius":0.4,"height":1.8,"center":[0,0.9,0]},
            {"type":"NavAgent","speed":3},
            {"type":"EnemyScript","PlayerHealthSlider":"Canvas/Bar)" +
               n + R"(","PlayerHealth":)" + health + R"(,"afterevent":)" + note("enemy " + n + " down") + R"(}],
          "children":[{"name":"Fist","position":[0,1,0.6],"components":[
            {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.6]},
            {"type":"EnemyAttack","PlayerAnimator":"Kid/Model","enemyanimator":"Henchman)" +
               n + R"(","EnemyNavmesh":"Henchman)" + n + R"(","PlayerHealthSlider":"Canvas/PlayerBar",
             "afterevent":)" +
               note("kid down") + R"(}]}]})";
    };
    // Nobody touches at the start: the kid at z -15 is about 19 m from each henchman, since the
    // square root of 12² + 15² is 19.2. The kid's fist collider starts disabled, so a test that
    // wants a real punch must enable it. Bar1 and Bar2 keep a maximum of 2000 whatever `health2`
    // says.
    return R"({"objects":[
      {"name":"Floor","components":[{"type":"NavSurface"}],"children":[
        {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]}]}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Bar1","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":2000,"value":2000}]},
        {"name":"Bar2","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":2000,"value":2000}]},
        {"name":"PlayerBar","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":)" +
           playerMax + R"(,"value":)" + playerMax + R"(}]}]},
      )" + henchman("1", "-12", "2000") +
           "," + henchman("2", "12", health2) + R"(,
      {"name":"Kid","tag":"Player","position":[0,0,-15],"components":[
         {"type":"RigidBody","isKinematic":true},
         {"type":"CapsuleCollider","radius":0.35,"height":1.6,"center":[0,0.8,0]}],
       "children":[
         {"name":"Model","components":[{"type":"Animator","controller":"Fighter"}]},
         {"name":"Fist","tag":"Hand","position":[0,1,0.5],"components":[
            {"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3],"enabled":false}]},
         {"name":"Sense","components":[{"type":"CapsuleCollider","isTrigger":true,"radius":0.5,"height":1.8,
            "center":[0,0.9,0]},{"type":"Playerhit"}]}]},
      {"name":"Log","components":[{"type":"Probe"}]}]})";
}

struct Fight : testing_support::SceneFixture {
    // Loading is held back because the scene's Animators refer to "Fighter", which has to be
    // registered first. The journal is cleared after the load, so `heard()` counts only what
    // happens from then on.
    explicit Fight(const std::string& scene = arena())
        : SceneFixture(scene, {.registerTypes = testing_support::registerGameAndProbes, .loadNow = false}) {
        eng::AnimAssets::get()->addControllerSource("Fighter", kFighter);
        load();
        testing_support::journal().clear();
    }
    EnemyScript* enemy(int n) { return get<EnemyScript>("Henchman" + std::to_string(n)); }
    EnemyAttack* attack(int n) { return get<EnemyAttack>("Henchman" + std::to_string(n) + "/Fist"); }
    float bar(const std::string& name) { return get<eng::Slider>("Canvas/" + name)->value(); }
    eng::Collider& kidFist() { return *get<eng::Collider>("Kid/Fist"); }
    eng::Collider& kidBody() { return *get<eng::Collider>("Kid"); }
    std::string_view state(const std::string& path) { return get<eng::Animator>(path)->currentState(); }
    int heard(const std::string& what) {
        int n = 0;
        // Adds 1 for each exact match, so "enemy 1 down" is never confused with the other
        // henchman's line.
        for (const std::string& l : testing_support::journal()) n += l == "Log.SetText " + what;
        return n;
    }
    // Each enemy's strike on the kid's body.
    void struck(int n) { attack(n)->onTriggerEnter(kidBody()); }
};

// ---- the enemy's health ----

TEST(EnemyScript, TenPunchesFellAnEnemyAndItsDeathIsHandledOnce) {
    Fight s;
    auto* e = s.enemy(1);
    for (int i = 1; i <= 10; ++i) {
        // Back to Idle first, so that the "Hit" seen below comes from this punch and is not left
        // over from the one before.
        s.get<eng::Animator>("Henchman1")->play("Idle");
        e->onTriggerEnter(s.kidFist());
        EXPECT_EQ(s.state("Henchman1"), "Hit") << "punch " << i;
        EXPECT_TRUE(e->hit);
        EXPECT_EQ(e->PlayerHealth, 2000 - 200 * i);
        EXPECT_FLOAT_EQ(s.bar("Bar1"), 2000.0f - 200.0f * i);
        // No frame follows the tenth punch: health is then 2000 - 200 * 10 = 0, and the checks
        // after the loop need the moment before the death starts.
        if (i < 10) s.frames(1);
    }
    EXPECT_FALSE(s.get<eng::AudioSource>("Henchman1")->enabled());
    s.frames(1); // the next frame starts the death
    EXPECT_EQ(s.state("Henchman1"), "Dead");
    EXPECT_TRUE(s.get<eng::AudioSource>("Henchman1")->enabled());
    s.frames(2);
    EXPECT_EQ(s.state("Henchman1"), "Dead");
    // The event lags behind the fall: three frames after the last punch it has not fired, one
    // second later it has.
    EXPECT_EQ(s.heard("enemy 1 down"), 0);
    s.seconds(1);
    EXPECT_EQ(s.heard("enemy 1 down"), 1);
    s.seconds(3); // lying there for seconds fires it no more
    EXPECT_EQ(s.heard("enemy 1 down"), 1);
    // Punches on the fallen keep counting down, as the bar shows.
    e->onTriggerEnter(s.kidFist());
    // The eleventh punch takes 0 to -200. The script's count has no floor, whereas the slider
    // clamps to its range.
    EXPECT_EQ(e->PlayerHealth, -200);
    EXPECT_FLOAT_EQ(s.bar("Bar1"), 0); // the bar stops at its bottom
    s.seconds(2);
    EXPECT_EQ(s.heard("enemy 1 down"), 1);
}

TEST(EnemyScript, AnEnemyBackOnItsFeetCanFallAgain) {
    Fight s;
    auto* e = s.enemy(1);
    // Health is set without a punch, so the death has to be found by the script's own frame update
    // and not by the contact handler.
    e->PlayerHealth = 0;
    s.seconds(1.5);
    e->PlayerHealth = 400; // a hook brings it back
    // The script needs a frame in which it sees health above zero. Without it, health would go
    // from 0 to 400 and back to 0 between two updates, and no recovery would be noticed.
    s.frames(1);
    // 400 - 2 * 200 = 0, a second death, which brings the count of events to two.
    for (int i = 0; i < 2; ++i) e->onTriggerEnter(s.kidFist());
    s.seconds(1.5);
    EXPECT_EQ(s.heard("enemy 1 down"), 2);
}

TEST(EnemyScript, WhatAPunchDoes) {
    struct Case {
        const char* what;
        int health;
        const char* tag; // of what came in
        int contacts;    // within a few frames
        int after;
        bool hitPlayed;
    };
    // In the first row two contacts take 2000 to 1600. In the second, three contacts still play
    // the reaction but leave 2100 untouched, so the animation and the damage are decided
    // separately.
    const Case cases[] = {
        {"two fists within half a second both count", 2000, "Hand", 2, 1600, true},
        {"above 2000 a punch does no damage", 2100, "Hand", 3, 2100, true},
        {"the kid's body is not a fist", 2000, "Player", 1, 2000, false},
        {"a kicked crate is not a fist", 2000, "Untagged", 1, 2000, false},
    };
    for (const Case& c : cases) {
        // The health goes to henchman 2 alone. Its bar tops out at 2000, so the 2100 case reads
        // 2000 on the bar while the script keeps 2100.
        Fight s(arena("5000", std::to_string(c.health)));
        auto* e = s.enemy(2);
        EXPECT_FLOAT_EQ(s.bar("Bar2"), std::min(2000.0f, static_cast<float>(c.health))) << c.what;
        // The same collider is passed in for each row; only its tag changes, which makes the tag
        // the one thing that tells a fist from anything else.
        s.find("Kid/Fist")->setTag(c.tag);
        for (int i = 0; i < c.contacts; ++i) {
            e->onTriggerEnter(s.kidFist());
            s.frames(3);
        }
        EXPECT_EQ(e->PlayerHealth, c.after) << c.what;
        EXPECT_EQ(s.state("Henchman2") == "Hit", c.hitPlayed) << c.what;
    }
}

TEST(EnemyScript, TheKidsFistCountsWhenItIsArmedInsideTheBodyVolume) {
    Fight s;
    // The fist lies 0.5 m ahead of the kid, at z -0.4 with a half size of 0.15, so it reaches
    // -0.25 and overlaps the henchman's capsule, whose back is at -0.4. The kid's own body stops
    // at -0.55.
    s.find("Kid")->setPosition({-12, 0, -0.9f}); // the fist at the henchman's chest
    s.frames(3);
    EXPECT_EQ(s.enemy(1)->PlayerHealth, 2000);
    // Enabling a collider that already overlaps must raise an enter, because the kid does not move
    // between arming the fist and the hit.
    s.kidFist().setEnabled(true);
    s.frames(3);
    // Three frames of overlap cost a single 200: damage comes with the enter, not with each frame
    // of contact.
    EXPECT_EQ(s.enemy(1)->PlayerHealth, 1800);
    s.kidFist().setEnabled(false);
    s.frames(3);
    EXPECT_EQ(s.enemy(1)->PlayerHealth, 1800);
}

TEST(EnemyScript, TheHitWindowIsHalfASecond) {
    Fight s;
    auto* e = s.enemy(1);
    e->onTriggerEnter(s.kidFist());
    EXPECT_TRUE(e->hit);
    // The window is still open after 31 frames and closes on the 32nd; at 64 frames a second, 32 /
    // 64 = 0.5 s.
    s.frames(31);
    EXPECT_TRUE(e->hit);
    s.frames(1);
    EXPECT_FALSE(e->hit);
}

// ---- the kid's health ----

TEST(EnemyAttack, TheKidFallsAtTheTwentyFifthHitFromAnyMixOfEnemiesOnce) {
    Fight s;
    EXPECT_EQ(s.attack(1)->PlayerHealth, 5000);
    for (int i = 1; i <= 25; ++i) {
        s.get<eng::Animator>("Kid/Model")->play("Idle");
        // Every third hit comes from henchman 2: 3, 6, up to 24 makes 8, which leaves 17 for
        // henchman 1. The bar falls by 200 whoever strikes, so 5000 / 200 = 25 hits empty it.
        s.struck(i % 3 == 0 ? 2 : 1);
        EXPECT_EQ(s.state("Kid/Model"), "Hit");
        EXPECT_FLOAT_EQ(s.bar("PlayerBar"), 5000.0f - 200.0f * i);
        s.frames(1);
        // Hit 25 is left out because the frame just run has already begun the fall.
        if (i < 25) {
            EXPECT_NE(s.state("Kid/Model"), "Dead") << "hit " << i;
        }
    }
    // Each enemy counts only its own strikes.
    EXPECT_EQ(s.attack(1)->PlayerHealth, 5000 - 200 * 17);
    // The private counts end at 1600 and 3400, both well above zero, so the fall can only have
    // come from the shared bar.
    EXPECT_EQ(s.attack(2)->PlayerHealth, 5000 - 200 * 8);
    EXPECT_EQ(s.state("Kid/Model"), "Dead");
    // Together with the next step this brackets the delay: no event 2.4 s into the fall, one event
    // by 2.6 s.
    s.seconds(2.4);
    EXPECT_EQ(s.heard("kid down"), 0);
    s.seconds(0.2);
    EXPECT_EQ(s.heard("kid down"), 1);
    s.seconds(5);
    EXPECT_EQ(s.heard("kid down"), 1) << "both enemies see the empty bar; the kid falls once";
}

TEST(EnemyAttack, ABarWhoseMostIsOneFellsTheKidOnTheFirstFrame) {
    Fight s(arena("1"));
    // No strike lands in this test. The bar starts at 1 of 1, and the kid is already down when the
    // scene has loaded.
    EXPECT_EQ(s.state("Kid/Model"), "Dead");
    s.seconds(2.6);
    EXPECT_EQ(s.heard("kid down"), 1);
}

TEST(EnemyAttack, TheKidsFallIsFinishedByAnotherEnemyWhenTheFirstLeavesPlay) {
    Fight s(arena("1"));
    s.seconds(1);
    s.find("Henchman1")->setActive(false); // the one that saw it first is knocked out
    s.find("Henchman2")->setActive(false);
    s.find("Henchman2")->setActive(true);
    // 1 + 1.6 = 2.6 s since the fall began, enough only if the delay carries on across the change
    // of enemy. An enemy that started the wait of about 2.5 s afresh would still be waiting here.
    s.seconds(1.6);
    EXPECT_EQ(s.heard("kid down"), 1);
    s.seconds(5);
    EXPECT_EQ(s.heard("kid down"), 1);
}

TEST(EnemyAttack, OnlyTheKidsBodyInTheStrikingVolumeHurts) {
    Fight s;
    // The striking box covers z 0.3 to 0.9 and the kid's capsule 0.55 to 1.25, so they overlap,
    // while the henchman's body ends at 0.4 and stays clear.
    s.find("Kid")->setPosition({-12, 0, 0.9f}); // walks into henchman 1's fist
    s.frames(3);
    EXPECT_FLOAT_EQ(s.bar("PlayerBar"), 4800);
    EXPECT_EQ(s.state("Kid/Model"), "Hit");
    s.attack(1)->onTriggerEnter(*s.get<eng::Collider>("Kid/Sense")); // its contact sense is no body
    EXPECT_FLOAT_EQ(s.bar("PlayerBar"), 4800);
    // Calling this by itself must not subtract again; the bar moves only with a strike.
    s.attack(1)->updatehealth();
    EXPECT_FLOAT_EQ(s.bar("PlayerBar"), 4800);
}

TEST(EnemyAttack, AStrikeWindsUpASecondPunchesAndStandsThreeSecondsOneAtATime) {
    Fight s;
    auto* agent = s.get<eng::NavAgent>("Henchman1");
    auto* anim = s.get<eng::Animator>("Henchman1");
    agent->updatePosition = false; // it stays 1 m short of where it is sent
    agent->setDestination({-12, 0, 1});
    s.frames(2);
    // Everything below depends on the agent being within range, so the test stops here if it is
    // not.
    ASSERT_LE(agent->remainingDistance(), EnemyAttack::kStrikeRange);
    EXPECT_TRUE(s.attack(1)->striking());
    // Two frames plus 0.95 s stays just short of the one-second wind-up; the 0.1 s step further
    // down passes it.
    s.seconds(0.95);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(agent->enabled());
    s.seconds(0.1);
    EXPECT_EQ(anim->currentState(), "punch");
    EXPECT_FALSE(agent->enabled());
    // Put back to Idle by hand, so that a second punch during the stand would show as a change of
    // state.
    anim->play("Idle");
    // About 1.08 s have gone by, and 2.8 s more makes 3.88, still inside the 4 s of wind-up and
    // stand. The last 0.2 s goes past it, and the agent is on again.
    s.seconds(2.8);
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(anim->currentState(), "Idle") << "one strike routine: no second punch within the stand";
    s.seconds(0.2);
    EXPECT_TRUE(agent->enabled());
    // Back in the chase and still close: the next strike begins.
    agent->setDestination({-12, 0, 1});
    s.frames(2);
    EXPECT_TRUE(s.attack(1)->striking());
}

TEST(EnemyAttack, AnEnemyKnockedOutMidStrikeComesBackWithItsAgentOn) {
    Fight s;
    auto* agent = s.get<eng::NavAgent>("Henchman1");
    agent->updatePosition = false;
    agent->setDestination({-12, 0, 1});
    // 1.2 s falls after the wind-up and well inside the stand, the stretch in which the agent is
    // off.
    s.seconds(1.2);
    ASSERT_FALSE(agent->enabled());
    s.find("Henchman1")->setActive(false);
    // No frame runs before the check, so the agent must be restored by the switch off and on
    // itself, not by a later update.
    s.find("Henchman1")->setActive(true);
    EXPECT_TRUE(agent->enabled());
}

TEST(EnemyAttack, AnEnemyOutOfRangeNeverStrikes) {
    Fight s;
    auto* agent = s.get<eng::NavAgent>("Henchman1");
    agent->updatePosition = false;
    agent->setDestination({-12, 0, 8});
    // Longer than a whole strike, which takes 4 s from wind-up to the end of the stand, so one
    // that had begun would have been seen.
    s.seconds(5);
    EXPECT_FALSE(s.attack(1)->striking());
    EXPECT_TRUE(agent->enabled());
    EXPECT_NE(s.state("Henchman1"), "punch");
}

// ---- the kid's contact note ----

TEST(Playerhit, AnEnemyBumpingIntoTheKidIsNotedForHalfASecond) {
    Fight s;
    std::vector<std::string> lines;
    const int sink = eng::Log::addSink([&](const eng::LogLine& l) { lines.push_back(l.text); });
    auto* note = s.get<game::Playerhit>("Kid/Sense");
    // The sensing capsule, 0.5 m in radius, reaches z -0.3 and overlaps the henchman's back at
    // -0.4; the kid's body stops at -0.45 and does not.
    s.find("Kid")->setPosition({-12, 0, -0.8f}); // against henchman 1's back, clear of its fist
    s.frames(3);
    // The sink writes into `lines` by reference, so it is taken out while that vector is still
    // alive.
    eng::Log::removeSink(sink);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hit working"), 1);
    EXPECT_TRUE(note->hitdone);
    // The kid has not moved, so the flag drops when its time runs out even though the contact goes
    // on.
    s.seconds(0.5);
    EXPECT_FALSE(note->hitdone);
    EXPECT_FLOAT_EQ(s.bar("PlayerBar"), 5000) << "a bump is not a strike";
}

} // namespace
