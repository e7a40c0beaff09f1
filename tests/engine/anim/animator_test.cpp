// The animator: transitions and their conditions, triggers, exit times and fades,
// layers, playing by name, events, speed, swapping controllers, and bad controllers.
#include <functional>

#include "anim_test_support.h"
#include "engine/core/Time.h"

using namespace eng;
using anim_test::AnimScene;
using anim_test::holdClip;
using anim_test::kDt;
using anim_test::rampClip;
using testing_support::journal;

namespace {

// Idle goes to Run on a bool, to Jump on a trigger, to Fast above a speed, to Two on
// an int; any state goes to Hit on a trigger. Jump and Hit return to Idle at their end.
std::string locomotion() {
    // Idle's transitions are tried in the order listed, and the first whose conditions hold is
    // taken. Fast and Two carry no clip, so they only serve as named destinations. None of the
    // transitions gives a duration, and the tests rely on the target being the current state after
    // one frame.
    return R"({"parameters":[{"name":"Run","type":"bool"},{"name":"Jump","type":"trigger"},
                {"name":"Hit","type":"trigger"},{"name":"Speed","type":"float"},{"name":"Mode","type":"int"}],
      "clips":{"Idle":)" +
           holdClip(0) + R"(,"Run":)" + holdClip(1) + R"(,"Jump":)" + rampClip(0, 1, 0.5f) + R"(,"Hit":)" +
           rampClip(0, 1, 0.5f) + R"(},
      "layers":[{"name":"Base","default":"Idle","states":[
        {"name":"Idle","clip":"Idle","transitions":[
           {"to":"Run","conditions":[{"parameter":"Run","mode":"if"}]},
           {"to":"Jump","conditions":[{"parameter":"Jump"}]},
           {"to":"Fast","conditions":[{"parameter":"Speed","mode":"greater","threshold":2}]},
           {"to":"Two","conditions":[{"parameter":"Mode","mode":"equals","threshold":2}]}]},
        {"name":"Run","clip":"Run","transitions":[{"to":"Idle","conditions":[{"parameter":"Run","mode":"ifNot"}]}]},
        {"name":"Jump","clip":"Jump","transitions":[{"to":"Idle","exitTime":1}]},
        {"name":"Hit","clip":"Hit","transitions":[{"to":"Idle","exitTime":1}]},
        {"name":"Fast"},{"name":"Two"}],
       "anyState":[{"to":"Hit","conditions":[{"parameter":"Hit"}]}]}]})";
}

// A loaded scene with one animated object, Hero, and three children for clips to address by path:
// Arm, Lamp and Free. The Probe beside the Animator receives animation events and writes them to
// the journal.
struct Character : AnimScene {
    Animator* anim = nullptr;
    explicit Character(const std::string& controller, const std::string& extraObjects = "") {
        // The controller must be registered before load(), because a scene naming an unknown
        // controller fails to load. The explicit this-> is needed since the parameter hides the
        // method of the same name.
        this->controller("C", controller);
        // extraObjects is pasted straight after Hero inside the array, so a non-empty value has to
        // begin with a comma.
        bool ok = load(R"([{"name":"Hero","components":[{"type":"Animator","controller":"C"},{"type":"Probe"}],
                           "children":[{"name":"Arm"},{"name":"Lamp"},{"name":"Free"}]})" +
                       extraObjects + "]");
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor. Construction therefore goes on after a bad load.
        EXPECT_TRUE(ok) << rt.lastLoadError();
        anim = get<Animator>("Hero");
        // This frame already moves the default state on by 1/60 s. Tests that need an exact start
        // time call play() first to rewind it.
        frames(1);
    }
    // Local x is the one value the test clips move, so it shows which clips are posing and by how
    // much. The path must name an existing object, as the result of at() is not checked.
    float x(const std::string& path = "Hero") { return at(path)->localPosition().x; }
};

