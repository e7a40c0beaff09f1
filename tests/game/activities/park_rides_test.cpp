// The park's rides and the world's pickups: the coaster's start, progress and camera
// views, its hold on the time scale; the track volumes' ending and happy sounds; the
// visitors' waypoints; the markers; the coins; and the rein that keeps a ridden horse
// on the track's centre line.
#include <gtest/gtest.h>

#include <cmath>

#include "ActivityTestSupport.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/activities/AIPark.h"
#include "game/activities/PickupItem.h"
#include "game/activities/RollerCoster.h"
#include "game/activities/TrackRein.h"
#include "game/common/PauseState.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/movement/cameraMove.h"
#include "support/SceneFixture.h"

namespace {

using game::RollerCoster;
using testing_support::SceneFixture;

// A body tagged `tag` far off; tests move it into a volume.
std::string visitor(const std::string& name, const std::string& tag) {
    // Returns one JSON object without a trailing comma, so callers add their own separators. The
    // body is kinematic, so it stays at height 80, clear of the volumes near the ground, until a
    // test places it.
    return R"({"name":")" + name + R"(","tag":")" + tag +
           R"(","position":[0,80,0],"components":[{"type":"BoxCollider","size":[0.5,0.5,0.5]},
             {"type":"RigidBody","isKinematic":true}]})";
}

// Setting the position does not itself report an overlap; the 0.1 s lets physics step and the
// trigger callbacks run. Tests with tight timing must count that time.
void moveTo(SceneFixture& s, const std::string& path, eng::Vec3 p) {
    s.find(path)->setPosition(p);
    s.seconds(0.1);
}

// ---- the coaster ----

std::string coaster(const std::string& views = R"(["Ride/Car/V0","Ride/Car/V1","Ride/Car/V2","Ride/Car/V3"])") {
    // The views text is pasted in as a raw JSON array, so a test can pass null entries or a short
    // list. The clip does not play by itself and the AudioSource starts disabled, so both can be
    // seen to start with the ride. The two buttons sit 400 units apart so that a tap on one cannot
    // land on the other.
    return R"({"objects":[
      {"name":"Ride","components":[{"type":"ClipPlayer","clip":"Loop","playAutomatically":false},
        {"type":"AudioSource","clip":"whoosh","loop":true,"enabled":false}],
       "children":[{"name":"Car","children":[{"name":"V0"},{"name":"V1"},{"name":"V2"},{"name":"V3"}]}]},
      {"name":"Camera","components":[{"type":"cameraMove","trasitionSpeed":5,"currentview":"Ride/Car/V0"}]},
      {"name":"UI","components":[{"type":"Canvas"}],"children":[
        {"name":"Start","components":[{"type":"RectTransform","anchoredPosition":[-200,0],"sizeDelta":[80,80]},
          {"type":"Image"},{"type":"Button"}]},
        {"name":"View","components":[{"type":"RectTransform","anchoredPosition":[200,0],"sizeDelta":[80,80]},
          {"type":"Image"},{"type":"Button"}]},
        {"name":"Progress","components":[{"type":"RectTransform","anchoredPosition":[0,-200]},
          {"type":"Slider","maxValue":76,"interactable":false}]}]},
      {"name":"Coaster","components":[{"type":"RollerCoster","RollerCosterCamera":"Camera","cameraview":)" +
           views + R"(,
        "cameraChangeButton":"UI/View","RollerCosterButton":"UI/Start","RollercosterAnim":"Ride",
        "RollerCosterslider":"UI/Progress"}]}]})";
}

