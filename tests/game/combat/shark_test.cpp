// The shark: its reach (an attack under 6 m, nothing at 6), the calm after Idle, the
// waypoints that set its speeds and switch on its next marker, and the markers that
// steer it round its route, lap after lap.
#include <gtest/gtest.h>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavAgent.h"
#include "game/combat/SharkAI.h"
#include "game/combat/SharkPosition.h"
#include "game/Register.h"
#include "support/SceneFixture.h"

namespace {

using game::SharkAI;

const char* kSharkController = R"({"parameters":[{"name":"Attack","type":"bool"}],
  "layers":[{"name":"Base","default":"Swim","states":[{"name":"Swim"},{"name":"Bite"}]}]})";
const char* kKidController = R"({"parameters":[],"clips":{"Hit":{"length":0.6,"curves":[]}},
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"},{"name":"TakeHit","clip":"Hit"}]}]})";

// `route`: more objects (markers, waypoints, a floor), each with a leading comma.
std::string lagoon(const std::string& route = "", const std::string& sharkExtra = "") {
    return R"({"objects":[
      {"name":"Kid","position":[20,0,0],"children":[{"name":"Model","components":[{"type":"Animator","controller":"Kid"}]}]},
      {"name":"Overlay","active":false,"components":[{"type":"Image"}]},
      {"name":"Shark","tag":"Shark","components":[{"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[0.8,0.6,2.4]},
        {"type":"Animator","controller":"Shark"},
        {"type":"SharkAI","Player":"Kid","BloodImage":"Overlay","Target":["Markers/M0","Markers/M1","Markers/M2"]})" +
           sharkExtra + R"(]},
      {"name":"Markers","children":[{"name":"M0","active":false},{"name":"M1","active":false},{"name":"M2","active":false}]})" +
           route + "]}";
}

struct Lagoon : testing_support::SceneFixture {
    explicit Lagoon(const std::string& scene = lagoon())
        : SceneFixture(scene, {.registerTypes = game::registerGame, .loadNow = false}) {
        eng::AnimAssets::get()->addControllerSource("Shark", kSharkController);
        eng::AnimAssets::get()->addControllerSource("Kid", kKidController);
        load();
    }
    SharkAI& shark() { return *get<SharkAI>("Shark"); }
    eng::Animator& sharkAnim() { return *get<eng::Animator>("Shark"); }
    eng::Animator& kidAnim() { return *get<eng::Animator>("Kid/Model"); }
    void kidAt(const eng::Vec3& p) {
        find("Kid")->setPosition(p);
        frames(1);
    }
    bool attacked() { return sharkAnim().getBool("Attack") && active("Overlay") && kidAnim().isInState("TakeHit"); }
    // Takes back what an attack did, to see whether the next frame does it again.
    void calmDown() {
        sharkAnim().setBool("Attack", false);
        find("Overlay")->setActive(false);
        kidAnim().play("Idle");
    }
};

TEST(Shark, AttacksWithinSixMetresAndNotAtSix) {
    struct Case {
        eng::Vec3 kid;
        bool attack;
    };
    for (const Case& c : {Case{{5.9f, 0, 0}, true}, Case{{6.0f, 0, 0}, false}, Case{{0, 0, -3}, true},
                          Case{{3, 4, 1}, true} /* 5.1 m, up on the pier */, Case{{3, 4, 3.5f}, false} /* 6.1 m */}) {
        SCOPED_TRACE(testing::Message() << c.kid.x << " " << c.kid.y << " " << c.kid.z);
        Lagoon s;
        s.kidAt(c.kid);
        EXPECT_NEAR(s.shark().SharkDistance, glm::length(c.kid), 1e-4f);
        EXPECT_EQ(s.sharkAnim().getBool("Attack"), c.attack);
        EXPECT_EQ(s.active("Overlay"), c.attack);
        EXPECT_EQ(s.kidAnim().isInState("TakeHit"), c.attack);
    }
}

// While the kid stays in reach, the attack comes again every frame: the hit reaction
// starts over, the overlay is shown again.
TEST(Shark, TheAttackRepeatsEveryFrameInReach) {
    Lagoon s;
    s.kidAt({2, 0, 0});
    ASSERT_TRUE(s.attacked());
    s.calmDown();
    s.frames(1);
    EXPECT_TRUE(s.attacked());
    s.frames(20);
    EXPECT_LT(s.kidAnim().normalizedTime(), 0.05f) << "restarted, never played on";
}

// Idle calms the shark: a kid who stays close is left alone; out beyond 6 m and back in,
// the attacks start again. It also sends the shark to its first marker, slow.
TEST(Shark, AfterIdleTheKidIsSafeUntilBeyondSixMetresAndBack) {
    Lagoon s(lagoon("", R"(,{"type":"NavAgent","speed":5,"stoppingDistance":3})"));
    s.kidAt({3, 0, 0});
    ASSERT_TRUE(s.attacked());
    s.sharkAnim().speed = 2.5f;
    s.shark().Idle();
    EXPECT_TRUE(s.shark().Attack);
    EXPECT_FALSE(s.sharkAnim().getBool("Attack"));
    EXPECT_EQ(s.sharkAnim().speed, 1);
    EXPECT_TRUE(s.active("Markers/M0"));
    eng::NavAgent* agent = s.get<eng::NavAgent>("Shark");
    EXPECT_EQ(agent->speed, 2);
    EXPECT_EQ(agent->stoppingDistance, 1);

    s.calmDown();
    for (float x : {3.0f, 1.0f, 6.0f, 5.0f}) { // at 6 exactly the calm holds too
        s.kidAt({x, 0, 0});
        EXPECT_FALSE(s.attacked()) << x;
        EXPECT_TRUE(s.shark().Attack) << x;
    }
    s.kidAt({6.5f, 0, 0});
    EXPECT_FALSE(s.shark().Attack);
    EXPECT_FALSE(s.attacked());
    s.kidAt({4, 0, 0});
    EXPECT_TRUE(s.attacked());
}

TEST(Shark, StartingItLogsHowFarThePlayerIs) {
    eng::LogCapture log;
    Lagoon s;
    EXPECT_TRUE(log.contains("Shark: the player is 20.00 m away"));
    EXPECT_EQ(s.shark().SharkDistance, 20);
}

// A shark with nothing authored neither attacks nor fails.
TEST(Shark, MissingPartsAreSkipped) {
    testing_support::SceneFixture s(R"({"objects":[{"name":"Shark","components":[{"type":"SharkAI"}]},
        {"name":"Kid","position":[1,0,0]}]})",
                                    {.registerTypes = game::registerGame});
    auto* shark = s.get<SharkAI>("Shark");
    s.frames(3);
    shark->Player = s.find("Kid");
    s.frames(3); // no animators, no overlay
    EXPECT_NEAR(shark->SharkDistance, 1, 1e-5f);
    shark->Idle(); // no markers, no agent
    EXPECT_TRUE(shark->Attack);
}

