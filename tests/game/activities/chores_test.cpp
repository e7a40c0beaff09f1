// The home's hold-to-fill chores (office work, watering the plants, the workout): when
// their controls come up, the kid's bool while the button is held, filling by game
// time at each chore's rate, and what each step's completion does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../flow/GameplayTestScene.h"
#include "ActivityTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/activities/Exercise.h"
#include "game/activities/OfficeWork.h"
#include "game/activities/PlantWatering.h"
#include "game/flow/GameManager.h"

namespace {

using activity_test::note;
using activity_test::noted;
using game::Exercise;
using game::HoldToFill;
using game::OfficeWork;
using game::PlantWatering;
using gameplay_test::kDt;

// Idle is the lone state and has no transitions, so setting a bool starts no animation. The bools
// are plain flags that Home::kidBool reads back, and a chore's press has to find its own name
// declared here.
const char* kKidController = R"({"parameters":[
    {"name":"Typing","type":"bool"},{"name":"Watering","type":"bool"},{"name":"JumpingJacks","type":"bool"},
    {"name":"Squats","type":"bool"},{"name":"PushUps","type":"bool"},{"name":"SitUps","type":"bool"},
    {"name":"Treadmill","type":"bool"}],
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"}]}]})";

// A chore's slider and HOLD button, hidden until the chore shows them.
std::string controls(const std::string& name) {
    // The fragment opens with a comma because it is appended inside the scene's object list. The
    // names come out as the chore's name plus Slider or Hold, for example OfficeSlider and
    // OfficeHold, and Home::controlsShown builds the same two names.
    return R"(,{"name":")" + name + R"(Slider","active":false,"components":[{"type":"Slider"}]},
        {"name":")" +
           name + R"(Hold","active":false,"components":[{"type":"Image"},{"type":"Button"}]})";
}

// No rate is written into the component, so the 0.075 in the chore table checks the component's
// own default. The completion hook leaves the note "homework", which the office test counts with
// noted().
std::string office() {
    return controls("Office") + R"(,{"name":"Office","components":[{"type":"OfficeWork","AnimationBool":"Typing",
        "WorkSlider":"OfficeSlider","ActionBtn":"OfficeHold","Taskcomplete":)" +
           note("homework") + "}]}";
}

// Three plants, each with its close-up camera; trigger and trail i lead to plant i + 1.
std::string plants() {
    // There are three cameras but only two trigger and trail pairs, because no plant follows the
    // last one. The triggers are bare objects with no components, so a test has to make the call
    // that would come from walking into one.
    std::string objects = controls("Plants");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        objects += R"(,{"name":"PlantCam)" + n + R"(","active":false,"components":[{"type":"Camera"}]})";
        if (i < 2)
            objects += R"(,{"name":"Trigger)" + n + R"(","active":false},{"name":"Trail)" + n + R"(","active":false})";
    }
    // Two lines of dialogue serve three plants: line i is spoken when plant i is full, and the
    // last plant ends with the "watered" hook instead.
    return objects + R"(,{"name":"Spray","active":false,"components":[{"type":"ParticleSystem","loop":"Loop"}]},
        {"name":"Plants","components":[{"type":"PlantWatering","Animation":"Watering","Slider":"PlantsSlider",
         "ActionBtn":"PlantsHold","Dialogue":["On to the roses.","And the last one."],
         "Triggers":["Trigger0","Trigger1"],"Trails":["Trail0","Trail1"],
         "Cameras":["PlantCam0","PlantCam1","PlantCam2"],"WaterParticle":"Spray","PlantEvent":)" +
           note("watered") + "}]}";
}

// The bools and the spoken names are matched by index, and the fifth pair is the machine. Two
// hooks keep the stages apart: SimpleExercise ends the first four exercises, MachineExercise ends
// the fifth.
std::string workout() {
    return controls("Exercise") + R"(,{"name":"Exercise","components":[{"type":"Exercise",
        "AnimationBool":["JumpingJacks","Squats","PushUps","SitUps","Treadmill"],
        "ExerciseName":["Jumping jacks!","Squats!","Push-ups!","Sit-ups!","The treadmill!"],
        "ExerciseSlider":"ExerciseSlider","ActionBtn":"ExerciseHold",
        "SimpleExercise":)" +
           note("to the machine") + R"(,"MachineExercise":)" + note("workout done") + "}]}";
}

