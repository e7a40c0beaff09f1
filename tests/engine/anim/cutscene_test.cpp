// The cutscene player: duration, activation tracks and what happens after them,
// moving the position by hand, scaled time, replacing, and bad cutscenes.
#include "anim_test_support.h"
#include "engine/core/Time.h"

using namespace eng;
using anim_test::AnimScene;
using anim_test::rampClip;
using testing_support::journal;

namespace {

// Plays JSON cutscenes against a small scene and checks what the tracks do to their targets.
// intro() builds the cutscene text and objects() the scene text; Theatre registers clip,
// controller and cutscene, loads the scene that binds them, steps one frame and clears the
// journal. Tests then call play(), step frames of 0.05 s or jump with setTime(), and read object
// state or the journal that the probes write to. Assets must be registered before the load, since
// a cutscene that is absent or names something unknown makes the load fail.
const char* kController = R"({"parameters":[{"name":"Run","type":"bool"},{"name":"Jump","type":"trigger"}],
  "layers":[{"name":"Base","states":[{"name":"Idle"},{"name":"Wave"}]}]})";

// Cam is shown from 1 s to 3 s; Actor walks from 1 s for 2 s; the hero runs at 2 s and
// jumps at 2.5 s; the board hears 1 at 0.5 s, 2 at 2 s and 3 at 3.5 s.
std::string intro(const std::string& duration = R"("duration":4,)", const std::string& camSpan = "[1,3]",
                  const std::string& after = "revert") {
    // Drops the brackets and splits at the first comma: "[1,3]" gives 1 and 3, pasted into the
    // JSON as they are. The duration argument must bring its own trailing comma, or be empty to
    // leave the key out.
    std::string span = camSpan.substr(1, camSpan.size() - 2);
    std::string start = span.substr(0, span.find(',')), end = span.substr(span.find(',') + 1);
    return "{" + duration + R"("tracks":[
      {"type":"activation","target":"Cuts/Cam","spans":[{"start":)" +
           start + R"(,"end":)" + end + R"(}],"after":")" + after + R"("},
      {"type":"animation","target":"Cuts/Actor","items":[{"start":1,"clip":"Walk"}]},
      {"type":"animator","target":"Hero","keys":[{"time":2,"setBool":"Run","value":true,"onSkip":"fire"},
                                                 {"time":2.5,"setTrigger":"Jump"}]},
      {"type":"hook","events":[
         {"time":0.5,"calls":[{"target":"Cuts/Board","component":"Probe","call":"SetValue","arg":1}]},
         {"time":2,"onSkip":"fire","calls":[{"target":"Cuts/Board","component":"Probe","call":"SetValue","arg":2}]},
         {"time":3.5,"calls":[{"target":"Cuts/Board","component":"Probe","call":"SetValue","arg":3}]}]}]})";
}

// The order of the two parts decides whether the cutscene is bound before or after Hero's Animator
// has loaded; bad names must be caught both ways.
std::string objects(bool camActive = false, bool directorFirst = true) {
    std::string director = R"({"name":"Director","components":[{"type":"CutscenePlayer","cutscene":"Intro"}]})";
    std::string rest = R"({"name":"Cuts","children":[{"name":"Cam","active":)" +
                       std::string(camActive ? "true" : "false") +
                       R"(},{"name":"Actor"},{"name":"Board","components":[{"type":"Probe"}]}]},
        {"name":"Hero","components":[{"type":"Animator","controller":"C"}]})";
    return "[" + (directorFirst ? director + "," + rest : rest + "," + director) + "]";
}

