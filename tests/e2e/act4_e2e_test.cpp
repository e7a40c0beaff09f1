// Activity 4, the chores at home, played from the level selection by touch: through the
// garden gate to the three plants (HOLD TO WATER held at each, the walks between them),
// in through the garden door to the mat for the five exercises (HOLD TO EXERCISE held
// for each, the treadmill last), then across the house to the desk (HOLD TO TYPE). The
// homework's end wins the activity: its ending cutscene, the win panel, the cash and the
// next activity. The chores come in order: the house's chores wait for the plants.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::findComponent;
using e2e::go;
using e2e::isActive;
using e2e::line;
using e2e::Op;
using e2e::outcomes;
using e2e::pref;
using e2e::tap;
using e2e::wait;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kChores = "Games/Chores";
const std::string kActivity = "Activities/Activity4";
// A chore's HOLD button comes up 2 s after the kid walks in (the plants' a second after
// each next one); the fade after a step covers the screen for 2 s; a chore's end leads
// on to the next step 2 s later.
constexpr double kUntilButton = 2.5;
constexpr double kFade = 2.5;
constexpr double kBeat = 2.5;

std::string hold(const std::string& chore) { return "Canvas/" + chore + "Chore/Hold"; }

void press(std::vector<Op>& ops, const std::string& chore, double seconds) {
    ops.insert(ops.end(), {line("down " + hold(chore)), wait(seconds), line("up " + hold(chore))});
}

// Through the gate to the first plant, the three watered one after another.
std::vector<Op> plants() {
    std::vector<Op> ops = {go("Roads/SouthCrossing"), go("Home/Gate"), go("Home/GardenPath"), go("Home/ByTheFlowers"),
                           wait(kUntilButton)};
    press(ops, "Plants", 7);
    ops.insert(ops.end(), {wait(kFade), go("Home/SecondPlant"), wait(kUntilButton)});
    press(ops, "Plants", 7);
    ops.insert(ops.end(), {wait(kFade), go("Home/ThirdPlant"), wait(kUntilButton)});
    press(ops, "Plants", 7);
    ops.push_back(wait(kBeat));
    return ops;
}

// Back along the beds, in through the garden door (GO opens it) to the mat, and the
// five exercises, the last on the treadmill.
void workout(std::vector<Op>& ops) {
    ops.insert(ops.end(), {go("Home/SecondPlant"), go("Home/ByTheFlowers"), go("Home/GardenDoorStep"), tap(kGo),
                           wait(1), go("Home/InsideTheDoor"), go("Home/OnTheMat"), wait(kUntilButton)});
    for (int i = 0; i < 4; ++i) {
        press(ops, "Exercise", 8.3);
        ops.push_back(wait(kFade));
    }
    ops.push_back(wait(1)); // on to the treadmill
    press(ops, "Exercise", 8.3);
    ops.push_back(wait(kBeat));
}

// Off the treadmill (where the run left the kid) across the living room to the desk,
// and the homework in one hold.
void homework(std::vector<Op>& ops) {
    ops.insert(ops.end(), {e2e::from("Home/Treadmill"), go("Home/ExerciseRoomSouth"), go("Home/LivingRoom"),
                           go("Home/Office"), wait(kUntilButton)});
    press(ops, "Office", 14);
}

using e2e::Played;