// act starts from a Character resting in Idle and may run frames of its own; the test then runs
// one more, and expected is the state after that one.
struct ConditionCase {
    const char* name;
    std::function<void(Animator&, Character&)> act;
    const char* expected;
};

class TransitionConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(TransitionConditions, TakeTheFirstTransitionWhoseConditionsHold) {
    Character c(locomotion());
    // The constructor cannot stop the test on a failed load, so the pointer is checked here before
    // it is dereferenced.
    ASSERT_NE(c.anim, nullptr);
    GetParam().act(*c.anim, c);
    c.frames(1);
    EXPECT_EQ(c.anim->currentState(), GetParam().expected);
}

// Each row changes parameters from Idle. The threshold pair pins "greater" as strict: Speed 2
// against 2 stays in Idle, 2.5 goes to Fast. In the wrong-type row, setFloat on the bool Run must
// leave it false, or Idle would go to Run.
const ConditionCase kConditions[] = {
    {"Nothing", [](Animator&, Character&) {}, "Idle"},
    {"BoolTrue", [](Animator& a, Character&) { a.setBool("Run", true); }, "Run"},
    {"BoolByPrecomputedId", [](Animator& a, Character&) { a.setBool(Animator::stringToHash("Run"), true); }, "Run"},
    {"BoolBackToFalse",
     [](Animator& a, Character& c) {
         a.setBool("Run", true);
         c.frames(1);
         a.setBool("Run", false);
     },
     "Idle"},
    {"Trigger", [](Animator& a, Character&) { a.setTrigger("Jump"); }, "Jump"},
    {"TriggerResetBeforeTheFrame",
     [](Animator& a, Character&) {
         // No frame runs between the two calls, so the trigger is gone before a transition can
         // look at it.
         a.setTrigger("Jump");
         a.resetTrigger("Jump");
     },
     "Idle"},
    {"FloatAtThresholdIsNotGreater", [](Animator& a, Character&) { a.setFloat("Speed", 2); }, "Idle"},
    {"FloatAboveThreshold", [](Animator& a, Character&) { a.setFloat("Speed", 2.5f); }, "Fast"},
    {"IntEquals", [](Animator& a, Character&) { a.setInteger("Mode", 2); }, "Two"},
    {"IntNotEqual", [](Animator& a, Character&) { a.setInteger("Mode", 3); }, "Idle"},
    {"WrongTypeIsIgnored", [](Animator& a, Character&) { a.setFloat("Run", 1); }, "Idle"},
    {"AnyStateFromAnotherState",
     [](Animator& a, Character& c) {
         // Moving to Run first matters: Run's own list leads only to Idle, so reaching Hit from
         // there proves that the any-state list is consulted.
         a.setBool("Run", true);
         c.frames(1);
         a.setTrigger("Hit");
     },
     "Hit"},
};
// The last argument names each run after its row. gtest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Animator, TransitionConditions, ::testing::ValuesIn(kConditions),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnimatorTriggers, AreConsumedByTheTransitionThatUsesThemAndWaitUntilOneDoes) {
    Character c(locomotion());
    Animator& a = *c.anim;
    a.setTrigger("Jump");
    c.frames(1);
    EXPECT_EQ(a.currentState(), "Jump");
    // getBool also reads triggers: true while one is pending, false once it is used.
    EXPECT_FALSE(a.getBool("Jump")) << "the jump consumed its trigger";
    // The jump lasts 30 frames. A second one started at its end would still be playing at frame
    // 40, so Idle here rules it out.
    c.frames(40); // the 0.5 s jump ends, back to Idle, and no second jump
    EXPECT_EQ(a.currentState(), "Idle");

    // Run has no use for Jump: the trigger waits, and fires once back in Idle.
    a.setBool("Run", true);
    // Enter Run before setting the trigger; set in the same frame, it would compete with Run's
    // condition while still in Idle.
    c.frames(1);
    a.setTrigger("Jump");
    c.frames(5);
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_TRUE(a.getBool("Jump"));
    a.setBool("Run", false);
    // One transition is taken per frame: this frame only returns to Idle, and the waiting trigger
    // starts the jump in the next.
    c.frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
    c.frames(1);
    EXPECT_EQ(a.currentState(), "Jump");
    EXPECT_FALSE(a.getBool("Jump"));
}