struct Theatre : AnimScene {
    CutscenePlayer* director = nullptr;
    explicit Theatre(const std::string& cutsceneJson, bool camActive = false) {
        clip("Walk", rampClip(0, 10, 2));
        controller("C", kController);
        cutscene("Intro", cutsceneJson);
        bool ok = load(objects(camActive));
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed load is only
        // recorded here and the lookups below still run.
        EXPECT_TRUE(ok) << rt.lastLoadError();
        director = get<CutscenePlayer>("Director");
        frames(1); // the probes' own start and first update
        journal().clear();
    }
    bool camActive() { return at("Cuts/Cam")->activeSelf(); }
    float actorX() { return at("Cuts/Actor")->localPosition().x; }
    Animator& hero() { return *get<Animator>("Hero"); }
    // Frames of 1/20 s (exact steps of the tracks' times) until the position reaches t.
    void runTo(double t) {
        while (director->isPlaying() && director->time() + 1e-6 < t) rt.frame(0.05f);
    }
};

// A cutscene played by a component of a prefab still names its objects from the scene
// root, when the scene loads and in a copy made while it runs.
TEST(CutscenePlayer, APrefabsPlayerFindsTheCutscenesObjectsFromTheSceneRoot) {
    AnimScene s;
    s.clip("Walk", rampClip(0, 10, 2));
    s.controller("C", kController);
    s.cutscene("Intro", intro());
    s.rt.addPrefabSource("Booth", R"({"root":{"name":"Booth","children":[
        {"name":"Director","components":[{"type":"CutscenePlayer","cutscene":"Intro"}]}]}})");
    std::string scene = objects();
    // Swaps the root-level director for a Stage holding the prefab. The text searched for and the
    // text measured must match what objects() writes, character for character, or the replacement
    // cuts the JSON in the wrong place.
    scene.replace(
        scene.find(R"({"name":"Director")"),
        std::string(R"({"name":"Director","components":[{"type":"CutscenePlayer","cutscene":"Intro"}]})").size(),
        R"({"name":"Stage","children":[{"prefab":"Booth"}]})");
    ASSERT_TRUE(s.load(scene)) << s.rt.lastLoadError();
    auto* director = s.get<CutscenePlayer>("Stage/Booth/Director");
    ASSERT_NE(director, nullptr);
    director->play();
    while (director->isPlaying() && director->time() + 1e-6 < 1.5) s.rt.frame(0.05f);
    EXPECT_TRUE(s.at("Cuts/Cam")->activeSelf());
    EXPECT_EQ(s.get<testing_support::Probe>("Cuts/Board")->value, 1);
    EXPECT_NE(s.rt.instantiate(*s.at("Stage/Booth")), nullptr) << "a copy binds the cutscene again";
}

struct DurationCase {
    const char* name;
    std::string json;
    double expected;
};

class CutsceneDuration : public ::testing::TestWithParam<DurationCase> {};

// The duration is read on both sides of play() because it must be known from the load alone and
// must not change when the run starts.
TEST_P(CutsceneDuration, IsAuthoredOrTheEndOfTheLastItem) {
    Theatre t(GetParam().json);
    EXPECT_DOUBLE_EQ(t.director->duration(), GetParam().expected) << "before playing";
    t.director->play();
    EXPECT_DOUBLE_EQ(t.director->duration(), GetParam().expected);
}

// With no authored length the latest end wins: Cam's span and the walk both end at 3 s, so the
// hook at 3.5 s decides; stretching the span to 6 s makes that the end.
INSTANTIATE_TEST_SUITE_P(Cutscene, CutsceneDuration,
                         ::testing::Values(DurationCase{"Authored", intro(), 4},
                                           DurationCase{"LastHookEvent", intro(""), 3.5},
                                           DurationCase{"LongSpan", intro("", "[1,6]"), 6}),
                         [](const auto& i) { return std::string(i.param.name); });

struct ActivationCase {
    const char* after;
    bool initiallyActive;
    const char* span;
    bool activeAfter;
};