// The gameplay spine with the chores' objects and a kid whose animator has their bools.
struct Home : gameplay_test::World {
    // The probes and the Kid controller are registered before start(), so that the scene's Probe
    // and Animator can be made from them. The player is set afterwards, since the kid exists only
    // once the scene has loaded. Clearing the journal last makes noted() count from zero for the
    // test body.
    explicit Home(const std::string& chores)
        : World(gameplay_test::scene(chores + R"(,{"name":"Referee","components":[{"type":"Probe"}]},
              {"name":"Kid","children":[{"name":"Model","components":[{"type":"Animator","controller":"Kid"}]}]})")) {
        testing_support::registerProbes();
        eng::AnimAssets::get()->addControllerSource("Kid", kKidController);
        EXPECT_TRUE(start()) << rt.lastLoadError();
        gm().player = find("Kid");
        testing_support::journal().clear();
    }
    // The Animator sits on the child Model, not on the object named Kid that becomes the manager's
    // player.
    bool kidBool(const char* name) { return get<eng::Animator>("Kid/Model")->getBool(name); }
    float bar(const std::string& chore) { return get<eng::Slider>(chore + "Slider")->value(); }
    bool controlsShown(const std::string& chore) {
        return at((chore + "Slider").c_str()).activeSelf() && at((chore + "Hold").c_str()).activeSelf();
    }
    // What the dialogue box ends up showing once the line is typed.
    std::string saidAfterTyping() {
        // This moves game time on by 2 s, so waits that are already running advance too. Callers
        // start their timed steps after it, not before.
        seconds(2);
        return get<eng::Text>("UI/DialogueBox/Text")->text;
    }
    bool controlLayerOn() { return get<eng::CanvasGroup>("UI/Controls")->alpha == 1; }
};

// One chore as the table sees it.
struct Chore {
    // The three chores name their press and release methods differently, so the table wraps them
    // in functions and reaches the shared progress through the HoldToFill base. kidBool is the
    // bool of the first step only. fullSeconds is one divided by rate: 1 / 0.125 gives 8 s, and 1
    // / 0.075 gives about 13.33 s.
    const char* name; // its object, and the prefix of its slider and button
    std::function<std::string()> scene;
    std::function<HoldToFill*(Home&)> get;
    std::function<void(Home&)> press, release;
    const char* kidBool;
    float rate;
    float fullSeconds;
};

// Order matters here: the single-chore tests pick their entry by index, 0 for the office, 1 for
// the plants and 2 for the workout.
const Chore kChores[] = {
    {"Office", [] { return office(); }, [](Home& h) -> HoldToFill* { return h.get<OfficeWork>("Office"); },
     [](Home& h) { h.get<OfficeWork>("Office")->WorkBtnDown(); },
     [](Home& h) { h.get<OfficeWork>("Office")->WorkBtnUp(); }, "Typing", 0.075f, 13.33f},
    {"Plants", [] { return plants(); }, [](Home& h) -> HoldToFill* { return h.get<PlantWatering>("Plants"); },
     [](Home& h) { h.get<PlantWatering>("Plants")->PlantBtnDown(); },
     [](Home& h) { h.get<PlantWatering>("Plants")->PlantBtnUp(); }, "Watering", 0.15f, 6.67f},
    {"Exercise", [] { return workout(); }, [](Home& h) -> HoldToFill* { return h.get<Exercise>("Exercise"); },
     [](Home& h) { h.get<Exercise>("Exercise")->ExercisesBtnDown(); },
     [](Home& h) { h.get<Exercise>("Exercise")->ExercisesBtnUp(); }, "JumpingJacks", 0.125f, 8.0f},
};

// Each TEST_P below runs once per table entry and builds its own Home, so no progress is carried
// from one chore to the next.
class HoldChore : public ::testing::TestWithParam<Chore> {};

TEST_P(HoldChore, ItsControlsComeUpTwoSecondsAfterItStarts) {
    const Chore& c = GetParam();
    Home h(c.scene());
    // Checking at 127 frames and again one frame later pins the delay to a single frame: 127 / 64
    // is 1.984 s, 128 / 64 is exactly 2 s.
    h.frames(127); // the load frame started it: 2 s is 128 frames after that one
    EXPECT_FALSE(h.controlsShown(c.name));
    h.frames(1);
    EXPECT_TRUE(h.controlsShown(c.name)) << "2 s after the start";
    EXPECT_FLOAT_EQ(c.get(h)->fillRate(), c.rate);
}