struct Coaster : SceneFixture {
    RollerCoster* ride = nullptr;
    explicit Coaster(const std::string& views = R"(["Ride/Car/V0","Ride/Car/V1","Ride/Car/V2","Ride/Car/V3"])")
        : SceneFixture(coaster(views), {.registerTypes = game::registerGame, .loadNow = false}) {
        // The clip has to be registered before load(), since the ClipPlayer names it. It lasts 76
        // s, matching the slider's maximum, and carries the car one unit along z per second.
        eng::AnimAssets::get()->addClipSource("Loop", R"({"length":76,"curves":[{"path":"Car","property":"position",
          "keys":[{"t":0,"v":[0,0,0]},{"t":76,"v":[0,0,76]}]}]})");
        load();
        ride = get<RollerCoster>("Coaster");
    }
    // The pause flag is static and outlives the scene, so it is cleared here even when a test
    // stops early while paused.
    ~Coaster() { game::PauseState::set(false); }
    void tap(const std::string& path) {
        act("tap " + path);
        frames(2);
    }
    // Reads the camera's current target afresh on each call, so tests compare it directly with the
    // viewpoint objects.
    eng::SceneObject* view() const { return get<game::cameraMove>("Camera")->currentview.get(); }
};

TEST(RollerCoster, RideStartsTheClipAndItsSoundAndTheProgressStopsAt76) {
    Coaster c;
    auto* sound = c.get<eng::AudioSource>("Ride");
    EXPECT_FALSE(sound->isPlaying());
    c.tap("UI/Start");
    EXPECT_TRUE(c.ride->slidestart);
    EXPECT_TRUE(c.get<eng::ClipPlayer>("Ride")->isPlaying("Loop"));
    EXPECT_TRUE(sound->enabled());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(c.active("UI/Start")) << "RIDE goes away";
    c.seconds(38);
    // The tolerance allows for the two frames that the tap already ran before the 38 seconds.
    EXPECT_NEAR(c.ride->animtime, 38, 0.1);
    EXPECT_NEAR(c.get<eng::Slider>("UI/Progress")->value(), c.ride->animtime, 1e-4);
    // That makes 78 s in all, two more than the ride lasts. The time is held at the limit, which
    // is why the comparison below can be exact.
    c.seconds(40);
    EXPECT_EQ(c.ride->animtime, RollerCoster::kRideSeconds);
    EXPECT_EQ(c.get<eng::Slider>("UI/Progress")->value(), 76.0f);
}

TEST(RollerCoster, TheCameraButtonCyclesOneTwoThreeZeroOne) {
    Coaster c;
    EXPECT_EQ(c.view(), c.find("Ride/Car/V0"));
    // The camera starts on view 0, so the first tap gives 1. The fourth tap wraps from 3 to 0 and
    // the fifth shows that the cycle goes on.
    for (int expected : {1, 2, 3, 0, 1}) {
        c.tap("UI/View");
        EXPECT_EQ(c.ride->index, expected);
        EXPECT_EQ(c.view(), c.find("Ride/Car/V" + std::to_string(expected))) << expected;
    }
}

TEST(RollerCoster, AViewpointTheListLacksKeepsTheView) {
    // The list has two entries, the second empty, yet the index still counts through four values.
    // At 1 the entry is null, and 2 and 3 lie past the end, so the camera has nothing to switch to
    // until the index is back at 0.
    Coaster c(R"(["Ride/Car/V0",null])");
    c.tap("UI/View");
    EXPECT_EQ(c.ride->index, 1);
    EXPECT_EQ(c.view(), c.find("Ride/Car/V0")) << "entry 1 is empty";
    c.tap("UI/View");
    c.tap("UI/View"); // 3: past the list
    EXPECT_EQ(c.ride->index, 3);
    c.tap("UI/View");
    EXPECT_EQ(c.ride->index, 0);
    EXPECT_EQ(c.view(), c.find("Ride/Car/V0"));
}

