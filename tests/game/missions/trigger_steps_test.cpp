// The trigger volumes that advance a mission: staged hooks in game time, the shared
// action button, who sets a volume off, slow motion, and switched-off volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputKit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/Register.h"
#include "game/flow/GameManager.h"
#include "game/missions/WaitTriggerEvent.h"
#include "game/movement/FlyBehaviour.h"
#include "support/Probe.h"

using namespace game;
using testing_support::journal;

namespace {

constexpr float kDt = 0.02f; // one physics step per frame at normal speed

// An authored call that notes `what` in the journal.
std::string note(const std::string& what) {
    // `what` goes into the JSON unescaped, so it must hold no quotes or backslashes. The Probe on
    // "Log" writes the call to the journal, where TriggerScene::collect picks it up.
    return R"([{"target":"Log","component":"Probe","call":"SetText","arg":")" + what + R"("}])";
}

// The three hooks of a channel: "first", "mid", "last" with the channel's suffix.
std::string stageHooks(const std::string& first, const std::string& mid, const std::string& last,
                       const std::string& suffix = "") {
    // The suffix goes on both the key and the noted word: with "1", the key "TriggerEvents1" notes
    // "first1". What is heard therefore names the channel as well as the stage. The result has no
    // braces or outer commas, so that callers can join two channels inside one component.
    return "\"" + first + suffix + "\":" + note("first" + suffix) + ",\"" + mid + suffix +
           "\":" + note("mid" + suffix) + ",\"" + last + suffix + "\":" + note("last" + suffix);
}

// A volume at the origin with `zone` (one component entry), the action button on a
// canvas, a gameplay manager that shares it, and a kinematic body far off to the left.
std::string sceneWith(const std::string& zone, const std::string& extraRoots = "") {
    // The volume reaches from -1 to 1 on each axis and the mover starts at x = -10, so nothing
    // overlaps at load. The action button starts hidden, which lets a test read its visibility as
    // "armed". `extraRoots` has to begin with a comma, since it follows the last root directly.
    return R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Action","active":false,"components":[
          {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
           "anchoredPosition":[100,100],"sizeDelta":[200,100]},
          {"type":"Image"},{"type":"Button"}]}]},
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"Game","components":[{"type":"GameManager","ActionButton":"Canvas/Action"}]},
      {"name":"Zone","components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},)" +
           zone + R"(]},
      {"name":"Mover","position":[-10,0,0],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[1,1,1]}]})" +
           extraRoots + "]}";
}

struct Heard {
    std::string what;
    double at; // game time when it was heard
};

// Runs one scene and turns the global journal into a timed list of what the hooks said. Tests move
// a body in or out, which also runs enough frames for physics to notice, and then compare names()
// or the times in `heard`.
struct TriggerScene {
    eng::Runtime rt;
    bool loaded = false;
    std::vector<Heard> heard;
    // How far into the journal collect() has read. It is separate from heard.size(), so a test may
    // clear `heard` halfway without old lines coming back.
    size_t seen = 0;

    explicit TriggerScene(const std::string& scene) {
        // Game speed is global and outlives a scene, so it is set before loading and again in the
        // destructor; tests here leave it slowed or stopped.
        eng::Time::setTimeScale(1);
        eng::Registry& r = eng::Registry::instance();
        // The component types have to be registered before the load, which builds them from the
        // type names in the scene text.
        registerGame(r);
        testing_support::registerProbes();
        eng::installUiInput(rt);
        rt.service<eng::UiSystem>()->setScreenSize({1280, 720});
        rt.addSceneSource("GamePlay", scene);
        loaded = rt.loadSceneNow("GamePlay");
        EXPECT_TRUE(loaded) << rt.lastLoadError();
        // The journal is shared between tests. It has to be emptied before the first collect(),
        // because `seen` starts at 0 and would otherwise take in lines from earlier tests or from
        // loading.
        journal().clear();
        frames(1);
    }
    ~TriggerScene() { eng::Time::setTimeScale(1); }