TEST(AnimatorTransitions, ExitTimeThenCrossFadeBlendsBothStatesOverTheDuration) {
    const float dt = 1.0f / 16; // exact in binary: the exit and fade land on frames
    Character c(R"({"clips":{"A":)" + rampClip(0, 1, 1) + R"(,"B":)" + holdClip(10) + R"(},
        "layers":[{"name":"Base","states":[
          {"name":"A","clip":"A","transitions":[{"to":"B","exitTime":0.5,"duration":0.25}]},
          {"name":"B","clip":"B"}]}]})");
    Animator& a = *c.anim;
    // Rewinds A to 0, discarding the 1/60 s from the constructor's frame, which would otherwise
    // put every later step off the 1/16 grid.
    a.play("A");
    // Seven frames bring A to 0.4375, just short of its exit time of 0.5.
    c.frames(7, dt);
    EXPECT_EQ(a.currentState(), "A");
    EXPECT_FALSE(a.isInTransition());
    c.frames(1, dt); // A at 0.5: the fade starts
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.nextState(), "B");
    // The fade is 0.125 s into its 0.25 s, so each state weighs one half. A keeps advancing while
    // it fades out, which gives 0.3125 + 5 = 5.3125.
    c.frames(2, dt); // halfway through the fade; A has reached 0.625
    EXPECT_NEAR(c.x(), 0.5f * 0.625f + 0.5f * 10, 1e-4);
    c.frames(2, dt);
    EXPECT_EQ(a.currentState(), "B");
    EXPECT_FALSE(a.isInTransition());
    EXPECT_FLOAT_EQ(c.x(), 10);
}

// Weights for the override and additive layers, and the x that results from both.
struct WeightCase {
    float over, add, expectedX;
};

class LayerWeights : public ::testing::TestWithParam<WeightCase> {};

// The additive clip climbs from 0 to 2 within 0.001 s, far less than a frame, so it holds 2
// whenever it is sampled here. The three frames run in all stay well inside its 1 s loop.
TEST_P(LayerWeights, BlendEachLayerOverTheOnesBelow) {
    // Base holds x = 1, an override layer x = 3, an additive layer adds 2.
    Character c(R"({"clips":{"Base":)" + holdClip(1) + R"(,"Over":)" + holdClip(3) +
                R"(,"Add":{"loop":true,"length":1,"curves":[{"path":"","property":"position",
                   "keys":[{"t":0,"v":[0,0,0]},{"t":0.001,"v":[2,0,0]}]}]}},
        "layers":[{"name":"Base","states":[{"name":"Base","clip":"Base"}]},
                  {"name":"Over","weight":0,"states":[{"name":"Over","clip":"Over"}]},
                  {"name":"Add","weight":0,"blending":"additive","states":[{"name":"Add","clip":"Add"}]}]})");
    Animator& a = *c.anim;
    // No curve in the three clips names Free, so its position must survive the posing.
    c.at("Hero/Free")->setLocalPosition(Vec3(7, 0, 0));
    a.setLayerWeight(a.layerIndex("Over"), GetParam().over);
    a.setLayerWeight(a.layerIndex("Add"), GetParam().add);
    c.frames(2);
    EXPECT_NEAR(c.x(), GetParam().expectedX, 1e-4);
    // Layer indexes follow the order of the controller's list: Base is 0, Over is 1, Add is 2.
    EXPECT_FLOAT_EQ(a.layerWeight(1), GetParam().over);
    EXPECT_FLOAT_EQ(c.x("Hero/Free"), 7) << "a child no clip animates is left alone";
}