TEST(RollerCoster, HoldsTimeAtNormalSpeedEveryFrameButNotThroughAPause) {
    Coaster c;
    eng::Time::setTimeScale(0); // a task panel, say
    c.frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // A nearly stopped scale is put back as well, not just an exact zero.
    eng::Time::setTimeScale(0.001f);
    c.frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    c.tap("UI/Start");
    // The flag is raised before time is stopped, with no frame in between. With it set, the ride
    // leaves the scale at 0 instead of putting it back to 1.
    game::PauseState::set(true);
    eng::Time::setTimeScale(0);
    const float at = c.ride->animtime;
    c.seconds(2);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the pause holds";
    EXPECT_EQ(c.ride->animtime, at);
    // The test clears the flag but does not touch the scale; the ride's next frame brings it back
    // to 1.
    game::PauseState::set(false);
    c.frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// ---- track volumes ----

struct Track : SceneFixture {
    // The places lie 20 apart along x with volumes 3 wide, so the car is in one at a time. The
    // script sits on both sides: "End" carries the events, the car carries the happy sounds,
    // "Hill" has just the tag, and "Quiet" has the tag and a script with no sounds.
    Track()
        : SceneFixture(R"({"objects":[
            {"name":"Referee","components":[{"type":"Probe"}]},
            {"name":"Game","components":[{"type":"GameManager","Fade":"Fade"}]},
            {"name":"Fade","active":false},
            {"name":"End","position":[0,0,0],"components":[{"type":"BoxCollider","size":[3,3,3],"isTrigger":true},
              {"type":"RollerCosterTrigger","RideCompleteEvents":)" +
                           activity_test::note("complete") + R"(}]},
            {"name":"Car","position":[20,0,0],"components":[{"type":"BoxCollider","isTrigger":true},
              {"type":"RigidBody","isKinematic":true},{"type":"AudioSource","playOnAwake":false},
              {"type":"RollerCosterTrigger","happysound":["happy1","happy2","happy3"]}],"tag":"RollerCoster"},
            {"name":"Hill","tag":"Sound","position":[40,0,0],"components":[{"type":"BoxCollider","size":[3,3,3],
              "isTrigger":true}]},
            {"name":"Quiet","tag":"Sound","position":[60,0,0],"components":[{"type":"BoxCollider","size":[3,3,3],
              "isTrigger":true},{"type":"RollerCosterTrigger"}]},)" +
                           visitor("Kid", "Player") + "]}",
                       {.registerTypes = activity_test::registerWithProbes}) {
        // The journal is not part of the scene, so it is emptied here to make noted() count from
        // zero for each test.
        testing_support::journal().clear();
    }
};

TEST(RollerCosterTrigger, TheCarComingInFadesThenFiresTheEndingASecondLater) {
    Track t;
    eng::LogCapture log;
    moveTo(t, "Kid", eng::Vec3(0, 0, 0)); // not the car
    EXPECT_FALSE(t.active("Fade"));
    EXPECT_FALSE(log.contains("enter"));
    moveTo(t, "Car", eng::Vec3(0, 0, 0));
    EXPECT_TRUE(t.active("Fade"));
    EXPECT_TRUE(log.contains("enter"));
    EXPECT_EQ(activity_test::noted("complete"), 0);
    // moveTo has already used up to 0.1 s since the car entered, so this reaches at most 0.95 s,
    // and the next 0.1 s carries it past the full second.
    t.seconds(0.85);
    EXPECT_EQ(activity_test::noted("complete"), 0);
    t.seconds(0.1);
    EXPECT_EQ(activity_test::noted("complete"), 1);
}

TEST(RollerCosterTrigger, ASoundVolumeLogsAndPlaysAHappySoundAndAnEmptyListPlaysNone) {
    Track t;
    eng::LogCapture log;
    auto* sound = t.get<eng::AudioSource>("Car");
    moveTo(t, "Car", eng::Vec3(40, 0, 0));
    EXPECT_TRUE(log.contains("enter1"));
    EXPECT_TRUE(sound->isPlaying());
    // The clip is dereferenced on the next line, so a missing one has to end the test here.
    ASSERT_TRUE(sound->clip);
    const std::string played = sound->clip->name;
    // One of the three is picked, so the test accepts whichever was played.
    EXPECT_TRUE(played == "happy1" || played == "happy2" || played == "happy3") << played;
    EXPECT_FALSE(t.active("Fade")) << "a hill is not the end";
    moveTo(t, "Car", eng::Vec3(60, 0, 0)); // both lists: the car's plays, the volume's is empty
    // The hill gave the first play and "Quiet" the second. A sound from the volume's own empty
    // list would have made it three.
    EXPECT_EQ(t.get<eng::AudioSource>("Car")->playCount(), 2u);
}

// ---- visitors ----

std::string park() {
    // Each waypoint's target is an index into the visitor's Target list: W1 picks M1, W2 picks the
    // null entry, and W3 names no visitor at all. The speeds 1, 2.5 and 4 differ so that a change
    // can be traced to its waypoint.
    return R"({"objects":[
      {"name":"Visitor","tag":"AI1","position":[0,80,0],"components":[{"type":"NavAgent","speed":1},
        {"type":"AIPark","Target":["Markers/M0","Markers/M1",null]},{"type":"BoxCollider"},
        {"type":"RigidBody","isKinematic":true}]},
      {"name":"Markers","children":[{"name":"M0","active":false},{"name":"M1","active":false}]},
      {"name":"W1","position":[10,0,0],"components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
        {"type":"AiParkPosition","AiIPark":"Visitor","target":1,"AI":"AI1","MoveSpeed":2.5}]},
      {"name":"W2","position":[20,0,0],"components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
        {"type":"AiParkPosition","AiIPark":"Visitor","target":2,"AI":"AI1","MoveSpeed":4}]},
      {"name":"W3","position":[30,0,0],"components":[{"type":"BoxCollider","size":[2,2,2],"isTrigger":true},
        {"type":"AiParkPosition","target":0,"AI":"AI1","MoveSpeed":4}]},)" +
           visitor("Other", "AI2") + "," + visitor("Kid", "Player") + "]}";
}