class ActivationTracks : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(ActivationTracks, ShowTheTargetInsideItsSpansAndSettleAsAuthoredAtTheEnd) {
    const ActivationCase& c = GetParam();
    Theatre t(intro(R"("duration":4,)", c.span, c.after), c.initiallyActive);
    t.director->play();
    // Cam's spans all start at 1 s, so play() itself must hide it at 0 s, even in the rows where
    // the scene had it shown.
    EXPECT_FALSE(t.camActive()) << "outside its span from the first frame";
    t.runTo(1.5);
    EXPECT_TRUE(t.camActive());
    t.runTo(3.95);
    EXPECT_EQ(t.camActive(), std::string(c.span) == "[1,4]") << "a span to the end holds its last frame";
    // From 3.95 s the first frame reaches the end at 4 s; the second leaves room for rounding in
    // the summed steps.
    t.rt.frame(0.05f);
    t.rt.frame(0.05f);
    EXPECT_FALSE(t.director->isPlaying());
    EXPECT_EQ(t.camActive(), c.activeAfter);
}

// In the revert, inactive and active rows the expected state is the opposite of the last frame's,
// so doing nothing at the end would fail. In the leave rows it is the opposite of the initial
// state, so reverting would fail.
INSTANTIATE_TEST_SUITE_P(
    Cutscene, ActivationTracks,
    ::testing::Values(ActivationCase{"revert", true, "[1,3]", true}, ActivationCase{"revert", false, "[1,4]", false},
                      ActivationCase{"inactive", true, "[1,4]", false}, ActivationCase{"active", false, "[1,3]", true},
                      ActivationCase{"leave", false, "[1,4]", true}, ActivationCase{"leave", true, "[1,3]", false}));

TEST(CutscenePlayer, SetTimeAppliesTheNewPositionAndHandlesJumpedEventsAsAuthored) {
    Theatre t(intro());
    t.director->play();
    t.runTo(0.6);
    EXPECT_EQ(journal(), std::vector<std::string>{"Board.SetValue 1"});

    journal().clear();
    // The jump from 0.6 s passes the hook and the Run key at 2 s, both marked to fire, and the
    // Jump key at 2.5 s, which is not. No frame runs before the checks, so setTime() itself must
    // apply the result.
    t.director->setTime(3.0);
    EXPECT_EQ(journal(), std::vector<std::string>{"Board.SetValue 2"}) << "only the event marked to fire";
    EXPECT_TRUE(t.hero().getBool("Run")) << "the key marked to fire";
    EXPECT_FALSE(t.hero().getBool("Jump")) << "the key left to skip";
    // A span includes its start but not its end, unless that end is the cutscene's own, as the
    // [1,4] rows above require.
    EXPECT_FALSE(t.camActive()) << "3 s is the end of Cam's span";
    EXPECT_FLOAT_EQ(t.actorX(), 10);

    // Back to the start: nothing fires, and the first event happens again later.
    journal().clear();
    t.director->setTime(0.2);
    EXPECT_TRUE(journal().empty());
    t.runTo(0.6);
    EXPECT_EQ(journal(), std::vector<std::string>{"Board.SetValue 1"});

    // A skip lands 0.1 s before the end; the last 0.1 s plays, then the cutscene ends.
    journal().clear();
    t.director->setTime(t.director->duration() - 0.1);
    EXPECT_EQ(journal(), std::vector<std::string>{"Board.SetValue 2"});
    EXPECT_TRUE(t.director->isPlaying());
    // From 3.9 s this frame reaches 3.95 s, still playing; the next two reach the end, with one
    // spare for rounding.
    t.rt.frame(0.05f);
    EXPECT_TRUE(t.director->isPlaying());
    t.rt.frame(0.05f);
    t.rt.frame(0.05f);
    EXPECT_FALSE(t.director->isPlaying());
    EXPECT_EQ(journal(), std::vector<std::string>{"Board.SetValue 2"}) << "3.5 s was jumped over";
}