// The override layer blends from 1 towards 3 by its weight, then the additive layer adds its
// weight times 2. For 0.5 and 0.5: 1 + 0.5 * 2 = 2, then 2 + 0.5 * 2 = 3.
INSTANTIATE_TEST_SUITE_P(Animator, LayerWeights,
                         ::testing::Values(WeightCase{0, 0, 1}, WeightCase{1, 0, 3}, WeightCase{0.5f, 0, 2},
                                           WeightCase{0, 1, 3}, WeightCase{0.5f, 0.5f, 3}, WeightCase{1, 0.25f, 3.5f}));

// Both clips animate the root and Arm, so only the mask keeps Wave's 9 off the root. The Arms
// layer gives no weight and still replaces Arm's -1 fully with 5.
TEST(AnimatorLayers, AMaskedLayerOnlyTouchesItsPathsAndBadLayerIndexesAreRefused) {
    Character c(R"({"clips":{
          "Base":{"loop":true,"length":1,"curves":[{"path":"","property":"position","keys":[{"t":0,"v":[1,0,0]}]},
                                                   {"path":"Arm","property":"position","keys":[{"t":0,"v":[-1,0,0]}]}]},
          "Wave":{"loop":true,"length":1,"curves":[{"path":"","property":"position","keys":[{"t":0,"v":[9,0,0]}]},
                                                   {"path":"Arm","property":"position","keys":[{"t":0,"v":[5,0,0]}]}]}},
        "layers":[{"name":"Base","states":[{"name":"Base","clip":"Base"}]},
                  {"name":"Arms","mask":["Arm"],"states":[{"name":"Wave","clip":"Wave"}]}]})");
    c.frames(1);
    EXPECT_FLOAT_EQ(c.x("Hero/Arm"), 5);
    EXPECT_FLOAT_EQ(c.x(), 1) << "the root is outside the mask";
    LogCapture log;
    c.anim->setLayerWeight(7, 1);
    c.anim->setLayerWeight(-1, 1);
    // Index 7 is refused a second time to show that the message appears once per index, while -1
    // still gets its own.
    c.anim->setLayerWeight(7, 1);
    EXPECT_EQ(log.count("no layer 7"), 1);
    EXPECT_EQ(log.count("no layer -1"), 1);
    EXPECT_EQ(c.anim->layerWeight(7), 0);
}

TEST(AnimatorPlay, ReplayingAStateRestartsItAndUnknownStatesAreReportedOnce) {
    Character c(R"({"clips":{"Ramp":)" + rampClip(0, 10, 1) + R"(},
        "layers":[{"name":"Base","states":[{"name":"Idle"},{"name":"Ramp","clip":"Ramp"}]}]})");
    Animator& a = *c.anim;
    // The first state listed, Idle, is the default and has no clip, so the ramp starts from 0
    // here: 30 frames of 1/60 s reach x = 5.
    a.play("Ramp");
    c.frames(30);
    EXPECT_NEAR(c.x(), 5, 1e-3);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4);
    a.play("Ramp");
    c.frames(1);
    EXPECT_NEAR(c.x(), 10 * kDt, 1e-4) << "playing the playing state starts it over";
    // The third argument is the start as a fraction of the clip: 0.5 of the 0..10 ramp is 5, and
    // the frame after it adds 10/60.
    a.play("Ramp", -1, 0.5f);
    c.frames(1);
    EXPECT_NEAR(c.x(), 5 + 10 * kDt, 1e-4);

    LogCapture log;
    // The misspelt name is deliberate. Three requests through two different methods must give one
    // message and leave Ramp playing.
    a.play("Rmap");
    a.play("Rmap");
    a.crossFade("Rmap", 0.2f);
    EXPECT_EQ(log.count("no state 'Rmap'"), 1);
    EXPECT_EQ(a.currentState(), "Ramp");
}

