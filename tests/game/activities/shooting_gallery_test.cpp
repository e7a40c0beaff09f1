// The shooting gallery: its clock (label, pause, the one fade at the end, off 0.75 s
// later, paused again when re-enabled) and the two relays from tagged bodies to hooks.
#include <gtest/gtest.h>

#include "../flow/GameplayTestScene.h"
#include "ActivityTestSupport.h"
#include "game/activities/ShootingGameTimer.h"
#include "support/SceneFixture.h"

namespace {

using game::ShootingGameTimer;
using gameplay_test::kDt;
using gameplay_test::World;
using testing_support::journal;

// Loads a world whose Clock object holds both the label and the timer, and starts it, so a test
// begins with the load frame already taken off the clock. The accessors look the components up
// again on every call and dereference them unchecked, so the scene must have loaded before they
// are used.
struct Gallery {
    World w;
    // The target hooks are authored, to show that the clock never fires them.
    explicit Gallery(float shootingTime)
        : w(gameplay_test::scene(R"(,{"name":"Clock","components":[{"type":"Text"},
            {"type":"ShootingGameTimer","timerText":"Clock",
             "TargetAcheivedEvents":[{"target":"UI/Win","component":"SceneObject","call":"SetActive","arg":true}],
             "TargetNotAchevied":[{"target":"UI/Lose","component":"SceneObject","call":"SetActive","arg":true}],
             "ShootingTime":)" + std::to_string(shootingTime) +
                                 "}]}")) {
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
        // do not compile in a constructor. A failed load is reported here, and the test body still
        // runs.
        EXPECT_TRUE(w.start()) << w.rt.lastLoadError();
    }
    ShootingGameTimer& timer() { return *w.at("Clock").getComponent<ShootingGameTimer>(); }
    std::string label() { return w.at("Clock").getComponent<eng::Text>()->text; }
};

TEST(ShootingGallery, TheLabelShowsMinutesAndRoundedSecondsAndAPauseFreezesIt) {
    Gallery g(90);
    EXPECT_EQ(g.label(), "1:30");
    struct Case {
        float left;
        const char* label;
    };
    // Minutes come from the unrounded time and seconds are rounded afterwards, without zero
    // padding. 65.2 gives 1 minute and 5.2 s, so "1:5"; 59.6 is still 0 minutes while its seconds
    // round up, so "0:60".
    for (const Case& c : {Case{65.2f, "1:5"}, Case{59.6f, "0:60"}, Case{10.4f, "0:10"}}) {
        // The frame takes kDt off before the label is written, so one frame's worth is added in
        // advance.
        g.timer().textCount = c.left + kDt; // what is left after the next frame
        g.w.frames(1);
        EXPECT_EQ(g.label(), c.label) << c.left;
    }
    g.timer().boolenbabled(false);
    const float at = g.timer().textCount;
    // A running clock would go from 10.4 to about 7.4 here; both the label and the count have to
    // stay.
    g.w.seconds(3);
    EXPECT_EQ(g.label(), "0:10");
    EXPECT_FLOAT_EQ(g.timer().textCount, at);
    g.timer().boolenbabled(true);
    // From 10.4 one second leaves 9.4, which rounds down to 9.
    g.w.seconds(1);
    EXPECT_EQ(g.label(), "0:9");
}

TEST(ShootingGallery, TheEndFadesOnceAndSwitchesTheClockOff) {
    Gallery g(2);
    // The manager may have routines of its own, so the fade is counted as a difference from this
    // number.
    const int managerRoutines = g.w.gm().runningRoutines();
    // Starts at 1 for the frame spent while loading: 2 s x 64 = 128 frames, of which the loop runs
    // 127. A 1/64 s frame is exact in binary, so the count reaches 0 without a rounding error. The
    // limit of 1000 keeps a stuck clock from hanging the test.
    int frames = 1;
    while (g.timer().textCount > 0 && frames < 1000) {
        EXPECT_FALSE(g.w.shown("UI/Fade"));
        g.w.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 128) << "2 s of 1/64 s frames, the load frame first";
    EXPECT_TRUE(g.w.shown("UI/Fade")) << "that same frame";
    EXPECT_EQ(g.label(), "0:0");
    EXPECT_FALSE(g.timer().setval);
    EXPECT_EQ(g.w.gm().runningRoutines(), managerRoutines + 1);
    g.timer().checkTime(); // over already: no second fade
    // 0.7 s stays short of the 0.75 s delay, and the next 0.06 s brings the total to 0.76 s, just
    // past it.
    g.w.seconds(0.7f);
    EXPECT_EQ(g.w.gm().runningRoutines(), managerRoutines + 1);
    EXPECT_TRUE(g.timer().enabled());
    g.w.seconds(0.06f);
    EXPECT_FALSE(g.timer().enabled()) << "off 0.75 s after the end";
    EXPECT_EQ(g.label(), "0:0");
    // 0.7 + 0.06 + 1.3 = 2.06 s since the end, just past the fade's length.
    g.w.seconds(1.3f);
    EXPECT_FALSE(g.w.shown("UI/Fade")) << "the manager's fade lasts 2 s";
    // Either object would be active had the clock fired its authored hook.
    EXPECT_FALSE(g.w.shown("UI/Win"));
    EXPECT_FALSE(g.w.shown("UI/Lose"));

    // Enabled again it holds the full time, paused until told to run.
    g.timer().setEnabled(true);
    // The count is back at 2 but does not move, and the label keeps its old text because a paused
    // clock does not rewrite it.
    g.w.seconds(1);
    EXPECT_FLOAT_EQ(g.timer().textCount, 2);
    EXPECT_EQ(g.label(), "0:0");
    g.timer().boolenbabled(true);
    g.w.seconds(1);
    EXPECT_NEAR(g.timer().textCount, 1, 1e-3);
}

// Bodies moved into the target's and the trough's trigger volumes by hand.
struct Relays : testing_support::SceneFixture {
    // Every tagged body starts at y = -20 or lower, clear of both volumes, and is kinematic so
    // that it stays where a test puts it. The journal is shared between tests, hence the clearing
    // once the scene is built.
    Relays()
        : SceneFixture(R"({"objects":[
            {"name":"Referee","components":[{"type":"Probe"}]},
            {"name":"Target","position":[0,0,0],"components":[{"type":"BoxCollider","isTrigger":true},
              {"type":"boxtrigger","OnEnter":)" +
                           activity_test::note("target") + R"(}]},
            {"name":"Trough","position":[20,0,0],"components":[{"type":"BoxCollider","isTrigger":true},
              {"type":"box1trigger","time":0.5,"OnEnter":)" +
                           activity_test::note("in") + R"(,"after":)" + activity_test::note("cleared") + R"(}]},
            {"name":"Bolt","tag":"Box","position":[0,-20,0],"components":[{"type":"SphereCollider","radius":0.1},
              {"type":"RigidBody","isKinematic":true}]},
            {"name":"Stone","tag":"Box1","position":[10,-20,0],"components":[{"type":"SphereCollider","radius":0.1},
              {"type":"RigidBody","isKinematic":true}]},
            {"name":"Fallen1","tag":"Box1","position":[20,-20,0],"components":[{"type":"SphereCollider","radius":0.1},
              {"type":"RigidBody","isKinematic":true}]},
            {"name":"Fallen2","tag":"Box1","position":[20,-40,0],"components":[{"type":"SphereCollider","radius":0.1},
              {"type":"RigidBody","isKinematic":true}]}]})",
                       {.registerTypes = activity_test::registerWithProbes}) {
        journal().clear();
    }
    void moveTo(const char* what, eng::Vec3 where) {
        find(what)->setPosition(where);
        // Two frames, so that a physics step can notice the overlap and raise the hook before the
        // caller looks.
        frames(2);
    }
};

TEST(ShootingGallery, OnlyABoltRaisesTheTargetsHook) {
    Relays s;
    s.moveTo("Stone", {0, 0, 0}); // tagged "Box1": not a bolt
    EXPECT_TRUE(journal().empty());
    s.moveTo("Bolt", {0, 0.2f, 0});
    EXPECT_EQ(activity_test::noted("target"), 1);
    EXPECT_EQ(activity_test::noted("in"), 0);
}

TEST(ShootingGallery, EachFallenTargetInTheTroughHasItsOwnFollowUp) {
    Relays s;
    s.moveTo("Bolt", {20, 0, 0}); // a bolt is no fallen target
    EXPECT_TRUE(journal().empty());
    s.moveTo("Fallen1", {20, 0.1f, 0});
    EXPECT_EQ(activity_test::noted("in"), 1);
    // The follow-up waits 0.5 s. The second body enters a little over 0.25 s after the first, so
    // the next pause carries only the first past its wait, and the one after that carries the
    // second. A single shared timer would lose or merge one of them.
    s.seconds(0.25);
    s.moveTo("Fallen2", {20, -0.1f, 0});
    EXPECT_EQ(activity_test::noted("in"), 2);
    EXPECT_EQ(activity_test::noted("cleared"), 0);
    s.seconds(0.25);
    EXPECT_EQ(activity_test::noted("cleared"), 1);
    s.seconds(0.25);
    EXPECT_EQ(activity_test::noted("cleared"), 2);
}

TEST(ShootingGallery, AClockWithNoLabelAndNoManagerStillEnds) {
    testing_support::SceneFixture s(R"({"objects":[{"name":"Clock","components":[
        {"type":"ShootingGameTimer","ShootingTime":1}]}]})",
                                    {.registerTypes = activity_test::registerWithProbes});
    auto* clock = s.get<ShootingGameTimer>("Clock");
    s.seconds(1);
    EXPECT_FALSE(clock->setval);
    // 0.8 s covers the 0.75 s between the end and the switching off, which must not depend on a
    // label or a manager being there.
    s.seconds(0.8);
    EXPECT_FALSE(clock->enabled());
}

} // namespace