TEST(AiParkPosition, TheMatchingVisitorSwitchesOnItsMarkerSetsTheSpeedAndTheWaypointOff) {
    SceneFixture s(park(), {.registerTypes = game::registerGame});
    auto* agent = s.get<eng::NavAgent>("Visitor");
    // M0 is entry 0 of Target and is inactive in the scene, so finding it on shows that the
    // visitor switched it.
    s.get<game::AIPark>("Visitor")->Idle();
    EXPECT_TRUE(s.active("Markers/M0"));
    EXPECT_EQ(s.get<game::AIPark>("Visitor")->myNavMeshAgent.get(), agent);

    // Both bodies stay inside W1 after the loop, so the visitor later arrives in a volume that is
    // already occupied and must still set it off.
    for (const char* other : {"Other", "Kid"}) moveTo(s, other, eng::Vec3(10, 0, 0));
    EXPECT_TRUE(s.active("W1")) << "other tags do nothing";
    EXPECT_FALSE(s.active("Markers/M1"));
    EXPECT_EQ(agent->speed, 1.0f);

    moveTo(s, "Visitor", eng::Vec3(10, 0, 0));
    EXPECT_TRUE(s.active("Markers/M1"));
    EXPECT_EQ(agent->speed, 2.5f);
    EXPECT_FALSE(s.active("W1")) << "each waypoint fires once";

    moveTo(s, "Visitor", eng::Vec3(20, 0, 0)); // marker 2 is empty: only the speed
    EXPECT_EQ(agent->speed, 4.0f);
    EXPECT_FALSE(s.active("W2"));
    // With no visitor to give a marker or speed to, the waypoint still switches itself off.
    moveTo(s, "Visitor", eng::Vec3(30, 0, 0)); // no visitor named
    EXPECT_FALSE(s.active("W3"));
}

// ---- markers and coins ----

TEST(ParticlesItem, SwapsOnlyForThePlayerTheHorseAndThePlayersCar) {
    struct Case {
        const char* tag;
        bool swaps;
    };
    for (const Case& c : {Case{"Player", true}, Case{"Horse", true}, Case{"PlayerCar", true}, Case{"Enemy", false},
                          Case{"Untagged", false}}) {
        // A swap is lasting, so every tag gets a new scene with "Before" on and "After" off.
        SceneFixture s(R"({"objects":[{"name":"Flag","components":[{"type":"BoxCollider","size":[2,2,2],
            "isTrigger":true},{"type":"ParticlesItem","FirstParticle":"Before","SecondParticle":"After"}]},
          {"name":"Before"},{"name":"After","active":false},)" +
                           visitor("Who", c.tag) + "]}",
                       {.registerTypes = game::registerGame});
        moveTo(s, "Who", eng::Vec3(0, 0, 0));
        EXPECT_EQ(s.active("Before"), !c.swaps) << c.tag;
        EXPECT_EQ(s.active("After"), c.swaps) << c.tag;
    }
}