TEST_P(HoldChore, HoldingPlaysTheKidsBoolAndFillsAtItsRateAcrossTwoHolds) {
    const Chore& c = GetParam();
    Home h(c.scene());
    // The wait brings the controls up first, because the end of the second hold is recognised by
    // their disappearing.
    h.seconds(2);
    HoldToFill* chore = c.get(h);
    c.press(h);
    EXPECT_TRUE(h.kidBool(c.kidBool));
    EXPECT_TRUE(chore->SliderStatus);
    // Half the full time should give half the bar: for the workout, 4 s at 0.125 a second is 0.5.
    // The 0.02 allowed below covers the rounding of the hold to whole frames, where one frame adds
    // about 0.002.
    h.seconds(c.fullSeconds / 2);
    c.release(h);
    EXPECT_FALSE(h.kidBool(c.kidBool));
    const float half = chore->SliderValue;
    EXPECT_NEAR(half, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(h.bar(c.name), half) << "the slider shows the progress";
    // If the release failed to stop the filling, 3 s more would add 0.375 to the workout's bar,
    // far more than the comparison lets through.
    h.seconds(3);
    EXPECT_FLOAT_EQ(chore->SliderValue, half) << "released, it keeps its progress";

    // The second hold starts from the kept half and is not released by the test. The loop counts
    // frames until the full step hides the controls. The cap of 2000 frames is 31.25 s, well past
    // the office's remaining 6.67 s, so a chore that never fills ends in a failed check instead of
    // a hang.
    c.press(h);
    int frames = 0;
    while (h.controlsShown(c.name) && frames < 2000) {
        h.frames(1);
        ++frames;
    }
    // Frames are turned back into seconds with an allowance of two frames either way, about 0.031
    // s. For the workout's 4 s that accepts counts from 254 to 257.
    EXPECT_NEAR((frames + 0.5f) * kDt, c.fullSeconds / 2, 2 * kDt) << "the rest of the hold";
    // A full step resets itself: the value and the slider return to 0 and the filling stops, which
    // leaves the next step an empty bar.
    EXPECT_FLOAT_EQ(chore->SliderValue, 0);
    EXPECT_FALSE(chore->SliderStatus);
    EXPECT_FLOAT_EQ(h.bar(c.name), 0);
    EXPECT_FALSE(h.kidBool(c.kidBool)) << "full is a release";
}

TEST_P(HoldChore, NothingFillsWhileTimeStands) {
    const Chore& c = GetParam();
    Home h(c.scene());
    h.seconds(2);
    c.press(h);
    h.seconds(1);
    const float before = c.get(h)->SliderValue;
    EXPECT_GT(before, 0);
    // The button stays held while the time scale is 0. The 30 s that follow would fill even the
    // slowest chore twice over at normal speed, so an unchanged value shows that the filling
    // follows scaled time.
    eng::Time::setTimeScale(0);
    h.seconds(30);
    EXPECT_FLOAT_EQ(c.get(h)->SliderValue, before);
    EXPECT_TRUE(h.controlsShown(c.name));
}

TEST_P(HoldChore, APressPastFullStartsNoFilling) {
    const Chore& c = GetParam();
    Home h(c.scene());
    h.seconds(2);
    // A step is full at 1, so 1.5 is a value that normal filling does not leave behind. The press
    // then does only half its work: the kid's bool goes on, but SliderStatus stays false and the
    // value is neither raised nor reset.
    c.get(h)->SliderValue = 1.5f;
    c.press(h);
    EXPECT_TRUE(h.kidBool(c.kidBool)) << "the bool still plays";
    EXPECT_FALSE(c.get(h)->SliderStatus);
    h.seconds(1);
    EXPECT_FLOAT_EQ(c.get(h)->SliderValue, 1.5f);
}

// The lambda names each instance after its chore, so a failure reads Office, Plants or Exercise
// instead of an index. The names must stay unique and free of spaces, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Chores, HoldChore, ::testing::ValuesIn(kChores),
                         [](const ::testing::TestParamInfo<Chore>& i) { return std::string(i.param.name); });

// Holds the chore's button until its step is full (at most a minute).
void holdToFull(Home& h, const Chore& c) {
    // SliderStatus drops when the step fills, which ends the loop early; it also ends at once if
    // the press started no filling. The release therefore usually reaches a chore that has already
    // completed, and must not complete it again. Reaching the cap of 3840 frames raises no failure
    // here, so callers check the outcome themselves.
    c.press(h);
    for (int i = 0; i < 64 * 60 && c.get(h)->SliderStatus; ++i) h.frames(1);
    c.release(h);
}