TEST(CutscenePlayer, AdvancesInScaledTimeAndPlayingAgainReplacesWhatPlays) {
    Theatre t(intro(R"("duration":4,)", "[0,4]"));
    t.director->play();
    t.runTo(1.0);
    // The scale is global state, so it goes back to 1 before the checks. At normal scale these 30
    // frames would add 1.5 s.
    Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i) t.rt.frame(0.05f);
    Time::setTimeScale(1);
    EXPECT_NEAR(t.director->time(), 1.0, 1e-6) << "a time scale of 0 holds the cutscene";
    EXPECT_TRUE(t.camActive());

    t.director->play(); // from the start again: the old run ends first (revert), then 0 s shows Cam
    EXPECT_DOUBLE_EQ(t.director->time(), 0);
    EXPECT_TRUE(t.camActive());
    t.director->stop();
    // Cam was hidden when the first run began. Had the second run noted its starting state before
    // the first one reverted, Cam would be restored to shown here.
    EXPECT_FALSE(t.camActive()) << "stopping reverts";
    EXPECT_FALSE(t.director->isPlaying());
    t.director->setTime(2); // nothing plays: no effect
    EXPECT_FALSE(t.camActive());
}

TEST(CutscenePlayer, AnEventThatStopsOrRestartsItsOwnCutsceneEndsThatStep) {
    AnimScene s;
    s.controller("C", kController);
    // The event at 0 s plays its own cutscene from inside play(), which could recurse without end.
    // Two hooks share 1 s: the first stops the cutscene midway through its calls, and the second
    // is still waiting behind it.
    s.cutscene("Loop", R"({"duration":2,"tracks":[{"type":"hook","events":[
        {"time":0,"calls":[{"target":"Director","component":"CutscenePlayer","call":"Play"}]},
        {"time":1,"calls":[{"target":"Director","component":"CutscenePlayer","call":"Stop"},
                           {"target":"Board","component":"Probe","call":"Poke"}]},
        {"time":1,"calls":[{"target":"Board","component":"Probe","call":"SetValue","arg":9}]}]}]})");
    ASSERT_TRUE(s.load(R"([{"name":"Director","components":[{"type":"CutscenePlayer","cutscene":"Loop"}]},
                           {"name":"Board","components":[{"type":"Probe"}]}])"))
        << s.rt.lastLoadError();
    CutscenePlayer* d = s.get<CutscenePlayer>("Director");
    s.frames(1);
    LogCapture log;
    // The event at 0 s fires inside this call, before any frame, so the log can be checked at
    // once; the cutscene must survive its own restart and still be playing.
    d->play();
    EXPECT_TRUE(d->isPlaying());
    EXPECT_GE(log.count("restarts itself"), 1);
    journal().clear();
    for (int i = 0; i < 30; ++i) s.rt.frame(0.05f);
    EXPECT_FALSE(d->isPlaying());
    // The hook that stopped it still finished its own calls; the next event did not run.
    EXPECT_EQ(journal(), std::vector<std::string>{"Board.Poke"});
}

// Stands in for an audio source: says when it is played and stopped.
class Speaker : public Component {
public:
    void Play() { journal().push_back("play"); }
    void Stop() { journal().push_back("stop"); }
    // Exposes both methods by name; the audio track names the component type and reaches them
    // through these operations.
    static void reflect(Reflect<Speaker>& r) { r.op("Play", &Speaker::Play).op("Stop", &Speaker::Stop); }
};

TEST(CutscenePlayer, AudioTracksPlayInsideTheirSpansAndStopWhenTheCutsceneDoes) {
    AnimScene s;
    Registry::instance().add<Speaker>("Speaker");
    s.cutscene("Talk", R"({"duration":4,"tracks":[{"type":"audio","target":"Radio","component":"Speaker",
        "spans":[{"start":1,"end":2},{"start":3,"end":4}]}]})");
    ASSERT_TRUE(s.load(R"([{"name":"Director","components":[{"type":"CutscenePlayer","cutscene":"Talk"}]},
                           {"name":"Radio","components":[{"type":"Speaker"}]}])"))
        << s.rt.lastLoadError();
    CutscenePlayer* d = s.get<CutscenePlayer>("Director");
    journal().clear();
    d->play();
    for (int i = 0; i < 50; ++i) s.rt.frame(0.05f); // to 2.5 s
    EXPECT_EQ(journal(), (std::vector<std::string>{"play", "stop"}));
    d->setTime(3.5); // into the second span
    EXPECT_EQ(journal(), (std::vector<std::string>{"play", "stop", "play"}));
    // At 3.5 s the second span is still open, so stopping the cutscene has to stop the sound too.
    d->stop();
    EXPECT_EQ(journal(), (std::vector<std::string>{"play", "stop", "play", "stop"}));
}