std::string coinScene() {
    // The effect's source object is inactive, placed at (5,5,5) and turned 45 degrees, so an
    // effect that merely kept its transform would fail the position and angle checks.
    return R"({"objects":[
      {"name":"Coin","position":[0,1,0],"components":[{"type":"MeshRenderer","mesh":"Cylinder"},
        {"type":"BoxCollider","size":[1,1,1],"isTrigger":true},
        {"type":"PickupItem","particle":"Sparkle","Ydistance":0.75,"CoinsCash":25}]},
      {"name":"Sparkle","active":false,"position":[5,5,5],"rotation":[0,45,0],
        "components":[{"type":"ParticleSystem","preset":"Coins"}]},)" +
           visitor("Kid", "Player") + "," + visitor("Horse", "Horse") + "," + visitor("Stone", "Untagged") + "]}";
}

TEST(PickupItem, ACoinPaysHidesShowsItsEffectAboveAndIsGoneHalfASecondLater) {
    SceneFixture s(coinScene(), {.registerTypes = game::registerGame});
    // The stone is left inside the coin's volume, so its presence must not stop the player from
    // collecting the coin afterwards.
    moveTo(s, "Stone", eng::Vec3(0, 1, 0));
    EXPECT_EQ(game::PlayerPrefsManager::CashPref(), 500) << "a fresh install's 500, untouched";
    // Two frames are run here instead of moveTo's 0.1 s, to keep the elapsed time small for the
    // half-second check further down.
    s.find("Kid")->setPosition(eng::Vec3(0, 1, 0));
    s.frames(2);
    EXPECT_EQ(game::PlayerPrefsManager::CashPref(), 525);
    EXPECT_FALSE(s.get<eng::MeshRenderer>("Coin")->enabled());
    std::vector<eng::SceneObject*> effects;
    // Comparing rfind's result at position 0 is a starts-with test, which allows for a suffix on a
    // copy's name. The activeSelf check leaves out the inactive source object.
    for (const auto& o : s.rt.activeScene()->roots())
        if (o->name().rfind("Sparkle", 0) == 0 && o->activeSelf()) effects.push_back(o.get());
    ASSERT_EQ(effects.size(), 1u);
    // The coin's height of 1 plus Ydistance 0.75 gives 1.75.
    EXPECT_LT(glm::distance(effects[0]->position(), eng::Vec3(0, 1.75f, 0)), 1e-4f);
    EXPECT_LT(std::fabs(effects[0]->eulerAngles().y), 1e-3f) << "upright, unturned";
    // The coin is hidden at once but its object has to last until half a second has passed: about
    // 0.43 s after the pickup it is still there, and about 0.58 s after it is gone.
    s.seconds(0.4);
    EXPECT_NE(s.rt.find("Coin"), nullptr);
    s.seconds(0.15);
    EXPECT_EQ(s.rt.find("Coin"), nullptr);
    EXPECT_EQ(game::PlayerPrefsManager::CashPref(), 525);
}

TEST(PickupItem, TheRiderAndTheHorseInOneStepPayOnce) {
    SceneFixture s(coinScene(), {.registerTypes = game::registerGame});
    // Both bodies are placed before a frame runs, so their overlaps arise in the same step. The
    // horse at x = 0.2 is well within the coin's box, which reaches 0.5. Paying twice would give
    // 550.
    s.find("Kid")->setPosition(eng::Vec3(0, 1, 0));
    s.find("Horse")->setPosition(eng::Vec3(0.2f, 1, 0));
    s.seconds(1);
    EXPECT_EQ(game::PlayerPrefsManager::CashPref(), 525);
}

// ---- the rein ----