// ---- the office ----

TEST(OfficeWork, FullFadesAndAMomentLaterTheKidGoesAndTheHookFires) {
    Home h(office());
    h.seconds(2);
    holdToFull(h, kChores[0]);
    // Filling the bar starts the fade and hides the controls in the same step; the kid's leaving
    // and the hook wait for the later call.
    EXPECT_TRUE(h.shown("UI/Fade"));
    EXPECT_FALSE(h.controlsShown("Office"));
    h.seconds(1.1f - kDt); // 1.1 s is 70.4 frames: the call lands in the 71st
    EXPECT_TRUE(h.at("Kid").activeSelf());
    EXPECT_EQ(noted("homework"), 0);
    h.frames(2);
    EXPECT_FALSE(h.at("Kid").activeSelf()) << "1.1 s after the fade";
    EXPECT_EQ(noted("homework"), 1);
    // Three more seconds serve two checks: the hook has not fired again, and the manager's 2 s
    // fade has had time to end.
    h.seconds(3);
    EXPECT_EQ(noted("homework"), 1);
    EXPECT_FALSE(h.shown("UI/Fade")) << "the manager's fade lasts 2 s";
}

TEST(OfficeWork, ItsDelayedCallsStopWithItsObject) {
    Home h(office());
    // The load frame has already queued the call that shows the controls at 2 s. Switching the
    // object off before then has to cancel it, and 3 s is long enough for a surviving call to
    // show.
    h.at("Office").setActive(false);
    h.seconds(3);
    EXPECT_FALSE(h.controlsShown("Office"));
}

// ---- the plants ----

TEST(PlantWatering, TheSprayRunsOnlyWhileWaterIsFlowing) {
    Home h(plants());
    // The particle system is fetched while its object is still inactive, and the same pointer is
    // read again after the object has been switched on and off.
    auto* spray = h.get<eng::ParticleSystem>("Spray");
    h.seconds(2);
    PlantWatering* p = h.get<PlantWatering>("Plants");
    p->PlantBtnDown();
    EXPECT_TRUE(h.at("Spray").activeSelf());
    EXPECT_TRUE(spray->isEmitting());
    h.seconds(1);
    p->PlantBtnUp();
    EXPECT_FALSE(h.at("Spray").activeSelf());
    EXPECT_FALSE(spray->isPlaying());
    // The spray follows SliderStatus and not the press itself, so a press that starts no filling
    // must leave it off even though the button is down.
    p->SliderValue = 2; // past full: the press fills nothing, so no water
    p->PlantBtnDown();
    EXPECT_FALSE(h.at("Spray").activeSelf());
}

TEST(PlantWatering, EachOfTheFirstTwoLeadsOnAndTheLastEndsTheChore) {
    Home h(plants());
    h.seconds(2);
    PlantWatering* p = h.get<PlantWatering>("Plants");
    const char* lines[] = {"On to the roses.", "And the last one."};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        // PlayerControlOff turns the close-up on and hides the control layer. Both are asserted
        // before the hold, because otherwise the later checks that completion undoes them would
        // pass without proving anything.
        h.gm().PlayerControlOff(h.find("PlantCam" + n)); // the way there switched the close-up on
        ASSERT_TRUE(h.at(("PlantCam" + n).c_str()).activeSelf());
        ASSERT_FALSE(h.controlLayerOn());
        holdToFull(h, kChores[1]);
        // The index moves on as soon as the plant is full, so the camera, trigger and trail
        // checked below belong to the plant just finished, number i, and not to the current
        // taskIndex.
        EXPECT_EQ(p->taskIndex, i + 1);
        EXPECT_FALSE(h.at(("PlantCam" + n).c_str()).activeSelf()) << i;
        EXPECT_TRUE(h.controlLayerOn()) << "control back to the kid";
        EXPECT_TRUE(h.at(("Trigger" + n).c_str()).activeSelf()) << i;
        EXPECT_TRUE(h.at(("Trail" + n).c_str()).activeSelf()) << i;
        EXPECT_FALSE(h.at("Spray").activeSelf());
        EXPECT_TRUE(h.shown("UI/Fade"));
        EXPECT_FALSE(h.controlsShown("Plants")) << "until the next plant's trigger";
        EXPECT_EQ(h.saidAfterTyping(), lines[i]);
        // This takes the place of the trigger's call. Its argument is the delay in seconds, so the
        // controls are back after the 2 s that follow and the next pass can hold again.
        p->nexttaskWait(2);
        h.seconds(2);
        EXPECT_TRUE(h.controlsShown("Plants")) << i;
    }
    h.gm().PlayerControlOff(h.find("PlantCam2"));
    holdToFull(h, kChores[1]);
    // The index stays on the last plant, 2, instead of running past the lists; finished() is what
    // tells a completed chore from one still on its third plant.
    EXPECT_EQ(p->taskIndex, 2);
    EXPECT_TRUE(p->finished());
    EXPECT_EQ(noted("watered"), 1);
    EXPECT_FALSE(h.at("PlantCam2").activeSelf());
    EXPECT_TRUE(h.controlLayerOn());
    EXPECT_FALSE(h.at("Spray").activeSelf());
    EXPECT_TRUE(h.shown("UI/Fade"));

    // Nothing more: no controls, no filling, no second hook.
    p->nextTask();
    EXPECT_FALSE(h.controlsShown("Plants"));
    p->PlantBtnDown();
    EXPECT_FALSE(p->SliderStatus);
    EXPECT_FALSE(h.at("Spray").activeSelf());
    // Ten seconds is longer than the 6.67 s a plant needs, so a press that had secretly begun
    // filling would have fired the hook a second time.
    h.seconds(10);
    EXPECT_EQ(noted("watered"), 1);
}