    eng::SceneObject& at(const std::string& path) {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    eng::SceneObject& button() { return at("Canvas/Action"); }

    // Collects after every frame, so the time noted for a hook is that of the frame it ran in.
    // Collecting once at the end would give all hooks the same time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.frame(kDt);
            collect();
        }
    }
    void collect() {
        for (; seen < journal().size(); ++seen) {
            std::string line = journal()[seen];
            const std::string prefix = "Log.SetText ";
            // A starts-with test: rfind from position 0 can match at the very beginning and
            // nowhere else. Journal lines from other calls are passed over but still counted in
            // `seen`.
            if (line.rfind(prefix, 0) == 0) heard.push_back({line.substr(prefix.size()), eng::Time::time()});
        }
    }
    // Frames until at least one physics step has run at the current speed.
    void step() {
        // Slow motion stretches a physics step over many frames. With a fixed step of 0.02 s,
        // normal speed gives ceil(1.0001) + 1 = 3 frames, speed 0.2 gives 7 and speed 0.02 gives
        // 52. The small addend guards against a quotient rounded just below a whole number. At
        // speed 0 no number of frames would do, so one is run.
        const float perFrame = kDt * eng::Time::timeScale();
        frames(perFrame > 0 ? static_cast<int>(std::ceil(eng::Time::fixedDeltaTime() / perFrame + 1e-4)) + 1 : 1);
    }
    // Puts the body straight into the volume. Calling it again while the body is inside changes
    // nothing, so it does not count as a second entry.
    void moveIn(const std::string& mover = "Mover") {
        at(mover).setPosition({0, 0, 0});
        step();
    }
    void moveOut(const std::string& mover = "Mover") {
        at(mover).setPosition({-10, 0, 0});
        step();
    }
    // Presses through the UI system's pointer events instead of calling onClick, so visibility
    // counts as it does for a player's finger. No frame runs here: whatever is heard right after
    // was run by the press itself. A failed ASSERT leaves this helper, not the calling test.
    void tapButton() {
        eng::UiSystem& ui = *rt.service<eng::UiSystem>();
        eng::Vec2 p;
        ASSERT_TRUE(ui.touchPoint(button(), p));
        ui.pointerDown(1, p);
        ui.pointerUp(1, p);
        collect();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.what);
        return out;
    }
};

// ---- staged hooks ----

struct StagedCase {
    const char* name;
    std::string zone;
    const char* tag;
    std::string suffix; // "" main channel, "1" second channel
};

class StagedHooks : public ::testing::TestWithParam<StagedCase> {};

// The waits add up: mid comes 1 s after first and last another 2 s later, so at 3 s. The stop
// comes half a second in and lasts 300 frames, 6 s of real time, which would finish the sequence
// if it ran on real time. The 200 frames afterwards are 4 s, enough for the 2.5 s left.
TEST_P(StagedHooks, FireAtZeroOneAndThreeSecondsOfGameTimeAndHoldWhileTimeStops) {
    TriggerScene s(sceneWith(GetParam().zone));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag(GetParam().tag);
    s.moveIn();
    const std::string x = GetParam().suffix;
    ASSERT_EQ(s.names(), std::vector<std::string>{"first" + x}) << "the first hook fires on entry";
    s.frames(25);               // half a second in
    eng::Time::setTimeScale(0); // a task panel opens
    s.frames(300);
    EXPECT_EQ(s.heard.size(), 1u) << "stopped time holds the sequence";
    eng::Time::setTimeScale(1);
    s.frames(200);
    ASSERT_EQ(s.names(), (std::vector<std::string>{"first" + x, "mid" + x, "last" + x}));
    // Measured in game time, so the stop in between does not show. The allowance of one and a half
    // frames covers a wait that ends between two frames.
    EXPECT_NEAR(s.heard[1].at - s.heard[0].at, 1, 1.5 * kDt);
    EXPECT_NEAR(s.heard[2].at - s.heard[0].at, 3, 1.5 * kDt);
}