// The mentions field is text the load error must contain; names in it carry their quotes, so a
// longer name does not match.
struct BadCutscene {
    const char* name;
    const char* json;
    bool directorFirst;
    const char* mentions;
};

class BadCutscenes : public ::testing::TestWithParam<BadCutscene> {};

TEST_P(BadCutscenes, AreLoadErrorsNamingTheCutsceneAndTheName) {
    AnimScene s;
    s.clip("Walk", rampClip(0, 1, 1));
    s.controller("C", kController);
    s.cutscene("Intro", GetParam().json);
    EXPECT_FALSE(s.load(objects(false, GetParam().directorFirst)));
    const std::string& err = s.rt.lastLoadError();
    EXPECT_NE(err.find("'Intro'"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().mentions), std::string::npos) << err;
}

// Several rows swap two letters of a valid name. With directorFirst true, an animator track is
// bound while Hero's Animator has not loaded yet. Run exists but is a bool, so setTrigger on it
// must fail as well; Board exists but has no Animator.
const BadCutscene kBadCutscenes[] = {
    {"UnknownTarget", R"({"tracks":[{"type":"activation","target":"Cuts/Cma","spans":[{"start":0,"end":1}]}]})", true,
     "'Cuts/Cma'"},
    {"UnknownClip", R"({"tracks":[{"type":"animation","target":"Cuts/Actor","items":[{"start":0,"clip":"Wlak"}]}]})",
     true, "'Wlak'"},
    {"UnknownParameterBeforeTheAnimatorLoads",
     R"({"tracks":[{"type":"animator","target":"Hero","keys":[{"time":1,"setBool":"Rnu","value":true}]}]})", true,
     "'Rnu'"},
    {"UnknownParameterAfterTheAnimatorLoaded",
     R"({"tracks":[{"type":"animator","target":"Hero","keys":[{"time":1,"setTrigger":"Jmup"}]}]})", false, "'Jmup'"},
    {"ParameterOfAnotherType",
     R"({"tracks":[{"type":"animator","target":"Hero","keys":[{"time":1,"setTrigger":"Run"}]}]})", true, "'Run'"},
    {"UnknownState", R"({"tracks":[{"type":"animator","target":"Hero","keys":[{"time":1,"play":"Wvae"}]}]})", false,
     "'Wvae'"},
    {"AnimatorTrackWithoutAnimator",
     R"({"tracks":[{"type":"animator","target":"Cuts/Board","keys":[{"time":1,"play":"Wave"}]}]})", true,
     "no Animator"},
    {"UnknownHookOperation",
     R"({"tracks":[{"type":"hook","events":[{"time":1,"calls":[{"target":"Cuts/Board","component":"Probe","call":"Pokee"}]}]}]})",
     true, "'Pokee'"},
    {"UnknownTrackType", R"({"tracks":[{"type":"sound","target":"Hero"}]})", true, "'sound'"},
    {"Malformed", R"({"tracks":)", true, "malformed"},
};
// GoogleTest builds test names from these, so each must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cutscene, BadCutscenes, ::testing::ValuesIn(kBadCutscenes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BadCutscenes, AMissingCutsceneAssetIsALoadErrorNamingIt) {
    AnimScene s;
    // The controller is registered so that Hero's Animator has what it names and the absent
    // cutscene is what fails the load.
    s.controller("C", kController);
    EXPECT_FALSE(s.load(objects()));
    EXPECT_NE(s.rt.lastLoadError().find("'Intro'"), std::string::npos) << s.rt.lastLoadError();
}

} // namespace