// ---- waypoints and markers --------------------------------------------------------------

std::string waypoint(const char* name, int target, float anim, float move, bool attack, const char* at = "[0,0,0]",
                     bool on = true) {
    return std::string(R"(,{"name":")") + name + R"(","position":)" + at + (on ? "" : R"(,"active":false)") +
           R"(,"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[3,3,3]},
        {"type":"SharkPosition","sharkAi":"Shark","target":)" +
           std::to_string(target) + R"(,"AnimSpeed":)" + std::to_string(anim) + R"(,"MoveSpeed":)" +
           std::to_string(move) + R"(,"PlayerAttack":)" + (attack ? "true" : "false") + "}]}";
}

struct WaypointCase {
    const char* name;
    int target;
    bool attack;
    const char* markerOn; // "" when none
    float stopping;
};

class SharkWaypoint : public ::testing::TestWithParam<WaypointCase> {};

TEST_P(SharkWaypoint, SetsTheSpeedsSwitchesOnTheMarkerAndGoes) {
    const WaypointCase& c = GetParam();
    Lagoon s(lagoon(waypoint("W", c.target, 1.5f, 4.5f, c.attack, "[0,0,10]"),
                    R"(,{"type":"NavAgent","speed":3,"stoppingDistance":1})"));
    s.find("Shark")->setPosition({0, 0, 10});
    s.frames(2);
    EXPECT_FALSE(s.active("W")) << "a waypoint fires once";
    auto* agent = s.get<eng::NavAgent>("Shark");
    EXPECT_EQ(agent->speed, 4.5f);
    EXPECT_EQ(s.sharkAnim().speed, 1.5f);
    EXPECT_EQ(agent->stoppingDistance, c.stopping);
    for (const char* m : {"M0", "M1", "M2"})
        EXPECT_EQ(s.active(std::string("Markers/") + m), std::string(c.markerOn) == m) << m;
}