struct EventCase {
    bool loop;
    float dt;
    int expected; // calls over 3 s of a 1 s clip with an event at 0.5 s
};

class AnimationEvents : public ::testing::TestWithParam<EventCase> {};

// An event must fire for each pass over its time, even when one step is longer than the whole
// clip. With a loop and 1.5 s steps, two steps cross 0.5, 1.5 and 2.5, hence three calls.
TEST_P(AnimationEvents, FireOncePerPassWhateverTheFrameTime) {
    const std::string clip = R"({"loop":)" + std::string(GetParam().loop ? "true" : "false") +
                             R"(,"length":1,"events":[{"time":0.5,"function":"SetValue","arg":7}]})";
    Character c(R"({"clips":{"E":)" + clip + R"(},"layers":[{"name":"Base","states":[{"name":"E","clip":"E"}]}]})");
    // Rewinds the clip after the constructor's frame, and the journal is then cleared so that only
    // events from the loop below are counted.
    c.anim->play("E");
    journal().clear();
    const float dt = GetParam().dt;
    // advance() steps the animator directly by the chosen time. The small tolerance keeps rounding
    // in the summed t from dropping the last step, as with thirty steps of 0.1.
    for (float t = 0; t + dt <= 3.0f + 1e-4f; t += dt) c.anim->advance(dt);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Hero.SetValue 7"), GetParam().expected);
    // A new pass starts with the replay.
    journal().clear();
    c.anim->play("E");
    // 0.6 s passes the event once. For the clip that does not loop, this also shows that a replay
    // re-arms an event that has already fired.
    c.anim->advance(0.6f);
    EXPECT_EQ(journal(), std::vector<std::string>{"Hero.SetValue 7"});
}

INSTANTIATE_TEST_SUITE_P(Animator, AnimationEvents,
                         ::testing::Values(EventCase{true, 0.1f, 3}, EventCase{true, 0.25f, 3},
                                           EventCase{true, 0.3f, 3}, EventCase{true, 0.7f, 3}, EventCase{true, 1.0f, 3},
                                           EventCase{true, 1.5f, 3}, EventCase{false, 0.1f, 1},
                                           EventCase{false, 0.25f, 1}, EventCase{false, 1.5f, 1}));

// gtest registers the parameterised runs as Animator/AnimationEvents, so this plain TEST forms a
// suite of its own and does not use the fixture above.
TEST(AnimationEvents, AnEventNobodyReceivesIsReportedOnce) {
    Character c(R"({"clips":{"E":{"loop":true,"length":1,"events":[{"time":0.5,"function":"Nobody"}]}},
        "layers":[{"name":"Base","states":[{"name":"E","clip":"E"}]}]})");
    LogCapture log;
    // Each 1 s step passes the event once, so four unanswered calls must still leave a single
    // message.
    for (int i = 0; i < 4; ++i) c.anim->advance(1);
    EXPECT_EQ(log.count("'Nobody'"), 1);
}

struct SampleCase {
    const char* interpolation;
    float t;
    float expected;
};

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, InterpolatesBetweenKeys) {
    std::string err;
    // The clip is parsed on its own, with no scene or animator, so the curve's arithmetic is
    // tested in isolation.
    auto clip = AnimationClip::parse(
        "S",
        nlohmann::json::parse(R"({"curves":[{"path":"","property":"position","interpolation":")" +
                              std::string(GetParam().interpolation) +
                              R"(","keys":[{"t":0,"v":[0,0,0]},{"t":1,"v":[1,0,0]},{"t":2,"v":[1,0,0]}]}]})"),
        err);
    ASSERT_TRUE(clip) << err;
    EXPECT_NEAR(clip->curves[0].sample(GetParam().t).x, GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Animator, ClipSampling,
                         ::testing::Values(SampleCase{"linear", 0.25f, 0.25f}, SampleCase{"step", 0.75f, 0},
                                           SampleCase{"step", 1.0f, 1}, SampleCase{"smooth", 0.25f, 0.203125f},
                                           SampleCase{"linear", -1, 0}, SampleCase{"linear", 5, 1}));

