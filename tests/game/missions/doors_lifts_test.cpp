// Doors, the lift, the bus stop and the guide arrows, played the way a player meets
// them: walking into their volumes and pressing the on-screen buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputKit.h"
#include "engine/kits/CarPhysics.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/Register.h"
#include "game/missions/Arrow.h"
#include "game/missions/BusStop.h"
#include "game/missions/DoorOpenClose.h"
#include "game/missions/LifInner.h"
#include "game/missions/NewDoorController.h"
#include "support/Probe.h"

using namespace game;
using testing_support::journal;

namespace {

// Fifty frames make a second, so waits can be checked to the frame: 0.96 s is 48 frames.
constexpr float kDt = 0.02f; // one physics step per frame

// A button 150 wide and 100 high, placed from the canvas corner. Callers keep `x` at least 150
// apart, so that no button covers another and a tap reaches the one it is meant for. It starts
// inactive: whatever shows it later is the code under test.
std::string button(const std::string& name, float x) {
    return R"({"name":")" + name + R"(","active":false,"components":[
        {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
         "anchoredPosition":[)" +
           std::to_string(x) + R"(,100],"sizeDelta":[150,100]},{"type":"Image"},{"type":"Button"}]})";
}

// A trigger box reaching one unit each way from `at`. Both `at` and `component` are pasted in as
// JSON text, so `at` must be a whole array and `component` one or more whole objects, without a
// comma at either end.
std::string volume(const std::string& name, const std::string& at, const std::string& component) {
    return R"({"name":")" + name + R"(","position":)" + at +
           R"(,"components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},)" + component + "]}";
}

// The buttons on a canvas, the gameplay manager that shares them, the player far off,
// and whatever `roots` adds.
std::string sceneWith(const std::string& roots) {
    // `roots` follows a comma, so it must hold at least one object and must not begin with a
    // comma. The player has a body and a collider for the trigger volumes to meet, and starts at x
    // = -20, outside the volumes the tests add.
    return R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
           button("Action", 100) + "," + button("DoorBtn", 300) + "," + button("LiftBtn", 500) + R"(,
        {"name":"StopBar","components":[{"type":"RectTransform"},{"type":"Slider","minValue":0,"maxValue":999}]}]},
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"Game","components":[{"type":"GameManager","ActionButton":"Canvas/Action",
        "DoorButton":"Canvas/DoorBtn","ActivePlayer":"Player"}]},
      {"name":"Player","tag":"Player","position":[-20,0,0],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[0.6,1.8,0.6]}]},)" +
           roots + "]}";
}

// One state and no transitions: the tests read back the bools that the door code sets, never a
// pose. "Open" serves DoorOpenClose, the other two the pair of NewDoorControllers.
const char* kDoorController = R"({"parameters":[{"name":"Open","type":"bool"},{"name":"DoorInside","type":"bool"},
    {"name":"DoorOutside","type":"bool"}],"layers":[{"name":"Base","states":[{"name":"Shut"}]}]})";

// A clip moving the lift object from height `from` to `to` in `seconds`.
std::string liftClip(float from, float to, float seconds) {
    // The empty path means the object that plays the clip. The curve writes the whole position, so
    // x has to repeat the 40 at which the scene places the lift, or a ride would also shift it
    // sideways.
    return R"({"loop":false,"curves":[{"path":"","property":"position","keys":[{"t":0,"v":[40,)" +
           std::to_string(from) + R"(,0]},{"t":)" + std::to_string(seconds) + R"(,"v":[40,)" + std::to_string(to) +
           R"(,0]}]}]})";
}
// A clip sliding the lift's door panel.
std::string doorClip(float x) {
    // Both keys hold the same place, so the panel stays at `x` for the clip's one second. The
    // tests only ask which clip is playing.
    const std::string at = "[" + std::to_string(x) + ",0,2]";
    return R"({"loop":false,"curves":[{"path":"Panel","property":"position","keys":[{"t":0,"v":)" + at +
           R"(},{"t":1,"v":)" + at + "}]}]}";
}

// A loaded gameplay scene with the player's means of acting on it: walking, tapping and letting
// time pass. A constructor cannot use ASSERT, so a failed load is kept in `loaded`, and each test
// has to assert it before touching the scene.
struct World {
    eng::Runtime rt;
    bool loaded = false;