const WaypointCase kWaypoints[] = {
    {"OnTheRoute", 1, false, "M1", 1},
    {"LeadingToAnAttack", 2, true, "M2", 4},
    {"AnIndexPastTheMarkers", 3, false, "", 1},
    {"ANegativeIndex", -1, true, "", 4},
};
INSTANTIATE_TEST_SUITE_P(Shark, SharkWaypoint, ::testing::ValuesIn(kWaypoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shark, OnlyTheSharkSetsAWaypointOff) {
    Lagoon s(lagoon(waypoint("W", 1, 2, 6, false, "[0,0,10]") +
                    R"(,{"name":"Swimmer","position":[0,0,20],"components":[{"type":"RigidBody","isKinematic":true},
                        {"type":"BoxCollider"}]})"));
    s.find("Swimmer")->setPosition({0, 0, 10});
    s.frames(2);
    EXPECT_TRUE(s.active("W"));
    EXPECT_FALSE(s.active("Markers/M1"));
}

// Round a square of markers on a navigation floor: each marker switched on aims the
// shark at itself and arms its waypoint (the first one as the scene loads); the shark
// swims lap after lap, in order.
TEST(Shark, TheMarkersSteerItRoundItsRouteLapAfterLap) {
    auto marker = [](const char* name, const char* at, const char* w, bool on) {
        return std::string(R"({"name":")") + name + R"(","position":)" + at + (on ? "" : R"(,"active":false)") +
               R"(,"components":[{"type":"SharkMarker","sharkAi":"Shark","waypoint":"Waypoints/)" + w + R"("}]})";
    };
    std::string scene = R"({"objects":[
      {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]},{"type":"NavSurface"}]},
      {"name":"Kid","position":[0,0,-30]},
      {"name":"Shark","tag":"Shark","position":[0,0,0],"components":[{"type":"RigidBody","isKinematic":true},
        {"type":"BoxCollider","size":[0.8,0.6,2.4]},{"type":"NavAgent","speed":4,"stoppingDistance":0.5},
        {"type":"AICharacterControl","target":"Markers/M0"},
        {"type":"SharkAI","Player":"Kid","Target":["Markers/M0","Markers/M1","Markers/M2"]}]},
      {"name":"Markers","children":[)" +
                        marker("M0", "[10,0,0]", "W0", true) + "," + marker("M1", "[10,0,10]", "W1", false) + "," +
                        marker("M2", "[0,0,10]", "W2", false) + R"(]},
      {"name":"Waypoints","children":[)" +
                        waypoint("W0", 1, 1, 4, false, "[10,0,0]", false).substr(1) +
                        waypoint("W1", 2, 1, 4, false, "[10,0,10]", false) +
                        waypoint("W2", 0, 1, 4, false, "[0,0,10]", false) + "]}]}";
    testing_support::SceneFixture s(scene, {.registerTypes = game::registerGame});
    auto* steer = s.get<eng::AICharacterControl>("Shark");
    std::vector<std::string> visits;
    for (int i = 0; i < 64 * 40 && visits.size() < 7; ++i) {
        s.frames(1);
        const eng::SceneObject* t = steer->target.get();
        const std::string name = t ? t->name() : "none";
        if (visits.empty() || visits.back() != name) visits.push_back(name);
    }
    EXPECT_EQ(visits, (std::vector<std::string>{"M0", "M1", "M2", "M0", "M1", "M2", "M0"}));
    int on = 0;
    for (const char* m : {"Markers/M0", "Markers/M1", "Markers/M2"}) on += s.active(m);
    EXPECT_EQ(on, 1) << "one marker at a time";
}

} // namespace