// From the level selection with activity 4 unlocked: its button, Play, the task panel
// closed, then `ops` from the south road; the run lasts `settle` seconds more.
Played play(const std::string& name, const std::vector<Op>& ops, double settle) {
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level4/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double end = e2e::writeRoute(s, "Roads/SouthRoad", ops, kCloseTaskAt + 0.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    auto dir = e2e::scratchDir("act4-" + name);
    std::ofstream(dir / "play.input") << s.str();
    std::vector<std::string> args = e2e::scriptedRun(kDt, end + settle, 3, dir / "p.sqlite", dir / "play.input");
    for (const char* kv : {"UnlockedLevel=4", "CurrentCharacter=0", "Removeads=1"})
        args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    Played out;
    out.r = e2e::runGame(args, dir / "dump.json");
    out.script = s.str();
    return out;
}

int field(const json& dump, const std::string& path, const std::string& type, const char* name) {
    const json* c = findComponent(dump, path, type);
    return c ? (*c)[name].get<int>() : -1;
}

TEST(HomeChores, PlantsWorkoutAndHomeworkWinTheActivity) {
    std::vector<Op> ops = plants();
    workout(ops);
    homework(ops);
    const Played w = play("won", ops, 14);
    ASSERT_EQ(w.r.exitCode, 0) << w.why();
    const json& d = w.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << w.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << w.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 5);
    EXPECT_EQ(pref(d, "CurrentLevel", -1), 4);
    EXPECT_EQ(pref(d, "Cash", -1), 1500) << "500 to start and the 1000 of the win: nothing to buy, no coins";
    EXPECT_EQ(outcomes(d, ":cleared"), 1) << "the activity ends once: " << d["analytics"].dump();
    EXPECT_EQ(outcomes(d, ":failed"), 0);
    // Each chore played to its own end.
    EXPECT_EQ(field(d, kChores + "/Plants/Chore", "PlantWatering", "taskIndex"), 2);
    EXPECT_EQ(field(d, kChores + "/Exercise/Chore", "Exercise", "taskIndex"), 4);
    for (const char* done : {"Plants", "Workout", "Homework"})
        EXPECT_TRUE(isActive(d, kChores + "/Done/" + done)) << done;
    for (const char* step : {"HomeGate", "Plants", "Indoors", "Workout", "Homework"})
        EXPECT_FALSE(isActive(d, kActivity + "/Steps/" + step)) << step;
    EXPECT_TRUE(isActive(d, "Players/Boy")) << "back after the desk's fade";
    EXPECT_EQ(d["timeScale"], 1.0);
}

// Next on the win panel goes on to activity 5, which opens with its task.
TEST(HomeChores, NextOnTheWinPanelOpensTheNextActivity) {
    std::vector<Op> ops = plants();
    workout(ops);
    homework(ops);
    ops.insert(ops.end(), {wait(14), tap("Canvas/LevelCompletePanel/Window/Next")});
    const Played n = play("next", ops, 12);
    ASSERT_EQ(n.r.exitCode, 0) << n.why();
    const json& d = n.r.dump;
    EXPECT_EQ(pref(d, "CurrentLevel", -1), 5);
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 5);
    EXPECT_TRUE(isActive(d, "Activities/Activity5")) << n.why();
    EXPECT_FALSE(isActive(d, kActivity));
    EXPECT_TRUE(isActive(d, "Canvas/TaskPanel"));
}

// The house's chores wait for the plants: at the first plant its close-up and HOLD are
// up, the step shown is the plants', and neither the mat nor the desk is armed yet.
TEST(HomeChores, TheHousesChoresWaitForThePlants) {
    const std::vector<Op> ops = {go("Roads/SouthCrossing"), go("Home/Gate"), go("Home/GardenPath"),
                                 go("Home/ByTheFlowers"), wait(kUntilButton)};
    const Played p = play("plants-first", ops, 1);
    ASSERT_EQ(p.r.exitCode, 0) << p.why();
    const json& d = p.r.dump;
    EXPECT_TRUE(isActive(d, kChores + "/Plants/Chore")) << p.why();
    EXPECT_TRUE(isActive(d, hold("Plants")));
    EXPECT_TRUE(isActive(d, kActivity + "/Steps/Plants")) << "the plants' step shown";
    EXPECT_FALSE(isActive(d, kChores + "/Exercise/Start")) << "the workout waits";
    EXPECT_FALSE(isActive(d, kChores + "/Office/Start")) << "the homework waits";
}

} // namespace