    explicit World(const std::string& roots) {
        // The time scale is shared by all runtimes in the process, so a test that left it at 0
        // would otherwise freeze this one.
        eng::Time::setTimeScale(1);
        registerGame(eng::Registry::instance());
        testing_support::registerProbes();
        eng::installUiInput(rt);
        rt.service<eng::UiSystem>()->setScreenSize({1280, 720});
        eng::AnimAssets& a = *eng::AnimAssets::get();
        // The controller and the clips go in under the names that the scenes use, ahead of the
        // load.
        a.addControllerSource("Door", kDoorController);
        a.addClipSource("LiftUp", liftClip(0, 5, 4));
        a.addClipSource("LiftDown", liftClip(5, 0, 4));
        a.addClipSource("Door_Open", doorClip(1));
        a.addClipSource("Door_Close", doorClip(0));
        rt.addSceneSource("GamePlay", sceneWith(roots));
        loaded = rt.loadSceneNow("GamePlay");
        EXPECT_TRUE(loaded) << rt.lastLoadError();
        // Drops what the load wrote to the journal, so that a test counts only what happens from
        // the first frame on.
        journal().clear();
        frames(1);
    }

    // Finds inactive objects too, which lets the tests ask whether a hidden button or panel is
    // active. The path must exist in the scene.
    eng::SceneObject& at(const std::string& path) {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T> T& get(const std::string& path) {
        T* t = at(path).getComponent<T>();
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    // Rounds instead of truncating, as a float quotient may fall just short: 5.9 s has to give 295
    // frames, not 294.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kDt))); }
    // The player walks to `p` (its body is kinematic: it goes where it is put).
    void walkTo(const eng::Vec3& p) {
        // This is a jump, so volumes between the old and the new place are not touched. The two
        // frames give physics time to report what was left and what was entered before the caller
        // looks.
        at("Player").setPosition(p);
        frames(2);
    }
    // Presses through the UI system at a point on the button, so a hidden button fails here
    // instead of being clicked regardless. The ASSERT leaves only this helper; the calling test
    // runs on.
    void tap(const std::string& buttonPath) {
        eng::UiSystem& ui = *rt.service<eng::UiSystem>();
        eng::Vec2 p;
        ASSERT_TRUE(ui.touchPoint(at(buttonPath), p)) << buttonPath << " is not on screen";
        ui.pointerDown(1, p);
        ui.pointerUp(1, p);
    }
    bool animBool(const std::string& path, const char* name) { return get<eng::Animator>(path).getBool(name); }
};

// ---- doors ----

const std::string kDoorScene =
    volume("DoorZone", "[0,0,0]", R"({"type":"DoorOpenClose","Door":"Door"})") +
    R"(,{"name":"Door","position":[0,0,2],"components":[{"type":"Animator","controller":"Door"}]})";

TEST(DoorOpenClose, ThreePressesOpenCloseOpenAndTheButtonGoesWithThePlayer) {
    World w(kDoorScene);
    ASSERT_TRUE(w.loaded);
    EXPECT_FALSE(w.at("Canvas/Action").activeSelf());
    w.walkTo({0, 0, 0});
    ASSERT_TRUE(w.at("Canvas/Action").activeSelf()) << "standing at the door shows the action button";
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        w.tap("Canvas/Action");
        w.frames(1);
        seen.push_back(w.animBool("Door", "Open"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

    w.walkTo({-20, 0, 0});
    EXPECT_FALSE(w.at("Canvas/Action").activeSelf());
    // The action button is shared through the gameplay manager, so a listener left behind would
    // let a press made elsewhere still work this door.
    EXPECT_EQ(w.get<eng::Button>("Canvas/Action").onClick.listenerCount(), 0u);
}

// One row of the table; `open` needs one entry for each letter of `ops`, as the two sequences are
// compared whole.
struct DoorOpsCase {
    const char* name;
    bool doorstate;         // as authored
    std::string ops;        // o: DoorOpen, c: DoorClose, p: a press
    std::vector<bool> open; // "Open" after each
};

class DoorOps : public ::testing::TestWithParam<DoorOpsCase> {};

// A press flips `doorstate` and "Open" follows it, while DoorOpen and DoorClose set "Open" alone.
// For "pcpp" from false: the press makes both true, the close clears only "Open", the next press
// turns `doorstate` false so the door stays shut, and the last one opens it.
TEST_P(DoorOps, DirectOpenAndCloseLeaveThePressStateAlone) {
    World w(kDoorScene);
    ASSERT_TRUE(w.loaded);
    auto& door = w.get<DoorOpenClose>("DoorZone");
    door.doorstate = GetParam().doorstate;
    std::vector<bool> open;
    for (char op : GetParam().ops) {
        if (op == 'o') door.DoorOpen();
        if (op == 'c') door.DoorClose();
        if (op == 'p') door.doorcloseopen();
        open.push_back(w.animBool("Door", "Open"));
    }
    EXPECT_EQ(open, GetParam().open);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorOps,
    ::testing::Values(DoorOpsCase{"CloseThenPressOpens", false, "cp", {false, true}},
                      DoorOpsCase{"ClosedByHandAfterAPressNeedsTwoMore", false, "pcpp", {true, false, false, true}},
                      DoorOpsCase{"OpenByHandThenPressStillOpens", false, "op", {true, true}}),
    [](const auto& i) { return std::string(i.param.name); });

// Two volumes, on either side of one door, share the door button. Each controller sets its own
// bool and names the other controller, whose bool has to be cleared, or both directions would be
// set at once.
TEST(NewDoorController, OpeningFromOneSideClearsTheOther) {
    World w(
        volume(
            "Inside", "[0,0,10]",
            R"({"type":"NewDoorController","DoorAnimator":"Door","door":"DoorInside","newDoorController":"Outside"})") +
        "," +
        volume(
            "Outside", "[0,0,20]",
            R"({"type":"NewDoorController","DoorAnimator":"Door","door":"DoorOutside","newDoorController":"Inside"})") +
        R"(,{"name":"Door","position":[0,0,15],"components":[{"type":"Animator","controller":"Door"}]})");
    ASSERT_TRUE(w.loaded);
    w.walkTo({0, 0, 10});
    ASSERT_TRUE(w.at("Canvas/DoorBtn").activeSelf()) << "the door button, not the action button";
    EXPECT_FALSE(w.at("Canvas/Action").activeSelf());
    w.tap("Canvas/DoorBtn");
    w.frames(1);
    EXPECT_TRUE(w.animBool("Door", "DoorInside"));
    EXPECT_FALSE(w.animBool("Door", "DoorOutside"));

    // Goes straight from one volume into the other, so the shared button has to pass from the
    // first controller to the second; the next tap shows which of them it serves.
    w.walkTo({0, 0, 20});
    w.tap("Canvas/DoorBtn");
    w.frames(1);
    EXPECT_TRUE(w.animBool("Door", "DoorOutside"));
    EXPECT_FALSE(w.animBool("Door", "DoorInside"));

    w.walkTo({-20, 0, 0});
    EXPECT_FALSE(w.at("Canvas/DoorBtn").activeSelf());
}

// ---- the lift ----

// A lift at x = 40: a floor the player stands on, the car's volume above it, a door
// volume in front, and two cameras.
const std::string kLiftScene = R"(
  {"name":"Lift","position":[40,0,0],"components":[{"type":"ClipPlayer","playAutomatically":false,
     "clips":["LiftUp","LiftDown","Door_Open","Door_Close"]}],"children":[
     {"name":"Floor","position":[0,-0.25,0],"components":[{"type":"BoxCollider","size":[3,0.5,3]}]},
     {"name":"Car","position":[0,1,0],"components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
       {"type":"LifInner","LiftSystem":"Lift","liftouter":"LiftDoor","LiftButton":"Canvas/LiftBtn","Up":"LiftUp",
        "Down":"LiftDown","PrimaryCamera":"MainCamera","LiftCamera":"LiftCamera"}]},
     {"name":"Panel","position":[0,0,2]}]},
  {"name":"LiftDoor","position":[40,1,4],"components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
     {"type":"LiftOuter","LiftSystem":"Lift"}]},
  {"name":"MainCamera"},
  {"name":"LiftCamera","active":false},
  {"name":"Riders"},
  {"name":"Rider","position":[40,0.6,-0.8],"components":[
     {"type":"RigidBody","mass":60,"constraints":["FreezeRotation"]},{"type":"BoxCollider","size":[0.5,1.2,0.5]}]})";

// Each ride has two lengths: the clip moves the lift for 4 s, but the rider stays its child for 6
// s. The rider's box is 1.2 high and the floor's top is level with the lift's origin, so the
// rider's centre belongs 0.6 above the lift's height.
TEST(Lift, RidesUpThenDownThenUpCarryingThePlayerForSixSeconds) {
    World w(kLiftScene);
    ASSERT_TRUE(w.loaded);
    auto& lift = w.get<eng::ClipPlayer>("Lift");
    // At the door: it opens, and shuts behind the player.
    w.walkTo({40, 1, 4});
    EXPECT_TRUE(lift.isPlaying("Door_Open"));
    w.walkTo({40, 1, 0.5f});
    EXPECT_TRUE(lift.isPlaying("Door_Close"));
    ASSERT_TRUE(w.at("Canvas/LiftBtn").activeSelf());
    EXPECT_TRUE(w.at("LiftCamera").activeSelf());
    EXPECT_FALSE(w.at("MainCamera").activeSelf());

    // The one carried is a body standing on the lift's floor under gravity.
    eng::SceneObject& rider = w.at("Rider");
    auto& car = w.get<LifInner>("Lift/Car");
    EXPECT_EQ(car.player.get(), &w.at("Player")) << "the gameplay manager's active player, taken at start";
    // The player's own body is kinematic and would not show whether the floor really carries
    // anyone, so a dynamic body takes its place. The player stays in the car's volume, which is
    // what keeps the button up for the tap.
    car.player = &rider;
    w.tap("Canvas/LiftBtn");
    const char* clips[] = {"LiftUp", "LiftDown", "LiftUp"};
    const float tops[] = {5, 0, 5};
    for (int ride = 0; ride < 3; ++ride) {
        SCOPED_TRACE(ride);
        // Only the rider is carried. The player stays at y = 1 while the car's volume rises to
        // between 5 and 7, so the button cannot be counted on any more and later rides are called
        // directly.
        if (ride > 0) car.Lift_up_down();
        EXPECT_TRUE(lift.isPlaying(clips[ride]));
        EXPECT_FALSE(w.at("Canvas/LiftBtn").activeSelf()) << "no second ride from inside";
        EXPECT_FALSE(w.at("LiftDoor").getComponent<eng::BoxCollider>()->enabled());
        EXPECT_EQ(rider.parent(), &w.at("Lift"));
        // 5.9 s and then 0.2 s more put the two checks 0.1 s either side of the six-second
        // release. The lift itself has been still since the fourth second.
        w.seconds(5.9f);
        EXPECT_EQ(rider.parent(), &w.at("Lift")) << "still carried";
        EXPECT_NEAR(w.at("Lift").position().y, tops[ride], 1e-3);
        EXPECT_NEAR(rider.position().y, tops[ride] + 0.6f, 0.1f) << "standing on the floor all the way";
        w.seconds(0.2f);
        EXPECT_EQ(rider.parent(), nullptr) << "let go after six seconds";
        EXPECT_NEAR(rider.position().y, tops[ride] + 0.6f, 0.1f);
        EXPECT_TRUE(w.at("LiftDoor").getComponent<eng::BoxCollider>()->enabled());
    }
    EXPECT_TRUE(car.UpState);
    EXPECT_FALSE(car.DownState);

    w.walkTo({-20, 0, 0});
    EXPECT_FALSE(w.at("Canvas/LiftBtn").activeSelf());
    EXPECT_FALSE(w.at("LiftCamera").activeSelf());
    EXPECT_TRUE(w.at("MainCamera").activeSelf());
}

// A rider that hung under a group before the ride (the gameplay scene's Players) goes
// back under it at the end, where it stands, not to the scene's root.
TEST(Lift, TheRiderGoesBackUnderItsOwnGroup) {
    World w(kLiftScene);
    ASSERT_TRUE(w.loaded);
    eng::SceneObject& rider = w.at("Rider");
    eng::SceneObject& riders = w.at("Riders");
    rider.setParent(&riders);
    w.get<LifInner>("Lift/Car").player = &rider;
    w.walkTo({40, 1, 0.5f});
    w.get<LifInner>("Lift/Car").Lift_up_down();
    w.seconds(1);
    ASSERT_EQ(rider.parent(), &w.at("Lift"));
    // 1 + 5.2 = 6.2 s, just past the release. The lift is then at 5 and the rider's centre 0.6
    // above it.
    w.seconds(5.2f);
    EXPECT_EQ(rider.parent(), &riders);
    EXPECT_NEAR(rider.position().y, 5.6f, 0.1f) << "where the ride left it";
}

TEST(Lift, SwitchedOffMidRideLetsThePlayerGo) {
    World w(kLiftScene);
    ASSERT_TRUE(w.loaded);
    w.walkTo({40, 1, 0.5f});
    eng::SceneObject& player = w.at("Player");
    w.get<LifInner>("Lift/Car").Lift_up_down();
    w.seconds(1);
    ASSERT_EQ(player.parent(), &w.at("Lift"));
    // No frame runs between this and the checks: the release has to happen in the switching off
    // itself, not wait for the six seconds, of which only one has passed. The door's collider must
    // come back too, since the ride had disabled it and the lift could not be entered by its door
    // again.
    w.at("Lift/Car").setActive(false);
    EXPECT_EQ(player.parent(), nullptr);
    EXPECT_TRUE(w.at("LiftDoor").getComponent<eng::BoxCollider>()->enabled());
}

// ---- the bus stop ----

const std::string kBusScene = R"(
  {"name":"Road","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]},
  {"name":"Bus","position":[0,1.2,0],"components":[
     {"type":"RigidBody","mass":4000},{"type":"BoxCollider","size":[2.4,1.4,8]},
     {"type":"CarPhysics","wheelBase":5,"track":2,"wheelRadius":0.5,"wheelHeight":-0.4,"motorForce":20000},
     {"type":"AudioSource","clip":"horn","playOnAwake":false},
     {"type":"BusStop","BusStopSlider":"Canvas/StopBar","Bus":"Bus","Particles":"Bus/Dust","Audiobus":"Bus",
      "BusStopEvent":[{"target":"Log","component":"Probe","call":"Poke"}]}],
   "children":[{"name":"Dust","active":false}]})";

// Counts the calls of BusStopEvent, each of which the probe on the object "Log" writes to the
// journal as one line.
int pokes() {
    int n = 0;
    for (const std::string& l : journal()) n += l == "Log.Poke";
    return n;
}

// Each frame the button is held adds 1 to the bar and 100 to the bus's mass. The bar ends at 999,
// so a full stop takes 999 held frames, about 20 s, in one press or several.
TEST(BusStop, HoldingTheButtonStopsTheBusAndFiresTheEventASecondAfterTheBarFills) {
    World w(kBusScene);
    ASSERT_TRUE(w.loaded);
    auto& car = w.get<eng::CarPhysics>("Bus");
    auto& stop = w.get<BusStop>("Bus");
    auto& bar = w.get<eng::Slider>("Canvas/StopBar");
    auto& body = w.get<eng::RigidBody>("Bus");
    auto& horn = w.get<eng::AudioSource>("Bus");
    // Lets the bus settle on its wheels before it is driven.
    w.seconds(1);
    for (int i = 0; i < 150; ++i) {
        car.drive(0, 1, 1, 0);
        w.frames(1);
    }
    ASSERT_GT(car.currentSpeed(), 25);
    // Takes the throttle off first, so that the loss of speed measured next is not fought by the
    // motor.
    car.drive(0, 0, 0, 0);

    stop.BusStopptrue();
    EXPECT_TRUE(w.at("Bus/Dust").activeSelf());
    w.frames(10);
    EXPECT_FLOAT_EQ(bar.value(), 10);
    EXPECT_FLOAT_EQ(body.mass(), 4000 + 10 * 100);
    EXPECT_LT(car.currentSpeed(), 1) << "ten frames take 100 km/h off";
    EXPECT_TRUE(car.engineRunning());
    // Ten frames and fifteen more make 25, which is half a second.
    w.frames(15);
    EXPECT_TRUE(horn.isPlaying()) << "the horn half a second after the press";

    // Let go early: slowed, heavier and the bar where it was; pressing again goes on.
    stop.BusStopFalse();
    EXPECT_FALSE(horn.isPlaying());
    const float held = bar.value();
    w.frames(20);
    EXPECT_FLOAT_EQ(bar.value(), held);
    stop.BusStopptrue();
    // The bar stands at 25 after the first press, so 974 frames are left. Running one fewer first
    // shows that the bus is not held until the very frame that fills the bar.
    const int left = static_cast<int>(999 - bar.value());
    w.frames(left - 1);
    EXPECT_FALSE(body.isKinematic());
    w.frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 999);
    EXPECT_TRUE(body.isKinematic()) << "held fast once the bar is full";
    // 48 frames, two short of a second. The two that follow reach it, and the count is checked
    // with "at least one" because the event may already have fired on both.
    w.seconds(0.96f);
    EXPECT_EQ(pokes(), 0);
    w.frames(2);
    EXPECT_GE(pokes(), 1) << "a second after the bar filled";
    const int once = pokes();
    w.frames(5);
    EXPECT_EQ(pokes(), once + 5) << "and on every frame after, until it is switched off";
    stop.setEnabled(false);
    // Waits out more than the event's one-second delay before counting, so calls already under way
    // may still arrive; after that none may follow.
    w.seconds(1.1f);
    const int after = pokes();
    w.frames(5);
    EXPECT_EQ(pokes(), after);
    EXPECT_LT(car.currentSpeed(), 0.1f);
}