TEST(AnimatorClips, AnimateChildrenRotationScaleAndActivation) {
    Character c(R"({"clips":{"Open":{"length":1,"curves":[
          {"path":"Arm","property":"rotation","keys":[{"t":0,"v":[0,0,0]},{"t":1,"v":[0,90,0]}]},
          {"path":"Arm","property":"scale","keys":[{"t":0,"v":[1,1,1]},{"t":1,"v":[3,3,3]}]},
          {"path":"Lamp","property":"active","keys":[{"t":0,"v":false},{"t":0.5,"v":true}]}]}},
        "layers":[{"name":"Base","states":[{"name":"Open","clip":"Open"}]}]})");
    c.anim->play("Open");
    c.anim->advance(0.25f);
    EXPECT_FALSE(c.at("Hero/Lamp")->activeSelf());
    // Now at 0.5 s exactly: rotation is half of 90, scale is halfway from 1 to 3, and the lamp's
    // key applies at its own time, not after it.
    c.anim->advance(0.25f);
    EXPECT_NEAR(c.at("Hero/Arm")->localEulerAngles().y, 45, 1e-2);
    EXPECT_NEAR(c.at("Hero/Arm")->localScale().x, 2, 1e-4);
    EXPECT_TRUE(c.at("Hero/Lamp")->activeSelf());
}

struct SpeedCase {
    const char* name;
    std::function<void(Animator&)> setup;
    float timeScale;
    float expectedX; // after 30 frames of a 0..10 ramp over 1 s
};

class AnimatorSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesHowFarTheAnimationGets) {
    Character c(R"({"clips":{"Ramp":)" + rampClip(0, 10, 1) +
                R"(},"layers":[{"name":"Base","states":[{"name":"Ramp","clip":"Ramp"}]}]})");
    c.anim->play("Ramp");
    c.frames(1);
    // Distance is measured from here, so setup and the time scale act only on the 30 frames that
    // follow.
    const float x0 = c.x();
    GetParam().setup(*c.anim);
    Time::setTimeScale(GetParam().timeScale);
    c.frames(30);
    // The time scale is global and would carry over into later tests, so it is restored before the
    // check.
    Time::setTimeScale(1);
    EXPECT_NEAR(c.x() - x0, GetParam().expectedX, 1e-3);
}

// Double speed covers a full second in 30 frames and is stopped by the clip's end at 10. Having
// started from x0 = 10/60, it gains 10 - 10/60 rather than 10.
const SpeedCase kSpeeds[] = {
    {"Normal", [](Animator&) {}, 1, 5},
    {"Double", [](Animator& a) { a.speed = 2; }, 1, 10 - 10 * kDt},
    {"Disabled", [](Animator& a) { a.setEnabled(false); }, 1, 0},
    {"TimeScaleZero", [](Animator&) {}, 0, 0},
    {"UnscaledUnderTimeScaleZero", [](Animator& a) { a.unscaledTime = true; }, 0, 5},
};
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnimatorController, SwappingResetsParametersAndStatesAndClearingStopsPosing) {
    Character c(locomotion());
    Animator& a = *c.anim;
    // The new controller declares Run as well, with default false, so a value carried over from
    // the old one would show up as true.
    c.controller("Other", R"({"parameters":[{"name":"Run","type":"bool","default":false}],
        "clips":{"Stand":)" + holdClip(4) +
                              R"(},"layers":[{"name":"Base","default":"Stand","states":[{"name":"Stand","clip":"Stand"},
        {"name":"Go","transitions":[]}]}]})");
    a.setBool("Run", true);
    c.frames(1);
    ASSERT_EQ(a.currentState(), "Run");
    ASSERT_TRUE(a.setController("Other"));
    EXPECT_FALSE(a.getBool("Run"));
    // The new default state is current straight after the swap; its pose appears only with the
    // next frame.
    EXPECT_EQ(a.currentState(), "Stand");
    c.frames(1);
    EXPECT_FLOAT_EQ(c.x(), 4);

    a.clearController();
    // Stand would pull x back to 4 on each frame, so keeping -3 proves that posing has stopped.
    c.at("Hero")->setLocalPosition(Vec3(-3, 0, 0));
    c.frames(3);
    EXPECT_FLOAT_EQ(c.x(), -3) << "no controller, no posing";
    EXPECT_EQ(a.currentState(), "");

    LogCapture log;
    EXPECT_FALSE(a.setController("Missing"));
    EXPECT_EQ(log.count("'Missing'"), 1);
}