// Both channels are filled, so a tag that reached the wrong one would be heard as "first" instead
// of "first1", or the other way round. The two waits have no suffix and serve both channels.
const std::string kWaitTrigger = R"({"type":"WaitTrigger","eventmidwait":1,"eventwait":2,)" +
                                 stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "," +
                                 stageHooks("TriggerEvents", "MidEvent", "WaitEvent", "1") + "}";
// Marked as interactive, yet the cases using it expect the first hook on entry, without a press.
const std::string kWinAndLose = R"({"type":"WinAndLoseTrigger","eventmidwait":1,"eventwait":2,"Interacted":true,)" +
                                stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "," +
                                stageHooks("TriggerEvents", "MidEvent", "WaitEvent", "1") + "}";
// One channel only, and the waits go by other keys than in the two steps above: mideventwait and
// lasteventwait.
const std::string kWaitTriggerEvent = R"({"type":"WaitTriggerEvent","mideventwait":1,"lasteventwait":2,)" +
                                      stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "}";

// The tag picks the channel. AI2 is the opponent for WaitTrigger and AI1 for WinAndLoseTrigger,
// which also sends boxes and other cars to the second channel.
INSTANTIATE_TEST_SUITE_P(Members, StagedHooks,
                         ::testing::Values(StagedCase{"WaitTriggerPlayer", kWaitTrigger, "Player", ""},
                                           StagedCase{"WaitTriggerCar", kWaitTrigger, "PlayerCar", ""},
                                           StagedCase{"WaitTriggerHorse", kWaitTrigger, "Horse", ""},
                                           StagedCase{"WaitTriggerOpponent", kWaitTrigger, "AI2", "1"},
                                           StagedCase{"WinAndLosePlayerEvenWhenInteractive", kWinAndLose, "Player", ""},
                                           StagedCase{"WinAndLoseHorse", kWinAndLose, "Horse", ""},
                                           StagedCase{"WinAndLoseRunner", kWinAndLose, "AI1", "1"},
                                           StagedCase{"WinAndLoseBox", kWinAndLose, "Box1", "1"},
                                           StagedCase{"WinAndLoseOtherCar", kWinAndLose, "OtherCar", "1"},
                                           StagedCase{"WaitTriggerEvent", kWaitTriggerEvent, "Player", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second entry neither restarts nor blocks the first sequence, and leaving does not end it. With
// entries at 0 and about 0.5 s the hooks fall at 0, 0.5, 1, 1.5, 3 and 3.5 s, which gives the
// interleaved order below.
TEST(StagedHooks, EveryEntryRunsItsOwnSequence) {
    TriggerScene s(sceneWith(kWaitTrigger));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    s.frames(20);
    s.moveOut();
    s.at("Mover").setPosition({0, 0, 0}); // back in half a second after the first entry
    s.step();
    s.frames(200);
    const std::vector<std::string> both = {"first", "first", "mid", "mid", "last", "last"};
    ASSERT_EQ(s.names(), both);
    EXPECT_NEAR(s.heard[1].at - s.heard[0].at, 0.5, 2 * kDt);
    EXPECT_NEAR(s.heard[3].at - s.heard[2].at, 0.5, 2 * kDt);
    // Last hook of the second sequence against its own first: the full 3 s again, so the two do
    // not share a clock.
    EXPECT_NEAR(s.heard[5].at - s.heard[1].at, 3, 1.5 * kDt);
}

// No waits are authored here, so all three stages pass within a few frames. Entering asks for the
// Player tag, but leaving does not: the player's visit runs the step twice and the crate's once.
TEST(StagedHooks, WaitTriggerEventRunsAgainWhenAnythingLeaves) {
    TriggerScene s(
        sceneWith(R"({"type":"WaitTriggerEvent",)" + stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "}",
                  R"(,{"name":"Crate","position":[-20,0,0],"components":[
          {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[1,1,1]}]})"));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    s.moveOut();
    s.frames(3);
    EXPECT_EQ(s.names(), (std::vector<std::string>{"first", "mid", "last", "first", "mid", "last"}));
    // Drops the six names already checked; the journal position stays, so they are not read again.
    s.heard.clear();
    s.moveIn("Crate"); // an untagged crate: entering does nothing, leaving runs the step
    s.frames(3);
    EXPECT_TRUE(s.heard.empty());
    s.moveOut("Crate");
    s.frames(3);
    EXPECT_EQ(s.names(), (std::vector<std::string>{"first", "mid", "last"}));
}

TEST(StagedHooks, SimpleInvokeRunsTheStagesAndLeavesTheButtonAlone) {
    TriggerScene s(sceneWith(R"({"type":"WaitTriggerEvent","mideventwait":0.5,"lasteventwait":0.5,)" +
                             stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "}"));
    ASSERT_TRUE(s.loaded);
    s.button().setActive(true);
    auto* step = s.at("Zone").getComponent<WaitTriggerEvent>();
    ASSERT_NE(step, nullptr);
    step->SimpleInvokeWithOutButton();
    // Collected before any frame, so a hook run inside the call is timed at the moment of the call
    // and not a frame later.
    s.collect();
    EXPECT_TRUE(s.button().activeSelf());
    EXPECT_EQ(step->runningRoutines(), 1);
    // Stops on the frame that brings the third hook, with a limit of 100 frames, 2 s against the 1
    // s needed. The exact stop matters for the check on runningRoutines below, which allows the
    // routine one more frame.
    for (int i = 0; i < 100 && s.heard.size() < 3; ++i) s.frames(1);
    ASSERT_EQ(s.names(), (std::vector<std::string>{"first", "mid", "last"}));
    EXPECT_NEAR(s.heard[2].at - s.heard[0].at, 1, 1.5 * kDt);
    s.frames(1);
    EXPECT_EQ(step->runningRoutines(), 0) << "it ends by the frame after its last hook";
    EXPECT_TRUE(s.button().activeSelf());
}

// ---- who sets a volume off ----

struct TagCase {
    const char* name;
    std::string zone;
    const char* tag;
    std::vector<std::string> heard; // right after entering
};

class WhoSetsItOff : public ::testing::TestWithParam<TagCase> {};

// moveIn runs for a few hundredths of a second, far less than the 1 s before a middle hook. An
// empty list therefore means that the tag started nothing at all.
TEST_P(WhoSetsItOff, OnlyTheRightTagsRunTheHooks) {
    TriggerScene s(sceneWith(GetParam().zone));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag(GetParam().tag);
    s.moveIn();
    EXPECT_EQ(s.names(), GetParam().heard);
}

// Both enter steps keep their hook under the key OnEnemyEnter, although this one answers to the
// Player tag and the next to Enemy and thief.
const std::string kPlayerEnter = R"({"type":"OnTriggerEnterEvent","OnEnemyEnter":)" + note("hit") + "}";
const std::string kEnemyEnter = R"({"type":"onEnemyTriggerEnter","OnEnemyEnter":)" + note("hit") + "}";

INSTANTIATE_TEST_SUITE_P(Tags, WhoSetsItOff,
                         ::testing::Values(TagCase{"WaitTriggerIgnoresEnemy", kWaitTrigger, "Enemy", {}},
                                           TagCase{"WaitTriggerIgnoresOtherOpponent", kWaitTrigger, "AI1", {}},
                                           TagCase{"WaitTriggerIgnoresUntagged", kWaitTrigger, "Untagged", {}},
                                           TagCase{"WinAndLoseIgnoresEnemy", kWinAndLose, "Enemy", {}},
                                           TagCase{"WaitTriggerEventIgnoresCar", kWaitTriggerEvent, "PlayerCar", {}},
                                           TagCase{"WaitTriggerEventIgnoresHorse", kWaitTriggerEvent, "Horse", {}},
                                           TagCase{"PlayerEnterHearsPlayer", kPlayerEnter, "Player", {"hit"}},
                                           TagCase{"PlayerEnterIgnoresEnemy", kPlayerEnter, "Enemy", {}},
                                           TagCase{"PlayerEnterIgnoresCar", kPlayerEnter, "PlayerCar", {}},
                                           TagCase{"EnemyEnterHearsEnemy", kEnemyEnter, "Enemy", {"hit"}},
                                           TagCase{"EnemyEnterHearsThief", kEnemyEnter, "thief", {"hit"}},
                                           TagCase{"EnemyEnterIgnoresPlayer", kEnemyEnter, "Player", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three full visits give three hits, so the step does not use itself up after the first.
TEST(WhoSetsItOff, EnterHooksFireOnEveryEntry) {
    TriggerScene s(sceneWith(kPlayerEnter));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    for (int i = 0; i < 3; ++i) {
        s.moveIn();
        s.frames(2);
        s.moveOut();
    }
    EXPECT_EQ(s.names(), (std::vector<std::string>{"hit", "hit", "hit"}));
}

// ---- the action button ----

struct ButtonCase {
    const char* name;
    std::string zone;
    std::string pressed;        // what the press runs at once
    bool leavingClearsHandlers; // leaving also takes the press handler off
};

class ActionButtonSteps : public ::testing::TestWithParam<ButtonCase> {};

// A press has to run the step within the tap, before any frame, and hide the button. After a
// leave, the two NewWaitTrigger steps keep their handler on the hidden button while the others
// take it off. Either way a second entry must end with one handler, not two.
TEST_P(ActionButtonSteps, EnteringArmsLeavingDisarmsAndOnePressRunsTheStepOnce) {
    TriggerScene s(sceneWith(GetParam().zone));
    ASSERT_TRUE(s.loaded);
    eng::Button* b = s.button().getComponent<eng::Button>();
    s.at("Mover").setTag("Player");
    s.moveIn();
    EXPECT_TRUE(s.button().activeSelf()) << "entering shows the action button";
    EXPECT_TRUE(s.heard.empty()) << "and nothing else";
    s.moveOut();
    EXPECT_FALSE(s.button().activeSelf());
    EXPECT_EQ(b->onClick.listenerCount(), GetParam().leavingClearsHandlers ? 0u : 1u);
    s.moveIn();
    s.moveIn(); // still inside: no second arming
    EXPECT_EQ(b->onClick.listenerCount(), 1u) << "arming never stacks handlers";
    s.tapButton();
    EXPECT_EQ(s.names(), std::vector<std::string>{GetParam().pressed});
    EXPECT_FALSE(s.button().activeSelf()) << "the press hides the button at once";
    s.tapButton(); // a hidden button takes no press
    s.frames(5);
    // names() returns a new vector on every call, so begin and end have to come from one kept
    // copy. The first stage is counted, not the whole list compared, because later stages may have
    // run in these five frames.
    const std::vector<std::string> names = s.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), GetParam().pressed), 1);
}

// The first two steps name no button and get the one shared by the GameManager. The other three
// name the same object through actionbtn.
INSTANTIATE_TEST_SUITE_P(
    Members, ActionButtonSteps,
    ::testing::Values(
        ButtonCase{"WaitTriggerOnTheSharedButton",
                   R"({"type":"WaitTrigger","Interacted":true,)" +
                       stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "}",
                   "first", true},
        ButtonCase{"WaitTriggerEventOnTheSharedButton",
                   R"({"type":"WaitTriggerEvent","Interacted":true,)" +
                       stageHooks("TriggerEvents", "MidEvent", "WaitEvent") + "}",
                   "first", true},
        ButtonCase{"NewWaitTrigger",
                   R"({"type":"NewWaitTrigger","actionbtn":"Canvas/Action","mideventwait":1,"Beforework":)" +
                       note("before") + R"(,"afterwork":)" + note("after") + "}",
                   "before", false},
        ButtonCase{"NewWaitTrigger1",
                   R"({"type":"NewWaitTrigger1","actionbtn":"Canvas/Action","mideventwait":1,"Beforework":)" +
                       note("before") + R"(,"afterwork":)" + note("after") + "}",
                   "before", false},
        ButtonCase{"TriggerEvent",
                   R"({"type":"TriggerEvent","actionbtn":"Canvas/Action","TriggerEvents":)" + note("go") +
                       R"(,"AfterTriggerEvent":)" + note("never") + "}",
                   "go", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two volumes share the button, 10 apart on z, with one player-tagged body each. The mover stays
// in the first volume throughout, so that volume does not arm again by itself and the runner's
// entry is the newest.
TEST(ActionButtonSteps, TheLastArmedTriggerOwnsTheSharedButton) {
    const std::string second = R"(,{"name":"Zone2","position":[0,0,10],"components":[
        {"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
        {"type":"WaitTrigger","Interacted":true,"TriggerEvents":)" +
                               note("second") + "}]}";
    TriggerScene s(sceneWith(R"({"type":"WaitTrigger","Interacted":true,"TriggerEvents":)" + note("first") + "}",
                             second + R"(,{"name":"Runner","position":[-20,0,0],"tag":"Player","components":[
          {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[1,1,1]}]})"));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    s.at("Runner").setPosition({0, 0, 10});
    s.step();
    s.tapButton();
    EXPECT_EQ(s.names(), std::vector<std::string>{"second"}) << "the press answers the newest arming only";

    // The runner comes back to the second volume, which arms the button again. The first
    // volume, switched off now, no longer owns the button: it stays as it is.
    s.at("Runner").setPosition({0, 0, -20});
    s.step();
    s.at("Runner").setPosition({0, 0, 10});
    s.step();
    // Makes sure the button was armed again after the press hid it; otherwise the next check would
    // say nothing about who owns it.
    ASSERT_TRUE(s.button().activeSelf());
    s.at("Zone").setActive(false);
    EXPECT_TRUE(s.button().activeSelf());
    // The owner switched off takes its handler with it and puts the button away.
    s.at("Zone2").setActive(false);
    EXPECT_FALSE(s.button().activeSelf());
    EXPECT_EQ(s.button().getComponent<eng::Button>()->onClick.listenerCount(), 0u);
}

TEST(ActionButtonSteps, AGoneTriggerLeavesNoHandlerBehind) {
    TriggerScene s(
        sceneWith(R"({"type":"TriggerEvent","actionbtn":"Canvas/Action","TriggerEvents":)" + note("go") + "}"));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    ASSERT_TRUE(s.button().activeSelf());
    // The player is still inside when the trigger goes, so no leave comes first to disarm the
    // button. The cleanup has to come from the trigger's own removal.
    s.at("Zone").destroy();
    s.frames(1);
    EXPECT_FALSE(s.button().activeSelf());
    s.button().setActive(true); // shown again by something else: the press reaches nobody
    s.tapButton();
    s.frames(2);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_EQ(s.button().getComponent<eng::Button>()->onClick.listenerCount(), 0u);
}

TEST(ActionButtonSteps, InteractiveStepWithoutAButtonArmsNothing) {
    // Written out by hand because sceneWith brings a button and a GameManager along. Here neither
    // step can find a button, and both have to take the entry and the leave without running their
    // hooks.
    TriggerScene s(R"({"objects":[
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"Zone","components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
        {"type":"WaitTrigger","Interacted":true,"TriggerEvents":)" +
                   note("first") + R"(},{"type":"TriggerEvent","TriggerEvents":)" + note("go") + R"(}]},
      {"name":"Mover","tag":"Player","position":[-10,0,0],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[1,1,1]}]}]})");
    ASSERT_TRUE(s.loaded);
    s.moveIn();
    s.moveOut();
    s.frames(5);
    EXPECT_TRUE(s.heard.empty());
}

// ---- bringing a flying player down ----

struct FlightCase {
    const char* name;
    std::string zone;
    bool press;       // else the player leaves
    bool cancelAfter; // the flight-cancel switch at the end
};

class FlightCancel : public ::testing::TestWithParam<FlightCase> {};

// Entering sets CancelFly on the player's FlyBehaviour. A press clears it for both steps, but on
// leaving they differ: NewWaitTrigger clears it, TriggerEvent leaves it set.
TEST_P(FlightCancel, EnteringForbidsFlightUntilThePressOrTheWayOut) {
    TriggerScene s(sceneWith(GetParam().zone));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    // The scene's mover cannot fly, so the component is added here, with a frame to settle before
    // the entry that looks for it.
    auto* fly = s.at("Mover").addComponent<FlyBehaviour>();
    s.frames(1);
    s.moveIn();
    EXPECT_TRUE(fly->CancelFly);
    if (GetParam().press)
        s.tapButton();
    else
        s.moveOut();
    EXPECT_EQ(fly->CancelFly, GetParam().cancelAfter);
    EXPECT_FALSE(s.button().activeSelf());
}

const std::string kLanding =
    R"({"type":"NewWaitTrigger","actionbtn":"Canvas/Action","Beforework":)" + note("before") + "}";
const std::string kLandingOnce =
    R"({"type":"TriggerEvent","actionbtn":"Canvas/Action","TriggerEvents":)" + note("go") + "}";

INSTANTIATE_TEST_SUITE_P(Members, FlightCancel,
                         ::testing::Values(FlightCase{"NewWaitTriggerPress", kLanding, true, false},
                                           FlightCase{"NewWaitTriggerLeave", kLanding, false, false},
                                           FlightCase{"TriggerEventPress", kLandingOnce, true, false},
                                           FlightCase{"TriggerEventLeaveKeepsItForbidden", kLandingOnce, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- slow motion ----

enum class Ending { Leave, Press, SwitchOff };

struct SlowCase {
    const char* name;
    std::string zone;
    float slowed; // the speed while the player is inside
    Ending ending;
};

class SlowMotion : public ::testing::TestWithParam<SlowCase> {};

// While the player is inside, step() grows with the slowdown, so the held speed is checked over
// real physics steps. At the end, the press and the switch-off run no frames, so those two have to
// restore the speed on the spot.
TEST_P(SlowMotion, SetWhileInsideAndNormalSpeedAfter) {
    TriggerScene s(sceneWith(GetParam().zone));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), GetParam().slowed);
    s.step();
    s.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), GetParam().slowed) << "held while the player stays";
    switch (GetParam().ending) {
    case Ending::Leave: s.moveOut(); break;
    case Ending::Press: s.tapButton(); break;
    case Ending::SwitchOff: s.at("Zone").setActive(false); break;
    }
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

const std::string kOnstay = R"({"type":"Onstay"})";
const std::string kCrawl =
    R"({"type":"NewWaitTrigger1","actionbtn":"Canvas/Action","Beforework":)" + note("before") + "}";

// In the crawl cases kDt serves as a speed, not as a frame length: 0.02, a fiftieth of normal.
INSTANTIATE_TEST_SUITE_P(Members, SlowMotion,
                         ::testing::Values(SlowCase{"OnstayLeave", kOnstay, 0.2f, Ending::Leave},
                                           SlowCase{"OnstaySwitchedOff", kOnstay, 0.2f, Ending::SwitchOff},
                                           SlowCase{"CrawlLeave", kCrawl, kDt, Ending::Leave},
                                           SlowCase{"CrawlPress", kCrawl, kDt, Ending::Press},
                                           SlowCase{"CrawlSwitchedOff", kCrawl, kDt, Ending::SwitchOff}),
                         [](const auto& info) { return std::string(info.param.name); });

// The speed is set again while the player stays, not just on entry, so a change from outside lasts
// no longer than the next step. Once the player has left, the step lets go: switching the volume
// off must not turn a stopped game back to 1.
TEST(SlowMotion, OnstayWinsBackTheSpeedEachStepInside) {
    TriggerScene s(sceneWith(kOnstay));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    eng::Time::setTimeScale(1); // something else speeds the world up
    s.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    s.moveOut();
    eng::Time::setTimeScale(0); // a task panel after the player left stays stopped
    s.at("Zone").setActive(false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
}

TEST(SlowMotion, OnstayIgnoresOthers) {
    TriggerScene s(sceneWith(kOnstay));
    ASSERT_TRUE(s.loaded);
    // With another tag inside, the speed stays at 1 both on entry and during the stay.
    s.at("Mover").setTag("Enemy");
    s.moveIn();
    s.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

// ---- switched-off volumes ----

struct OffCase {
    const char* name;
    std::string zone;
    bool deactivateObject; // else disable the component
};

class SwitchedOff : public ::testing::TestWithParam<OffCase> {};

TEST_P(SwitchedOff, HearsNothing) {
    TriggerScene s(sceneWith(GetParam().zone));
    ASSERT_TRUE(s.loaded);
    if (GetParam().deactivateObject) {
        s.at("Zone").setActive(false);
    } else {
        // Switches off everything on the volume but its colliders. The body still enters a live
        // volume, so the silence has to come from the disabled step and not from a contact that
        // did not happen.
        for (eng::Component* c : s.at("Zone").getComponents<eng::Component>())
            if (!dynamic_cast<eng::Collider*>(c)) c->setEnabled(false);
    }
    s.at("Mover").setTag("Player");
    s.moveIn();
    // 200 frames are 4 s, longer than the 3 s of a full sequence, so a late hook would show as
    // well. The leave is tested too, because WaitTriggerEvent also runs on the way out.
    s.frames(200);
    s.moveOut();
    s.frames(200);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_FALSE(s.button().activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Members, SwitchedOff,
    ::testing::Values(
        OffCase{"WaitTriggerObjectOff", kWaitTrigger, true}, OffCase{"WaitTriggerDisabled", kWaitTrigger, false},
        OffCase{"WaitTriggerEventDisabled", kWaitTriggerEvent, false},
        OffCase{"InteractiveDisabled",
                R"({"type":"TriggerEvent","actionbtn":"Canvas/Action","TriggerEvents":)" + note("go") + "}", false},
        OffCase{"OnstayDisabled", kOnstay, false}, OffCase{"PlayerEnterObjectOff", kPlayerEnter, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first hook notes its word and then switches off the very object that runs the sequence. The
// middle hook is due 1 s later, and the 4 s of frames show that the wait does not outlive the
// object's being active.
TEST(SwitchedOff, AStepThatSwitchesItselfOffStopsItsSequence) {
    TriggerScene s(sceneWith(R"({"type":"WaitTrigger","eventmidwait":1,"eventwait":1,
        "TriggerEvents":[{"target":"Log","component":"Probe","call":"SetText","arg":"first"},
                         {"target":"Zone","component":"SceneObject","call":"SetActive","arg":false}],
        "MidEvent":)" + note("mid") +
                             "}"));
    ASSERT_TRUE(s.loaded);
    s.at("Mover").setTag("Player");
    s.moveIn();
    s.frames(200);
    EXPECT_EQ(s.names(), std::vector<std::string>{"first"}) << "a one-shot step";
}

} // namespace