// ---- guide arrows ----

TEST(Arrow, ScrollsFromItsMaterialsOffsetAndWrapsAboutEveryTwoSeconds) {
    World w(R"({"name":"ArrowA","components":[{"type":"MeshRenderer","mesh":"Quad",
                 "materials":[{"color":[1,1,0,1],"offset":[0.5,-0.25]}]},{"type":"Arrow","x":0.3,"speed":1}]},
               {"name":"ArrowB","components":[{"type":"MeshRenderer","mesh":"Quad","materials":[{"color":[1,1,0,1]}]},
                 {"type":"Arrow","speed":2}]})");
    ASSERT_TRUE(w.loaded);
    auto& a = w.get<Arrow>("ArrowA");
    auto& b = w.get<Arrow>("ArrowB");
    eng::Material* ma = w.get<eng::MeshRenderer>("ArrowA").material();
    // The World has already run one frame, hence one step of speed * kDt = 0.02 below the
    // material's -0.25.
    EXPECT_NEAR(a.y, -0.25f - kDt, 1e-4) << "started from the material's offset";
    int wraps = 0;
    float last = a.y;
    for (int i = 0; i < 500; ++i) { // 10 s
        w.frames(1);
        // Leaves room for y to pass -2 by a step or two before it wraps.
        EXPECT_GE(a.y, -2 - 2 * kDt);
        // Between wraps y only falls, so a rise marks a wrap. From -0.27 at 0.02 a frame the first
        // comes after about 87 frames, and later ones about 100 apart, so the fifth falls before
        // frame 500 and a sixth after it.
        if (a.y > last) ++wraps;
        last = a.y;
    }
    EXPECT_EQ(wraps, 5);
    EXPECT_EQ(ma->getTextureOffset("_MainTex"), eng::Vec2(0.3f, a.y));
    EXPECT_NE(w.get<eng::MeshRenderer>("ArrowB").material()->getTextureOffset("_MainTex").y, a.y)
        << "each arrow scrolls its own material";
    EXPECT_NE(b.y, a.y);

    eng::Time::setTimeScale(0);
    // Compared exactly, not within a tolerance: at time scale 0 a step adds nothing at all.
    const float held = a.y;
    w.frames(20);
    EXPECT_EQ(a.y, held) << "paused with the game";
    // The scale outlives this World, so it is put back for whatever runs next.
    eng::Time::setTimeScale(1);
}

} // namespace
