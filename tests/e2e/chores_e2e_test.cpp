// The home's chores through the real runner on HomeTest, played by touch: walking into
// each chore, holding its HOLD button (finger down, finger up) for homework in two
// holds, three plants with walks between them and five exercises ending on the
// treadmill; a photo zoomed by dragging its slider; the swimmer held free and let go;
// and the gameplay scene holding them all idle.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kStart = "Home/GardenDoorStep"; // where HomeTest puts the kid
const std::string kChores = "Games/Chores";

std::string said(const json& dump) {
    const json* t = e2e::findComponent(dump, "Canvas/DialogueBox/Text", "Text");
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

// The test scene wins the run when a chore's end hook fires: its analytics event, once.
int wins(const json& dump) {
    // The comparison adds 1 or 0, so an event logged twice gives 2 and fails the checks for
    // exactly 1.
    int n = 0;
    for (const auto& e : dump["analytics"]) n += e["id"] == "mode_0:level_0:cleared";
    return n;
}

// The same path serves the input script and the checks on the dump: hold("Office") is
// "Canvas/OfficeChore/Hold".
std::string hold(const std::string& chore) { return "Canvas/" + chore + "Chore/Hold"; }

// The chore's HOLD button comes up 2 s after the kid walks in (the plants' a second
// after each next one); the fade after a step covers the screen for 2 s.
constexpr double kUntilButton = 2.5;
// Half a second longer than the 2 s fade, so the next scripted step starts on an uncovered screen.
constexpr double kFade = 2.5;

// A run of HomeTest: the route from the kid's start, then `more` script lines; the run
// lasts until `tail` seconds after the route ends.
struct Home {
    std::ostringstream script;
    // The script's clock in seconds. walk(), wait() and press() move it on, so the order of the
    // calls in a test is the timeline of its run. It starts at 1 to leave the scene a second
    // before the first step.
    double t = 1.0;
    // writeRoute() gets a pointer to this, and run() expects it still empty: a route with a step
    // that is no way fails the test there.
    std::string notAWay;

    // The default `from` fits only a walk that begins at the kid's start. A later walk must name
    // the place where the one before it ended, because the steering is written ahead and does not
    // read the kid's position.
    void walk(const std::vector<e2e::Op>& ops, const std::string& from = kStart) {
        t = e2e::writeRoute(script, from, ops, t, &notAWay);
    }
    void wait(double s) { t += s; }
    // The chore's button held for `seconds`, then let go.
    void press(const std::string& chore, double seconds) {
        // Leaves the clock at the release: press for 6 from t = 20 writes "down" at 20 and "up" at
        // 26, and the next step is stamped 26 unless a wait comes between.
        script << t << " down " << hold(chore) << "\n";
        t += seconds;
        script << t << " up " << hold(chore) << "\n";
    }
    // Stamps the step with the current time and does not move the clock, so steps that must follow
    // one another need a wait() between them.
    void line(const std::string& step) { script << t << " " << step << "\n"; }
    // In through the garden door and across the house to the desk, until its button is up.
    void toTheDesk() {
        walk({e2e::go("Home/InsideTheDoor"), e2e::go("Home/ExerciseRoomSouth"), e2e::go("Home/LivingRoom"),
              e2e::go("Home/Office")});
        wait(kUntilButton);
    }

    e2e::RunResult run(const std::string& name, double tail) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // method returns a result.
        EXPECT_EQ(notAWay, "");
        auto dir = e2e::scratchDir(name);
        const fs::path input = dir / "play.input";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // completely on disk before the runner reads it.
        std::ofstream(input) << script.str();
        return e2e::runGame({"--headless", "--scene", "HomeTest", "--prefs", (dir / "p.sqlite").string(), "--input",
                             input.string(), "--seconds", std::to_string(t + tail)},
                            dir / "dump.json");
    }
};