TEST(PlantWatering, MissingEntriesAreSkipped) {
    // No lines, no triggers or trails, and a camera only for the first plant.
    Home h(plants());
    PlantWatering* p = h.get<PlantWatering>("Plants");
    // The lists are cut after loading but before the first step shows its controls, so each of the
    // three completions runs with the short lists. With one camera left, the second and third
    // plants have no close-up to switch off.
    p->Dialogue.clear();
    p->Triggers.clear();
    p->Trails.clear();
    p->Cameras.resize(1);
    h.seconds(2);
    for (int i = 0; i < 3; ++i) {
        // No trigger is left to lead on, so the test calls nextTask itself before each hold. On
        // the first pass the controls are already up, and the repeated call must do no harm.
        p->nextTask();
        holdToFull(h, kChores[1]);
    }
    EXPECT_TRUE(p->finished());
    EXPECT_EQ(noted("watered"), 1);
    // Trigger0 is still in the scene but no longer in the list, so it must stay inactive.
    EXPECT_FALSE(h.at("Trigger0").activeSelf());
    EXPECT_TRUE(h.controlLayerOn());
}

// ---- the workout ----

TEST(Exercise, FiveExercisesEachAnnouncedThenTheMachine) {
    Home h(workout());
    h.seconds(2);
    Exercise* e = h.get<Exercise>("Exercise");
    EXPECT_EQ(h.saidAfterTyping(), "Jumping jacks!");
    const char* bools[] = {"JumpingJacks", "Squats", "PushUps"};
    // These are one exercise ahead of bools: finishing jumping jacks at i = 0 announces squats.
    const char* next[] = {"Squats!", "Push-ups!", "Sit-ups!"};
    for (int i = 0; i < 3; ++i) {
        // The press is made here to read the bool while it is on; holdToFull then presses again on
        // the running hold, which must not disturb the filling.
        e->ExercisesBtnDown();
        EXPECT_TRUE(h.kidBool(bools[i])) << i;
        holdToFull(h, kChores[2]);
        EXPECT_FALSE(h.kidBool(bools[i])) << i;
        EXPECT_EQ(e->taskIndex, i + 1);
        EXPECT_TRUE(h.shown("UI/Fade"));
        // The next controls are due 1.5 s, or 96 frames, after the fill. The test looks at frame
        // 94, where they must be hidden, and at frame 96, where they must be up.
        h.seconds(1.5f - 2 * kDt);
        EXPECT_FALSE(h.controlsShown("Exercise")) << i;
        h.frames(2);
        EXPECT_TRUE(h.controlsShown("Exercise")) << "1.5 s later: " << i;
        EXPECT_EQ(h.saidAfterTyping(), next[i]);
    }
    // The fourth exercise breaks the pattern: the index moves to 4, but the hook fires after 1 s
    // and no controls follow on their own.
    holdToFull(h, kChores[2]);
    EXPECT_EQ(e->taskIndex, 4);
    h.seconds(1 - 2 * kDt);
    EXPECT_EQ(noted("to the machine"), 0);
    h.frames(2);
    EXPECT_EQ(noted("to the machine"), 1) << "1 s after the fourth";
    EXPECT_FALSE(h.controlsShown("Exercise")) << "the machine's arrival brings the last one";

    e->nextTask();
    EXPECT_TRUE(h.controlsShown("Exercise"));
    EXPECT_EQ(h.saidAfterTyping(), "The treadmill!");
    e->ExercisesBtnDown();
    EXPECT_TRUE(h.kidBool("Treadmill"));
    holdToFull(h, kChores[2]);
    // As with the plants, the last step leaves the index where it is and sets finished() at once,
    // while the hook still waits its 1 s.
    EXPECT_EQ(e->taskIndex, 4);
    EXPECT_TRUE(e->finished());
    h.seconds(1 - 2 * kDt);
    EXPECT_EQ(noted("workout done"), 0);
    h.frames(2);
    EXPECT_EQ(noted("workout done"), 1);

    e->nextTask();
    EXPECT_FALSE(h.controlsShown("Exercise"));
    e->ExercisesBtnDown();
    EXPECT_FALSE(e->SliderStatus) << "a press after the last does nothing";
    h.seconds(5);
    EXPECT_EQ(noted("workout done"), 1);
    EXPECT_EQ(noted("to the machine"), 1);
}

