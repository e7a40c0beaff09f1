// The game's cars: driven by the stick, flying to a landing point off a ramp, taking
// hits from the player, and a pull away from a car the aim picks out.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/CarPhysics.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Register.h"
#include "game/movement/CarController.h"
#include "game/movement/CarHealth.h"
#include "game/movement/CarPullController.h"
#include "support/Probe.h"

using namespace game;
using testing_support::journal;

namespace {

constexpr float kDt = 0.02f;

struct Garage {
    eng::Runtime rt;
    bool loaded = false;

    explicit Garage(const std::string& roots) {
        // The time scale is static and shared by the tests in this process, so one left changed by
        // an earlier test is put back.
        eng::Time::setTimeScale(1);
        registerGame(eng::Registry::instance());
        testing_support::registerProbes();
        rt.addSceneSource("S", R"({"objects":[{"name":"Log","components":[{"type":"Probe"}]},)" + roots + "]}");
        loaded = rt.loadSceneNow("S");
        // GoogleTest's fatal ASSERT cannot be used in a constructor, so the result is kept in
        // loaded. The tests assert it before they call at() or get(), which dereference what they
        // find without a check.
        EXPECT_TRUE(loaded) << rt.lastLoadError();
        journal().clear();
    }
    eng::SceneObject& at(const std::string& path) { return *rt.find(path); }
    template <class T> T& get(const std::string& path) { return *at(path).getComponent<T>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    eng::InputSystem& input() { return *eng::InputSystem::current(); }
};

const std::string kFloor =
    R"({"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]})";

// Both arguments are pasted into the JSON as text: y is a number in a string, and extra has to
// begin with its own comma because it continues the components array.
std::string car(const std::string& y, const std::string& extra) {
    return R"({"name":"Car","tag":"Car","position":[0,)" + y + R"(,0],"components":[
        {"type":"RigidBody","mass":1200},{"type":"BoxCollider","size":[1.8,0.8,4.2]},{"type":"CarPhysics"})" +
           extra + "]}";
}

TEST(CarControl, TheStickDrivesAndSteersTheCar) {
    Garage g(kFloor + "," + car("0.9", R"(,{"type":"CarControl"})"));
    ASSERT_TRUE(g.loaded);
    g.frames(50);
    g.input().setAxis("Vertical", eng::InputSystem::kScript, 1);
    g.input().setAxis("Horizontal", eng::InputSystem::kScript, 0.5f);
    g.frames(60);
    auto& kit = g.get<eng::CarPhysics>("Car");
    // One stick axis feeds two inputs by its sign: +1 becomes acceleration with the footbrake at
    // 0, while -1 further down becomes a footbrake of -1, sign kept, with acceleration at 0.
    // Steering passes through unchanged.
    EXPECT_FLOAT_EQ(kit.accelInput(), 1);
    EXPECT_FLOAT_EQ(kit.footbrakeInput(), 0) << "forward on the stick is no brake";
    EXPECT_FLOAT_EQ(kit.steerInput(), 0.5f);
    EXPECT_GT(kit.forwardSpeed(), 3);
    // The car starts out facing +Z, so a growing x in its forward direction means a turn to the
    // right.
    EXPECT_GT(g.at("Car").forward().x, 0.1f) << "turned right";

    g.input().setAxis("Horizontal", eng::InputSystem::kScript, 0);
    g.input().setAxis("Vertical", eng::InputSystem::kScript, -1);
    g.frames(2);
    EXPECT_FLOAT_EQ(kit.footbrakeInput(), -1) << "back on the stick brakes";
    EXPECT_FLOAT_EQ(kit.accelInput(), 0);
}

// ---- flight to a landing point ----

struct FlightCase {
    const char* name;
    bool floor;
    const char* height;
    float seconds;
    bool flies; // rotation frozen and a level velocity towards the target
};

class CarFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(CarFlight, OnlyACarLongInTheAirFlies) {
    const FlightCase& c = GetParam();
    Garage g((c.floor ? kFloor + "," : std::string()) +
             car(c.height, R"(,{"type":"CarController","speed":12,"target":"Landing"})") +
             R"(,{"name":"Landing","position":[0,-20,60]})");
    ASSERT_TRUE(g.loaded);
    // At 0.02 s a frame the cases run 250, 8 and 50 frames. Eight frames of free fall drop the car
    // only about 0.13 m, so the short hop is checked before the flight delay has passed.
    g.frames(static_cast<int>(c.seconds / kDt));
    auto& cc = g.get<CarController>("Car");
    auto& rb = g.get<eng::RigidBody>("Car");
    EXPECT_EQ(rb.freezeRotation(), c.flies);
    if (c.flies) {
        EXPECT_FALSE(cc.isGrounded);
        // The full speed of 12 goes along the level direction to Landing. Its height of -20 adds
        // no downward part, and the fall gathered before the flight is cancelled.
        EXPECT_NEAR(rb.velocity().z, 12, 1e-3);
        EXPECT_NEAR(rb.velocity().y, 0, 1e-3) << "no longer falls";
    } else {
        EXPECT_TRUE(cc.enabled());
        EXPECT_LT(cc.airTime, CarController::kFlightDelay);
        EXPECT_LT(rb.velocity().y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CarFlight,
                         ::testing::Values(FlightCase{"OnTheGroundNever", true, "0.9", 5, false},
                                           FlightCase{"AShortHopKeepsItsPhysics", true, "1.25", 0.16f, false},
                                           FlightCase{"OffTheEdgeFlies", false, "10", 1, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CarFlight, LandsWithinFourMetresAndSwitchesOff) {
    Garage g(car("10", R"(,{"type":"CarController","speed":20,"target":"Landing"})") +
             R"(,{"name":"Landing","position":[0,7,30]})");
    ASSERT_TRUE(g.loaded);
    eng::Log::clearHistory();
    auto& cc = g.get<CarController>("Car");
    // Up to 3 s, while 30 m at 20 m/s takes 1.5 s plus the delay before the flight begins.
    for (int i = 0; i < 150 && cc.enabled(); ++i) g.frames(1);
    ASSERT_FALSE(cc.enabled());
    const float d = glm::distance(g.at("Car").position(), g.at("Landing").position());
    EXPECT_LE(d, 4);
    // One frame covers 20 * 0.02 = 0.4 m, so the first position inside the 4 m radius must still
    // be more than 3.6 m away. A smaller distance would mean that the car let go late.
    EXPECT_GT(d, 4 - 20 * kDt) << "let go on the first frame within 4 m";
    // The scene has no floor, so this flag comes from reaching the target and not from touching
    // ground.
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_FALSE(g.get<eng::RigidBody>("Car").freezeRotation());
    bool logged = false;
    for (const auto& l : eng::Log::history()) logged |= l.text == "reaches";
    EXPECT_TRUE(logged);
}

// Switched off in the air (a hook's DisableCarController), the car is a car again: the
// rotation the flight froze is let go, though one frozen by its author stays frozen.
TEST(CarFlight, SwitchedOffMidFlightItLetsGoOfTheRotation) {
    for (const bool authoredFrozen : {false, true}) {
        Garage g(car("10", std::string(R"(,{"type":"CarController","speed":12,"target":"Landing"})")) +
                 R"(,{"name":"Landing","position":[0,-20,90]})");
        ASSERT_TRUE(g.loaded);
        auto& rb = g.get<eng::RigidBody>("Car");
        // Set before the first frame runs, so the flight finds the rotation already frozen and has
        // to leave it that way when it ends.
        if (authoredFrozen) rb.setFreezeRotation(true);
        // Half a second is long enough for the flight to begin, yet at 12 m/s it covers at most 6
        // of the 90 m, so the switch-off comes well before the landing.
        g.frames(25);
        auto& cc = g.get<CarController>("Car");
        ASSERT_TRUE(rb.freezeRotation()) << "in flight";
        cc.DisableCarController();
        EXPECT_FALSE(cc.enabled());
        EXPECT_EQ(rb.freezeRotation(), authoredFrozen);
    }
}

// ---- car health ----

TEST(CarHealth, TenHitsByThePlayerWreckTheCar) {
    Garage g(R"({"name":"Bar","components":[{"type":"RectTransform"},{"type":"Slider","minValue":0,"maxValue":2000}]},
      {"name":"Wreck","components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
        {"type":"CarHealth","CarHealthSlider":"Bar","Smoke":"Smoke",
         "afterCompletion":[{"target":"Log","component":"Probe","call":"Poke"}]}]},
      {"name":"Smoke","active":false},
      {"name":"Fist","tag":"Player","position":[10,0,0],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"SphereCollider","radius":0.3}]},
      {"name":"Stone","position":[-10,0,0],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"SphereCollider","radius":0.3}]})");
    ASSERT_TRUE(g.loaded);
    g.frames(2);
    auto& bar = g.get<eng::Slider>("Bar");
    EXPECT_FLOAT_EQ(bar.value(), 2000);
    // Moves a body into the wreck's trigger and out again, with two frames at each place so that
    // physics notices both. Without the way out, the next call would not be a fresh entry and
    // would not count as another hit.
    auto hit = [&](const std::string& who, float x) {
        g.at(who).setPosition({0, 0, 0});
        g.frames(2);
        g.at(who).setPosition({x, 0, 0});
        g.frames(2);
    };
    hit("Stone", -10);
    EXPECT_FLOAT_EQ(bar.value(), 2000) << "only the player hurts it";
    auto pokes = [] {
        int n = 0;
        for (const std::string& l : journal()) n += l == "Log.Poke";
        return n;
    };
    for (int i = 1; i <= 10; ++i) {
        hit("Fist", 10);
        // A hit takes 200 of the 2000, so the fifth leaves 1000, the point at which the smoke
        // appears, and the tenth leaves 0.
        EXPECT_FLOAT_EQ(bar.value(), 2000 - 200 * i);
        EXPECT_EQ(g.at("Smoke").activeSelf(), i >= 5) << "hit " << i;
    }
    // The last hit() already ran four frames, 0.08 s. With 1.4 s more that is at most 1.48 s since
    // the tenth hit, just short of the 1.5 s delay; the next 0.2 s carries it past.
    g.frames(static_cast<int>(1.4f / kDt));
    EXPECT_EQ(pokes(), 0);
    g.frames(static_cast<int>(0.2f / kDt));
    EXPECT_GE(pokes(), 1) << "1.5 s after the tenth hit";
    // Once the delay is over the event fires once a frame, so three more frames must add exactly
    // three pokes.
    const int n = pokes();
    g.frames(3);
    EXPECT_EQ(pokes(), n + 3) << "and again on later frames";
}