TEST(ChoresEndToEnd, HomeworkInTwoHolds) {
    Home h;
    h.toTheDesk();
    h.press("Office", 6);
    h.wait(1);
    // The slider gains 0.075 a second: the first 6 s bring 0.45, and the missing 0.55 takes 7.33
    // s. With 8 s held, 0.67 s are left over, which together with the tail of 2 s outlasts the
    // fade before the dump.
    h.press("Office", 8); // full after 7.33 s more
    auto r = h.run("chores-office", 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* office = e2e::findComponent(r.dump, kChores + "/Office/Chore", "OfficeWork");
    ASSERT_NE(office, nullptr) << r.output;
    // A finished chore puts its slider back to 0, so the proof of completion is in the checks on
    // Done, the dialogue and the event below.
    EXPECT_FLOAT_EQ((*office)["SliderValue"].get<float>(), 0);
    EXPECT_FALSE((*office)["SliderStatus"].get<bool>());
    EXPECT_FALSE(e2e::isActive(r.dump, "Canvas/OfficeChore/Progress"));
    EXPECT_FALSE(e2e::isActive(r.dump, hold("Office")));
    EXPECT_FALSE(e2e::isActive(r.dump, "Players/Boy")) << "the kid is gone after the fade";
    EXPECT_TRUE(e2e::isActive(r.dump, kChores + "/Done/Homework")) << "Taskcomplete";
    EXPECT_EQ(said(r.dump), "Homework done!");
    EXPECT_EQ(wins(r.dump), 1) << "the end hook fired once";
    EXPECT_TRUE(e2e::isActive(r.dump, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(e2e::isActive(r.dump, "Canvas/Fade"));
}

TEST(ChoresEndToEnd, HomeworkHeldHalfwayIsNotDone) {
    Home h;
    h.toTheDesk();
    h.press("Office", 6);
    auto r = h.run("chores-office-half", 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* office = e2e::findComponent(r.dump, kChores + "/Office/Chore", "OfficeWork");
    ASSERT_NE(office, nullptr) << r.output;
    // 6 s at 0.075 make 0.45. The tolerance of 0.03 is worth 0.4 s of holding, and the dump comes
    // 2 s after the release, so a slider that drained at the filling rate would miss it.
    EXPECT_NEAR((*office)["SliderValue"].get<float>(), 6 * 0.075f, 0.03f) << "kept after the release";
    // The button stays up and the kid stays in the scene, so the hold can be taken up again, as
    // the test with two holds does.
    EXPECT_TRUE(e2e::isActive(r.dump, hold("Office")));
    EXPECT_TRUE(e2e::isActive(r.dump, "Players/Boy"));
    EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Done/Homework"));
    EXPECT_EQ(wins(r.dump), 0);
}

TEST(ChoresEndToEnd, ThreePlantsWateredOneAfterAnother) {
    Home h;
    h.walk({e2e::go("Home/ByTheFlowers")});
    h.wait(kUntilButton);
    h.press("Plants", 7);
    h.wait(kFade);
    // Starts from the first plant, where the walk before ended, and not from the default start.
    h.walk({e2e::go("Home/SecondPlant")}, "Home/ByTheFlowers");
    h.wait(kUntilButton);
    h.press("Plants", 7);
    h.wait(kFade);
    h.walk({e2e::go("Home/ThirdPlant")}, "Home/SecondPlant");
    h.wait(kUntilButton);
    h.press("Plants", 7);
    // The last plant has no wait after it; the tail of 2.5 s gives its fade the time to pass.
    auto r = h.run("chores-plants", 2.5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* p = e2e::findComponent(r.dump, kChores + "/Plants/Chore", "PlantWatering");
    ASSERT_NE(p, nullptr) << r.output;
    // Counted from zero, so the third plant is 2, and the index stays there once the chore is
    // finished.
    EXPECT_EQ((*p)["taskIndex"], 2);
    EXPECT_TRUE((*p)["finished"].get<bool>());
    EXPECT_FLOAT_EQ((*p)["SliderValue"].get<float>(), 0);
    EXPECT_TRUE(e2e::isActive(r.dump, kChores + "/Done/Plants")) << "PlantEvent";
    EXPECT_EQ(said(r.dump), "All the plants are watered. Well done!");
    EXPECT_EQ(wins(r.dump), 1) << "the end hook fired once";
    EXPECT_TRUE(e2e::isActive(r.dump, "Canvas/LevelCompletePanel"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Plants/Camera" + std::to_string(i))) << i;
    // Three plants have two walks between them, hence two ways and two trails against three
    // cameras.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Plants/Way" + std::to_string(i))) << "walked into: " << i;
        EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Plants/Trail" + std::to_string(i))) << i;
    }
    EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Plants/Spray/Jet"));
    EXPECT_FALSE(e2e::isActive(r.dump, hold("Plants")));
    EXPECT_TRUE(e2e::isActive(r.dump, "Canvas/HUD/Controls")) << "control back to the kid";
}

TEST(ChoresEndToEnd, FiveExercisesEndingOnTheTreadmill) {
    Home h;
    h.walk({e2e::go("Home/InsideTheDoor"), e2e::go("Home/OnTheMat")});
    h.wait(kUntilButton);
    // Four exercises follow one another without a walk in the script; the fifth is pressed after
    // the loop because it needs a longer pause, 3.5 s in all instead of 2.5.
    for (int i = 0; i < 4; ++i) {
        h.press("Exercise", 8.3);
        h.wait(kFade);
    }
    h.wait(1); // on to the treadmill
    h.press("Exercise", 8.3);
    auto r = h.run("chores-exercise", 3);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* e = e2e::findComponent(r.dump, kChores + "/Exercise/Chore", "Exercise");
    ASSERT_NE(e, nullptr) << r.output;
    EXPECT_EQ((*e)["taskIndex"], 4);
    EXPECT_TRUE((*e)["finished"].get<bool>());
    EXPECT_TRUE(e2e::isActive(r.dump, kChores + "/Done/Workout")) << "MachineExercise";
    EXPECT_EQ(said(r.dump), "Workout done! You feel great.");
    EXPECT_EQ(wins(r.dump), 1) << "the end hook fired once";
    EXPECT_TRUE(e2e::isActive(r.dump, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Exercise/Camera"));
    EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Exercise/MachineCamera"));
    const json* boy = e2e::findObject(r.dump, "Players/Boy");
    ASSERT_NE(boy, nullptr);
    const e2e::Place belt = e2e::place("Home/Treadmill");
    // Compares x and z with the place table, so moving the treadmill there needs no change here.
    // The height is left out.
    EXPECT_NEAR((*boy)["position"][0].get<double>(), belt.x, 0.5) << "on the treadmill";
    EXPECT_NEAR((*boy)["position"][2].get<double>(), belt.z, 0.5);
}

TEST(ChoresEndToEnd, APhotoZoomedByTheSlider) {
    Home h;
    h.walk({e2e::go("Home/BySwing")});
    h.wait(1);
    h.line("drag Canvas/Photo/Viewfinder/Zoom 0 150");
    // Keeps the drag and the shutter apart: the photo ends the chore and closes the viewfinder, so
    // the zoom has to be set before it.
    h.wait(1);
    h.line("tap Canvas/Photo/Viewfinder/Shutter");
    auto r = h.run("chores-photo", 3);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* photo = e2e::findComponent(r.dump, kChores + "/Photo/Chore", "CameraPicture");
    // The camera is switched off by the time of the dump, yet its component is still listed with
    // the last field of view, which the checks below read.
    const json* camera = e2e::findComponent(r.dump, kChores + "/Photo/Camera", "Camera");
    ASSERT_NE(photo, nullptr) << r.output;
    ASSERT_NE(camera, nullptr);
    const float zoom = (*photo)["SliderValue"].get<float>();
    EXPECT_GT(zoom, 5) << "the drag zoomed in";
    const float fov = (*camera)["fieldOfView"].get<float>();
    // The slider's value is taken off the base angle, so a larger zoom means a narrower view. The
    // bounds below keep the result a usable perspective angle.
    EXPECT_FLOAT_EQ(fov, (*photo)["CameraComersionValue"].get<float>() - zoom);
    EXPECT_GE(fov, 1);
    EXPECT_LE(fov, 179);
    EXPECT_TRUE(e2e::isActive(r.dump, kChores + "/Done/Photo")) << "ScreenShotEvent";
    EXPECT_EQ(said(r.dump), "What a nice photo!");
    EXPECT_EQ(wins(r.dump), 1) << "the end hook fired once";
    EXPECT_TRUE(e2e::isActive(r.dump, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(e2e::isActive(r.dump, "Canvas/Photo"));
    EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/Photo/Camera"));
}

std::vector<std::string> constraintsOf(const json& dump) {
    const json* body = e2e::findComponent(dump, "Games/Swimmer", "RigidBody");
    return body ? (*body)["constraints"].get<std::vector<std::string>>() : std::vector<std::string>{"<none>"};
}

// Whether the body's constraints hold `what` (the dump names all six as "FreezeAll").
bool has(const std::vector<std::string>& list, const std::string& what) {
    for (const auto& s : list)
        if (s == what || s == "FreezeAll") return true;
    return false;
}

TEST(ChoresEndToEnd, TheSwimmerHeldFreeThenHeldAgainAFifthOfASecondAfterLettingGo) {
    const std::string dive = "Canvas/Underwater/Dive";
    // Walking up to the pond brings the hold.
    // Held for a second: free to sink.
    Home held;
    held.walk({e2e::go("Home/ByThePond")});
    held.wait(0.5);
    held.line("down " + dive);
    held.wait(1);
    // No "up" is written and the tail is 0, so the run ends with the finger still down, one second
    // into the hold.
    auto r = held.run("chores-swim-held", 0);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(e2e::isActive(r.dump, "Canvas/Underwater"));
    const auto free = constraintsOf(r.dump);
    EXPECT_FALSE(has(free, "FreezePositionY"));
    EXPECT_TRUE(has(free, "FreezePositionX")) << "only the height is freed";
    EXPECT_TRUE(has(free, "FreezeRotation"));
    const json* swimmer = e2e::findObject(r.dump, "Games/Swimmer");
    ASSERT_NE(swimmer, nullptr);
    EXPECT_LT((*swimmer)["position"][1].get<double>(), 0.5) << "gravity takes it down through the drag";

    // Let go: 0.1 s later still free, 0.3 s later held again where it got to.
    for (double after : {0.1, 0.3}) {
        // The dump shows the end of a run, so each delay gets a run of its own, with `after` as
        // its tail.
        Home h;
        h.walk({e2e::go("Home/ByThePond")});
        h.wait(0.5);
        h.line("down " + dive);
        h.wait(1);
        h.line("up " + dive);
        auto let = h.run("chores-swim-" + std::to_string(static_cast<int>(after * 10)), after);
        ASSERT_EQ(let.exitCode, 0) << let.output;
        // The two delays lie 0.1 s on either side of the 0.2 s limit: at 0.1 the height must still
        // be free, at 0.3 frozen.
        EXPECT_EQ(has(constraintsOf(let.dump), "FreezePositionY"), after > 0.2) << after;
    }
}

TEST(ChoresEndToEnd, GamePlayHoldsTheChoresIdle) {
    auto dir = e2e::scratchDir("chores-gameplay");
    // No input script here: whatever is active after 4 s was switched on by the scene itself.
    auto r =
        e2e::runGame({"--headless", "--scene", "GamePlay", "--prefs", (dir / "p.sqlite").string(), "--seconds", "4"},
                     dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const auto& l : r.dump["log"]) EXPECT_NE(l["level"], "error") << l["text"];
    for (const char* chore : {"Plants", "Office", "Exercise", "Photo"}) {
        EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/" + chore + "/Start"))
            << chore << ": the activity switches it on";
        EXPECT_FALSE(e2e::isActive(r.dump, kChores + "/" + chore + "/Chore")) << chore;
    }
    for (const char* panel : {"OfficeChore/Hold", "PlantsChore/Hold", "ExerciseChore/Hold", "Photo", "Underwater"})
        EXPECT_FALSE(e2e::isActive(r.dump, std::string("Canvas/") + panel)) << panel;
    // The plant is part of the scenery and stays visible while the chore around it is off.
    EXPECT_TRUE(e2e::isActive(r.dump, kChores + "/Plants/Plant0"));
    EXPECT_TRUE(has(constraintsOf(r.dump), "FreezePositionY")) << "the swimmer floats still until held";
    const json* swimmer = e2e::findObject(r.dump, "Games/Swimmer");
    ASSERT_NE(swimmer, nullptr);
    const e2e::Place pool = e2e::place("WaterPark/InThePool");
    // Distance on the ground plane from the pool's place, at most 12; the swimmer's height does
    // not count.
    EXPECT_LT(
        std::hypot((*swimmer)["position"][0].get<double>() - pool.x, (*swimmer)["position"][2].get<double>() - pool.z),
        12)
        << "in the water park's pool";
}

} // namespace