TEST(Exercise, AnExerciseWithoutItsBoolOrLineIsStillPlayed) {
    Home h(workout());
    Exercise* e = h.get<Exercise>("Exercise");
    // Only exercise 0 keeps a bool. After it is done, index 1 lies past both lists: the press must
    // still fill, but may neither reuse JumpingJacks nor fall back on Squats.
    e->AnimationBool = {"JumpingJacks"};
    e->ExerciseName.clear();
    h.seconds(2);
    holdToFull(h, kChores[2]);
    h.seconds(1.5f);
    ASSERT_TRUE(h.controlsShown("Exercise"));
    e->ExercisesBtnDown();
    EXPECT_TRUE(e->SliderStatus);
    EXPECT_FALSE(h.kidBool("JumpingJacks"));
    EXPECT_FALSE(h.kidBool("Squats"));
}

} // namespace

namespace {

// ---- nothing authored ----

// Each chore alone, with none of its references and no gameplay manager, dialogue box
// or kid: its steps run through to the end and touch nothing that is missing.
TEST(HoldChore, RunsWithNothingAuthoredAroundIt) {
    // The press functions take a plain component and cast it to the type named beside them, so the
    // two fields of an entry must agree.
    struct Bare {
        const char* type;
        std::function<void(eng::Component*)> press;
    };
    const Bare bare[] = {
        {"OfficeWork", [](eng::Component* c) { static_cast<OfficeWork*>(c)->WorkBtnDown(); }},
        {"PlantWatering", [](eng::Component* c) { static_cast<PlantWatering*>(c)->PlantBtnDown(); }},
        {"Exercise", [](eng::Component* c) { static_cast<Exercise*>(c)->ExercisesBtnDown(); }},
    };
    for (const Bare& b : bare) {
        testing_support::SceneFixture s(std::string(R"({"objects":[{"name":"Chore","components":[{"type":")") + b.type +
                                            R"("}]}]})",
                                        {.registerTypes = game::registerGame});
        // The chore is the only component the scene gives the object, so it is expected at the
        // front; the assertion stops the test before a null pointer is used.
        auto* chore = dynamic_cast<HoldToFill*>(s.find("Chore")->components().front().get());
        ASSERT_NE(chore, nullptr) << b.type;
        s.seconds(2);
        // Five passes cover the longest chore, the workout. The plants finish after three, so
        // their last two passes also check that presses after the end leave nothing filling.
        for (int step = 0; step < 5; ++step) {
            if (auto* p = dynamic_cast<PlantWatering*>(chore)) p->nextTask();
            if (auto* e = dynamic_cast<Exercise*>(chore)) e->nextTask();
            b.press(chore);
            // The button is never released. Fifteen seconds outlasts the slowest fill of 13.33 s,
            // and the 2 s after the check let the delayed calls run, the longest seen above being
            // 1.5 s.
            s.seconds(15);
            EXPECT_FALSE(chore->SliderStatus) << b.type << " step " << step;
            s.seconds(2);
        }
        if (auto* p = dynamic_cast<PlantWatering*>(chore)) EXPECT_TRUE(p->finished());
        if (auto* e = dynamic_cast<Exercise*>(chore)) {
            EXPECT_TRUE(e->finished());
            EXPECT_EQ(e->taskIndex, 4);
        }
    }
}

} // namespace