// ---- pulling away from a car ----

struct PullCase {
    const char* name;
    const char* targetTag;
    // Whether Space (pull) and M (move) are held; the two fields after these are the expected
    // results, a cross-hair in the hit colour and a body set in motion.
    bool pull, move;
    bool red;
    bool pushed;
};

class CarPull : public ::testing::TestWithParam<PullCase> {};

TEST_P(CarPull, PushesItsOwnBodyAwayFromAPickedCar) {
    const PullCase& c = GetParam();
    // The body has no gravity and a mass of 1, so its velocity comes from the pull force alone.
    // The aim starts at z = 1, in front of the body, with the target ahead of it on +Z.
    Garage g(std::string(R"({"name":"Cross","components":[{"type":"RectTransform"},{"type":"Image"}]},
      {"name":"Target","tag":")") +
             c.targetTag + R"(","position":[0,0,10],"components":[{"type":"BoxCollider"}]},
      {"name":"Puller","components":[{"type":"RigidBody","useGravity":false,"mass":1},
        {"type":"CarPullController","raycastSource":"Puller/Aim","crosshairImage":"Cross","pullForce":10}],
       "children":[{"name":"Aim","position":[0,0,1]}]})");
    ASSERT_TRUE(g.loaded);
    if (c.pull) g.input().pressKey(eng::KeyCode::Space, eng::InputSystem::kScript);
    if (c.move) g.input().pressKey(eng::KeyCode::M, eng::InputSystem::kScript);
    // 51 frames are 1.02 s, so 10 N on 1 kg gives about 10 m/s; the tolerance of 0.5 absorbs a
    // frame more or less at 0.2 m/s each.
    g.frames(51);
    auto& pc = g.get<CarPullController>("Puller");
    EXPECT_EQ(pc.isPulling, c.pull);
    EXPECT_EQ(pc.isMoving, c.move);
    EXPECT_EQ(g.get<eng::Image>("Cross").color, c.red ? pc.hitColor : pc.defaultColor);
    const eng::Vec3 v = g.get<eng::RigidBody>("Puller").velocity();
    if (c.pushed) {
        EXPECT_NEAR(v.z, -10, 0.5f) << "10 N on 1 kg for about a second, away from the car";
        EXPECT_NEAR(v.x, 0, 1e-3);
    } else {
        EXPECT_EQ(v, eng::Vec3(0));
    }
    // M stays down where the case pressed it, so this shows that letting go of Space alone ends
    // the pull and restores the cross-hair's colour.
    g.input().releaseKey(eng::KeyCode::Space, eng::InputSystem::kScript);
    g.frames(2);
    EXPECT_FALSE(pc.isPulling);
    EXPECT_EQ(g.get<eng::Image>("Cross").color, pc.defaultColor);
}

INSTANTIATE_TEST_SUITE_P(Table, CarPull,
                         ::testing::Values(PullCase{"PullAndMoveOnACar", "Car", true, true, true, true},
                                           PullCase{"PullOnlyAims", "Car", true, false, true, false},
                                           PullCase{"NotACar", "Untagged", true, true, false, false},
                                           PullCase{"MoveWithoutPull", "Car", false, true, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
