// The ball run: the steering buttons, the pushes each mode gives the body, the jump
// under the bars, and the obstacles taking hearts until the run is lost, once.
#include <gtest/gtest.h>

#include "ActivityTestSupport.h"
#include "engine/physics/Physics.h"
#include "game/activities/BallMovement.h"
#include "game/activities/OtherBallMovement.h"
#include "game/activities/Player_hit.h"
#include "support/SceneFixture.h"

namespace {

using game::BallMovement;
using game::Player_hit;
using testing_support::journal;

// A floating body, the rider on its own (both clear of the obstacles, which the tests
// touch by hand), three hearts, the jump button, the held
// left button bound to pointer down and up, two obstacles and a practice run.
std::string lane(const std::string& hearts = R"(["Canvas/Heart0","Canvas/Heart1","Canvas/Heart2"])") {
    return R"({"objects":[
      {"name":"Referee","components":[{"type":"Probe"}]},
      {"name":"Box","tag":"Box","position":[0,0.5,0],"components":[{"type":"SphereCollider","radius":0.4},
        {"type":"RigidBody","mass":1,"useGravity":false,"angularDrag":0,"constraints":["FreezeRotation"]}]},
      {"name":"Rider","tag":"Player","position":[0,50,0],"components":[{"type":"CapsuleCollider","height":1.8,"radius":0.3,"isTrigger":true}]},
      {"name":"Run","components":[{"type":"BallMovement","box":"Box","player":"Rider","speed_force":1000,
        "left_Move":3,"right_move":5,"heart":)" +
           hearts + R"(,"jump_button":"Canvas/Jump","before":)" + activity_test::note("jump") + R"(,"after":)" +
           activity_test::note("land") +
           R"(}]},
      {"name":"Practice","components":[{"type":"OtherBallMovement","speed_force":1000,"before":)" +
           activity_test::note("hop") + R"(,"after":)" + activity_test::note("down") + R"(}]},
      {"name":"Bar","position":[0,-50,0],"components":[{"type":"BoxCollider","isTrigger":true},{"type":"Player_hit","ballmovement":"Run",
        "time":0.5,"before":)" +
           activity_test::note("ouch") + R"(,"after":)" + activity_test::note("better") + R"(,"lose":)" +
           activity_test::note("lost") + R"(}]},
      {"name":"Wall","position":[5,-50,0],"components":[{"type":"BoxCollider","isTrigger":true},
        {"type":"Player_hit","ballmovement":"Run","time":0.5,"before":)" +
           activity_test::note("crash") + R"(,"lose":)" + activity_test::note("lost") + R"(}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Heart0","components":[{"type":"Image"}]},{"name":"Heart1","components":[{"type":"Image"}]},
        {"name":"Heart2","components":[{"type":"Image"}]},
        {"name":"Jump","components":[{"type":"RectTransform","anchoredPosition":[300,0]},{"type":"Image"},
          {"type":"Button","onClick":[{"target":"Run","component":"BallMovement","call":"jump"}]}]},
        {"name":"Left","components":[{"type":"RectTransform","anchoredPosition":[-300,0]},{"type":"Image"},
          {"type":"PointerEvents",
           "onPointerDown":[{"target":"Run","component":"BallMovement","call":"Left"}],
           "onPointerUp":[{"target":"Run","component":"BallMovement","call":"Leftf"}]}]}]}]})";
}

struct Lane : testing_support::SceneFixture {
    BallMovement* run = nullptr;
    explicit Lane(const std::string& hearts, float dt)
        : SceneFixture(lane(hearts), {.registerTypes = activity_test::registerWithProbes, .dt = dt}) {
        run = get<BallMovement>("Run");
        journal().clear();
    }
    explicit Lane(float dt = 1.0f / 64.0f) : Lane(R"(["Canvas/Heart0","Canvas/Heart1","Canvas/Heart2"])", dt) {}
    eng::RigidBody& body() const { return *find("Box")->getComponent<eng::RigidBody>(); }
    // Calls an operation by the name the scene data binds.
    void call(const char* component, const char* path, const std::string& op) {
        const eng::TypeInfo* t = eng::Registry::instance().find(component);
        ASSERT_NE(t, nullptr);
        const eng::OpInfo* o = t->op(op, eng::ArgKind::None);
        ASSERT_NE(o, nullptr) << op;
        eng::Component* c = t->find(*find(path));
        ASSERT_NE(c, nullptr);
        o->call(*c, eng::Arg{});
    }
    void touch(const char* obstacle, const char* who) {
        find(obstacle)->getComponent<Player_hit>()->onTriggerEnter(*find(who)->getComponent<eng::Collider>());
    }
    std::vector<bool> hearts() const {
        return {active("Canvas/Heart0"), active("Canvas/Heart1"), active("Canvas/Heart2")};
    }
};

TEST(BallRun, TheButtonsSetTheirFlags) {
    struct Case {
        const char* op;
        bool forword, lef, ri, back, Lb, Rb, Lbf, Rbf;
    };
    // Applied in order on one run: the held pairs on top of the modes, the forward
    // pair crossed (Left_FORWORD holds Rbf), and no button brings forward back.
    const Case cases[] = {
        {"Left", true, false, false, false, true, false, false, false},
        {"right", true, false, false, false, true, true, false, false},
        {"Left_FORWORD", true, false, false, false, true, true, false, true},
        {"rightFORWORD", true, false, false, false, true, true, true, true},
        {"Leftf", true, false, false, false, false, true, true, true},
        {"rightf", true, false, false, false, false, false, true, true},
        {"Left_FORWORDf", true, false, false, false, false, false, true, false},
        {"rightFORWORDf", true, false, false, false, false, false, false, false},
        {"left_forword", false, true, false, false, false, false, false, false},
        {"right_forword", false, false, true, false, false, false, false, false},
        {"backword", false, false, false, true, false, false, false, false},
    };
    for (const char* component : {"BallMovement", "OtherBallMovement"}) {
        Lane s;
        const char* path = std::string(component) == "BallMovement" ? "Run" : "Practice";
        auto* b = static_cast<game::BallSteering*>(eng::Registry::instance().find(component)->find(*s.find(path)));
        for (const Case& c : cases) {
            s.call(component, path, c.op);
            EXPECT_EQ(b->forword, c.forword) << component << " " << c.op;
            EXPECT_EQ(b->lef, c.lef) << component << " " << c.op;
            EXPECT_EQ(b->ri, c.ri) << component << " " << c.op;
            EXPECT_EQ(b->back, c.back) << component << " " << c.op;
            EXPECT_EQ(b->Lb, c.Lb) << component << " " << c.op;
            EXPECT_EQ(b->Rb, c.Rb) << component << " " << c.op;
            EXPECT_EQ(b->Lbf, c.Lbf) << component << " " << c.op;
            EXPECT_EQ(b->Rbf, c.Rbf) << component << " " << c.op;
        }
    }
}

TEST(BallRun, TheHeldLeftButtonFollowsTheFinger) {
    Lane s;
    s.act("down Canvas/Left");
    s.frames(1);
    EXPECT_TRUE(s.run->Lb);
    s.act("up Canvas/Left");
    s.frames(1);
    EXPECT_FALSE(s.run->Lb);
}

TEST(BallRun, EachModePushesTheBodyInOneFrame) {
    // Frames of one fixed step each: the push added in a frame's update is the force of
    // the next step. At 60 Hz a mode pushes by speed_force x 0.02 = 20 N and a held
    // button by its own amount; a 0.02 s frame is 1.2 such frames.
    struct Case {
        std::vector<const char*> ops;
        eng::Vec3 push; // per 60 Hz frame
    };
    const Case cases[] = {
        {{}, {20, 0, 0}},
        {{"right_forword"}, {0, 0, 20}},
        {{"left_forword"}, {0, 0, 20}}, // the same way as ri
        {{"backword"}, {-20, 0, 0}},
        {{"Left"}, {20, 0, 3}},
        {{"right"}, {20, 0, 5}},
        {{"Left_FORWORD"}, {23, 0, 0}},
        {{"rightFORWORD"}, {25, 0, 0}},
        {{"backword", "Left", "rightFORWORD"}, {-15, 0, 3}},
    };
    for (const Case& c : cases) {
        Lane s(0.02f);
        for (const char* op : c.ops) s.call("BallMovement", "Run", op);
        s.body().setVelocity(eng::Vec3(0));
        s.frames(1); // the step takes the load frame's push; this frame adds the new one
        s.body().setVelocity(eng::Vec3(0));
        s.frames(1);
        const eng::Vec3 expected = c.push * 1.2f * 0.02f; // impulse of one 0.02 s step on 1 kg
        EXPECT_NEAR(glm::distance(s.body().velocity(), expected), 0, 1e-4)
            << c.ops.size() << " ops, expected " << expected.x << " " << expected.z;
    }
}

TEST(BallRun, PushesDoNotDependOnTheFrameRateAndAPausedWorldGathersNone) {
    auto speedAfterOneSecond = [](float dt, bool pauseFirst) {
        Lane s(dt);
        s.body().setVelocity(eng::Vec3(0));
        if (pauseFirst) {
            eng::Time::setTimeScale(0);
            s.seconds(2);
            eng::Time::setTimeScale(1);
        }
        s.seconds(1);
        return s.body().velocity().x;
    };
    const float at60 = speedAfterOneSecond(1.0f / 60, false);
    EXPECT_NEAR(at60, 24, 24 * 0.05f) << "20 N for each of 60 frames, taken over 0.02 s steps, on 1 kg";
    EXPECT_NEAR(speedAfterOneSecond(1.0f / 30, false), at60, at60 * 0.05f);
    EXPECT_NEAR(speedAfterOneSecond(1.0f / 120, false), at60, at60 * 0.05f);
    EXPECT_NEAR(speedAfterOneSecond(1.0f / 60, true), at60, at60 * 0.05f) << "no stored-up kick after a pause";
}

TEST(BallRun, TheJumpShortensTheRiderForOneSecond) {
    Lane s;
    auto* capsule = s.find("Rider")->getComponent<eng::CapsuleCollider>();
    auto* button = s.get<eng::Button>("Canvas/Jump");
    s.act("tap Canvas/Jump");
    s.frames(2);
    EXPECT_FLOAT_EQ(capsule->height(), 0.78f);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(activity_test::noted("jump"), 1);
    s.act("tap Canvas/Jump"); // not usable mid-jump
    s.frames(2);
    EXPECT_EQ(activity_test::noted("jump"), 1);
    s.seconds(0.9);
    EXPECT_EQ(activity_test::noted("land"), 0);
    s.seconds(0.1);
    EXPECT_EQ(activity_test::noted("land"), 1);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f) << "back to the rider's own height";
    EXPECT_TRUE(button->interactable);

    // Switched off mid-jump, the rider still stands up again.
    s.run->jump();
    s.find("Run")->setActive(false);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_TRUE(button->interactable);

    // The practice run's jump is only its hooks.
    s.call("OtherBallMovement", "Practice", "jump");
    EXPECT_EQ(activity_test::noted("hop"), 1);
    s.seconds(1);
    EXPECT_EQ(activity_test::noted("down"), 1);
}

TEST(BallRun, ThreeHitsLoseTheRunOnce) {
    Lane s;
    s.touch("Bar", "Rider");
    EXPECT_EQ(BallMovement::Hit, 1);
    EXPECT_EQ(s.hearts(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(activity_test::noted("ouch"), 1);
    s.seconds(0.5);
    EXPECT_EQ(activity_test::noted("better"), 1);

    s.touch("Bar", "Rider");
    EXPECT_EQ(s.hearts(), (std::vector<bool>{false, false, true}));
    s.seconds(1);
    EXPECT_EQ(activity_test::noted("lost"), 0);

    journal().clear();
    s.touch("Bar", "Rider");
    EXPECT_EQ(BallMovement::Hit, 3);
    EXPECT_EQ(s.hearts(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(activity_test::noted("ouch"), 2) << "the hit's own and the losing end's";
    s.seconds(0.95);
    EXPECT_EQ(activity_test::noted("lost"), 0);
    s.seconds(0.1);
    EXPECT_EQ(activity_test::noted("lost"), 1);

    // Lost once: more contacts, the rider's or the body's, start nothing.
    journal().clear();
    s.touch("Bar", "Rider");
    s.touch("Wall", "Box");
    s.seconds(2);
    EXPECT_EQ(BallMovement::Hit, 3);
    EXPECT_TRUE(journal().empty());
}

TEST(BallRun, TheBodyTouchingAnObstacleLosesAtOnce) {
    Lane s;
    s.touch("Wall", "Box");
    EXPECT_EQ(BallMovement::Hit, 0);
    EXPECT_EQ(s.hearts(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(activity_test::noted("crash"), 1);
    s.seconds(1.05);
    EXPECT_EQ(activity_test::noted("lost"), 1);
    s.touch("Bar", "Rider"); // too late to cost a heart
    EXPECT_EQ(BallMovement::Hit, 0);

    // Anything else touching an obstacle is no hit.
    Lane other;
    other.find("Rider")->setTag("Untagged");
    other.touch("Bar", "Rider");
    EXPECT_EQ(BallMovement::Hit, 0);
    EXPECT_TRUE(journal().empty());
}

TEST(BallRun, MissingHeartsAreSkippedButTheHitsCount) {
    Lane s(R"(["Canvas/Heart0"])", 1.0f / 64);
    for (int i = 0; i < 3; ++i) s.touch("Bar", "Rider");
    EXPECT_EQ(BallMovement::Hit, 3);
    EXPECT_EQ(s.hearts(), (std::vector<bool>{false, true, true}));
    s.seconds(1.05);
    EXPECT_EQ(activity_test::noted("lost"), 1);

    // Starting a run again clears the count.
    Lane again;
    EXPECT_EQ(BallMovement::Hit, 0);
    EXPECT_FALSE(BallMovement::Lost);
}

// Through physics: the body, pushed along the lane, runs its rider into a bar.
TEST(BallRun, TheRiderOnTheBodyHitsABarByContact) {
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Box","tag":"Box","position":[0,0.5,0],"components":[{"type":"SphereCollider","radius":0.4},
        {"type":"RigidBody","useGravity":false,"constraints":["FreezeRotation"]}],"children":[
        {"name":"Rider","tag":"Player","position":[0,1.3,0],"components":[
          {"type":"CapsuleCollider","height":1.8,"radius":0.3,"isTrigger":true}]}]},
      {"name":"Run","components":[{"type":"BallMovement","box":"Box","player":"Box/Rider","speed_force":1000}]},
      {"name":"Bar","position":[3,2.4,0],"components":[{"type":"BoxCollider","size":[0.2,0.3,4],"isTrigger":true},
        {"type":"Player_hit","ballmovement":"Run"}]}]})",
                                    {.registerTypes = activity_test::registerWithProbes});
    s.seconds(1);
    EXPECT_GT(s.find("Box")->position().x, 3.5f);
    EXPECT_EQ(BallMovement::Hit, 1);
}

TEST(BallRun, MissingReferencesAreSkipped) {
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Referee","components":[{"type":"Probe"}]},
      {"name":"Run","components":[{"type":"BallMovement","heart":[null],"after":)" +
                                        activity_test::note("land") + R"(}]},
      {"name":"Practice","components":[{"type":"OtherBallMovement"}]},
      {"name":"Rider","tag":"Player","components":[{"type":"CapsuleCollider","isTrigger":true}]},
      {"name":"Bar","components":[{"type":"BoxCollider","isTrigger":true},{"type":"Player_hit","lose":)" +
                                        activity_test::note("lost") + R"(}]}]})",
                                    {.registerTypes = activity_test::registerWithProbes});
    journal().clear();
    auto* run = s.get<BallMovement>("Run");
    run->Left();
    run->jump(); // no rider, no button: only the hooks
    s.seconds(1.05);
    EXPECT_EQ(activity_test::noted("land"), 1);
    // No run to take hearts from: the hits still count and the third loses.
    auto* rider = s.find("Rider")->getComponent<eng::Collider>();
    for (int i = 0; i < 3; ++i) s.find("Bar")->getComponent<Player_hit>()->onTriggerEnter(*rider);
    EXPECT_EQ(BallMovement::Hit, 3);
    s.seconds(1.05);
    EXPECT_EQ(activity_test::noted("lost"), 1);
}

} // namespace