// A controller with one mistake, and the text that the load error must contain.
struct BadController {
    const char* name;
    const char* json;
    const char* mentions; // besides the asset's name
};

class BadControllers : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllers, AreLoadErrorsNamingTheAssetAndTheName) {
    AnimScene s;
    // Walk is a real clip, so the misspelt "Wlak" fails for its spelling and not because there are
    // no clips at all.
    s.clip("Walk", holdClip(1));
    s.controller("Bad", GetParam().json);
    LogCapture log;
    EXPECT_FALSE(s.load(R"([{"name":"Hero","components":[{"type":"Animator","controller":"Bad"}]}])"));
    const std::string& err = s.rt.lastLoadError();
    // The message has to lead from the scene file to the object, then the controller, then the
    // faulty name, so that a content error can be found from the text alone.
    EXPECT_NE(err.find("S.json"), std::string::npos) << err;
    EXPECT_NE(err.find("Hero"), std::string::npos) << err;
    EXPECT_NE(err.find("'Bad'"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().mentions), std::string::npos) << err;
}

// An unknown key such as "clp" is an error and not skipped, since skipping it would silently leave
// the state without a clip. "greater" is refused for Go because Go is a bool.
const BadController kBadControllers[] = {
    {"UnknownState", R"({"layers":[{"name":"L","states":[{"name":"A","transitions":[{"to":"B","exitTime":1}]}]}]})",
     "unknown state 'B'"},
    {"UnknownDefault", R"({"layers":[{"name":"L","default":"Z","states":[{"name":"A"}]}]})", "'Z'"},
    {"UnknownParameter",
     R"({"layers":[{"name":"L","states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"Go","mode":"if"}]}]}]}]})",
     "unknown parameter 'Go'"},
    {"UnknownClip", R"({"layers":[{"name":"L","states":[{"name":"A","clip":"Wlak"}]}]})", "unknown clip 'Wlak'"},
    {"ModeDoesNotFit",
     R"({"parameters":[{"name":"Go","type":"bool"}],"layers":[{"name":"L","states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"Go","mode":"greater","threshold":1}]}]}]}]})",
     "'Go'"},
    {"UnknownKey", R"({"layers":[{"name":"L","states":[{"name":"A","clp":"Walk"}]}]})", "'clp'"},
    {"Malformed", R"({"layers":[)", "malformed"},
};
INSTANTIATE_TEST_SUITE_P(Animator, BadControllers, ::testing::ValuesIn(kBadControllers),
                         [](const auto& i) { return std::string(i.param.name); });

// Here nothing is registered under the name at all, unlike the rows above, where the controller is
// found but its content is wrong.
TEST(BadControllers, AMissingControllerAssetIsALoadErrorNamingIt) {
    AnimScene s;
    EXPECT_FALSE(s.load(R"([{"name":"Hero","components":[{"type":"Animator","controller":"Nowhere"}]}])"));
    EXPECT_NE(s.rt.lastLoadError().find("'Nowhere'"), std::string::npos) << s.rt.lastLoadError();
}

} // namespace