TEST(TrackRein, TheNearestPointOfALineAndItsWay) {
    // Sides are 10 long and "along" is measured from the first point, so 6 into the second side is
    // 10 + 6 = 16, and halfway down the closing side is 30 + 5 = 35.
    const std::vector<eng::Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        eng::Vec3 p;
        bool closed;
        eng::Vec3 point, direction;
        float along;
    };
    // Ties go to the earlier side. The corner (10,0,0) belongs to the first two sides, and the
    // expected direction is the first one's. On the open line, (-1,0,5) is equally far from both
    // loose ends, and the start is expected.
    const Case cases[] = {
        {{5, 3, -2}, true, {5, 3, 0}, {1, 0, 0}, 5},    // beside the first side, height kept
        {{12, 0, 6}, true, {10, 0, 6}, {0, 0, 1}, 16},  // the second
        {{-1, 0, 5}, true, {0, 0, 5}, {0, 0, -1}, 35},  // the closing side
        {{-1, 0, 5}, false, {0, 0, 0}, {1, 0, 0}, 0},   // an open line has no closing side
        {{13, 0, -4}, true, {10, 0, 0}, {1, 0, 0}, 10}, // past a corner: the corner
    };
    for (const Case& c : cases) {
        const game::TrackSpot s = game::nearestOnTrack(square, c.closed, c.p);
        ASSERT_TRUE(s.found);
        EXPECT_LT(glm::distance(s.point, c.point), 1e-4f) << c.p.x << "," << c.p.z;
        EXPECT_LT(glm::distance(s.direction, c.direction), 1e-4f) << c.p.x << "," << c.p.z;
        EXPECT_NEAR(s.along, c.along, 1e-4f);
    }
    // A single point makes no side, so nothing is found even when the line is closed.
    EXPECT_FALSE(game::nearestOnTrack({{1, 0, 1}}, true, {0, 0, 0}).found);
}

TEST(TrackRein, AMovingHorseIsTurnedAlongTheLineAndDrawnOntoItAndAStandingOneLeftAlone) {
    // The line runs along +X, which is a yaw of 90. The horse starts 3 off it and 30 degrees away
    // from its direction.
    SceneFixture s(R"({"objects":[
      {"name":"Track","children":[{"name":"A","position":[0,0,0]},{"name":"B","position":[100,0,0]}]},
      {"name":"Horse","position":[10,0.5,3],"rotation":[0,60,0],
        "components":[{"type":"TrackRein","track":"Track","closed":false,"turnSpeed":90,"pull":2}]}]})",
                   {.registerTypes = game::registerGame});
    eng::SceneObject* horse = s.find("Horse");
    // Standing is checked first, while the horse is still off the line and at an angle, so a rein
    // acting without movement would show.
    s.seconds(1);
    EXPECT_NEAR(horse->position().z, 3, 1e-5) << "standing: left where it is";
    EXPECT_NEAR(horse->eulerAngles().y, 60, 1e-3);
    // Trot along its facing, 5 m/s, for 3 s.
    for (int i = 0; i < 192; ++i) {
        // The test supplies the movement itself, and the rein corrects it in the frame that
        // follows. 192 steps of 5/64 make 15 m, so x goes from 10 to nearly 25, a little less for
        // the slanted start.
        horse->setPosition(horse->position() + horse->forward() * (5.0f / 64));
        s.frames(1);
    }
    EXPECT_NEAR(horse->eulerAngles().y, 90, 0.5) << "turned along the line (+X)";
    EXPECT_LT(std::fabs(horse->position().z), 0.1f) << "drawn onto it";
    EXPECT_NEAR(horse->position().y, 0.5f, 1e-4) << "heights left alone";
    EXPECT_GT(horse->position().x, 20);
    // Facing back the other way, it is held to the line going that way.
    horse->setEulerAngles(eng::Vec3(0, 250, 0));
    for (int i = 0; i < 128; ++i) {
        horse->setPosition(horse->position() + horse->forward() * (5.0f / 64));
        s.frames(1);
    }
    EXPECT_NEAR(horse->eulerAngles().y, 270, 0.5);
    EXPECT_LT(std::fabs(horse->position().z), 0.1f);
}

} // namespace
