// Hurdles and the damage overlay: a deadly hurdle's crash (sound, overlay, camera,
// ragdoll, the game over 2 s later, once a scene), the horse race's hearts and result
// (decided once), and the overlay's fade and its hold on the time scale.
#include <gtest/gtest.h>

#include "../flow/GameplayTestScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/BloodImage.h"
#include "game/combat/PlayerHitWithHurdles.h"
#include "game/combat/hurdlesDamage.h"
#include "game/common/PauseState.h"
#include "game/movement/cameraMove.h"
#include "support/Probe.h"

namespace {

using gameplay_test::World;
using testing_support::journal;

// Counts journal entries that match both fields. The empty defaults let entries without an "event"
// or "format" key be passed over instead of throwing.
int countAds(World& w, const std::string& event, const std::string& format) {
    int n = 0;
    for (const auto& e : w.net->journal().entries())
        n += e.value("event", "") == event && e.value("format", "") == format;
    return n;
}

// ---- deadly hurdles ----------------------------------------------------------------------

std::string hurdle(const char* name, const char* at) {
    // The fragment opens with a comma because it is appended after objects the base scene already
    // has. `at` is pasted in as a JSON array. Each box is 2 m deep, so hurdles at z 10 and z 20
    // cover 9 to 11 and 19 to 21 and cannot be touched together.
    return std::string(R"(,{"name":")") + name + R"(","position":)" + at + R"(,"rotation":[10,180,0],"components":[
        {"type":"AudioSource","clip":"hit","playOnAwake":false},
        {"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},
        {"type":"hurdlesDamage","damageImages":"Overlay","deadCamera":"Cam","Player":"Players/Boy"}]})";
}

// A scene with two deadly hurdles, a camera, a hidden overlay and a hidden ragdoll. The ragdoll
// and the boy's tag are set after the start, so they must be in place before the first `touch()`.
// A failed start is reported with EXPECT because gtest's ASSERT macros cannot be used in a
// constructor.
struct Site {
    World w;
    Site()
        : w(gameplay_test::scene(hurdle("Beam", "[0,0,10]") + hurdle("Beam2", "[0,0,20]") + R"(
            ,{"name":"Cam","position":[0,3,0],"components":[{"type":"cameraMove","trasitionSpeed":2}]}
            ,{"name":"Overlay","active":false,"components":[{"type":"Image"},{"type":"CanvasGroup"},{"type":"BloodImage"}]}
            ,{"name":"Ragdoll","active":false,"children":[{"name":"Hips","position":[0,-0.1,0],"components":[
                {"type":"RigidBody"},{"type":"BoxCollider","size":[0.3,0.3,0.3]}]}]})")) {
        EXPECT_TRUE(w.start()) << w.rt.lastLoadError();
        w.gm().playerRagdoll = &w.at("Ragdoll");
        boy().setTag("Player");
        // Without gravity the boy stays exactly where a test puts him, which the comparison of
        // positions relies on.
        boy().getComponent<eng::RigidBody>()->setUseGravity(false);
        w.seconds(0.5f); // the ad service is up
    }
    eng::SceneObject& boy() { return w.at("Players/Boy"); }
    // The boy walks into the hurdle: the next fixed step finds him inside it.
    void touch(const char* hurdle) {
        // The 0.2 m offset and the 30 degree turn make the player's pose differ from the hurdle's,
        // so a ragdoll placed at the hurdle instead of at the player would be noticed.
        boy().setPosition(w.at(hurdle).position() + eng::Vec3(0.2f, 0, 0));
        boy().setEulerAngles(eng::Vec3(0, 30, 0));
        w.frames(2);
    }
    bool sounding(const char* hurdle) { return w.at(hurdle).getComponent<eng::AudioSource>()->playing; }
    int failed() {
        int n = 0;
        // Adds 1 for each recorded event whose text contains ":failed", so a level failed twice
        // would give 2.
        for (const std::string& e : w.events()) n += e.find(":failed") != std::string::npos;
        return n;
    }
};

TEST(DeadlyHurdle, TheTouchCrashesThePlayerAndTheGameIsOver2sLater) {
    Site s;
    // Worked out before the touch, as the boy is switched off by the crash: (0.2, 0, 10) for this
    // hurdle.
    const eng::Vec3 at = s.w.at("Beam").position() + eng::Vec3(0.2f, 0, 0);
    s.touch("Beam");
    // At once: the sound, the overlay, the camera's view, the ragdoll in the player's place.
    EXPECT_TRUE(s.sounding("Beam"));
    EXPECT_TRUE(s.w.shown("Overlay"));
    EXPECT_EQ(s.w.at("Cam").getComponent<game::cameraMove>()->currentview.get(), &s.w.at("Beam"));
    EXPECT_TRUE(s.w.shown("Ragdoll"));
    EXPECT_FALSE(s.boy().activeSelf());
    EXPECT_NEAR(glm::length(s.w.at("Ragdoll").position() - at), 0, 1e-4f);
    EXPECT_NEAR(s.w.at("Ragdoll").eulerAngles().y, 30, 1e-3f);
    // The flag starts true and goes false once this hurdle has put the ragdoll in place; a hurdle
    // that never did so keeps it true.
    EXPECT_FALSE(s.w.at("Beam").getComponent<game::hurdlesDamage>()->ragDollActive);
    EXPECT_EQ(game::hurdlesDamage::fatalHurdle(), &s.w.at("Beam"));

    // The camera glides over to the hurdle's own place.
    const float before = glm::length(s.w.at("Cam").position() - s.w.at("Beam").position());
    // Two frames of `touch()` plus 1.9 s is just under the 2 s delay, so the lose screen must
    // still be hidden; the 0.1 s step below goes past it.
    s.w.seconds(1.9f);
    // The camera starts about 10.4 m from the hurdle, so less than roughly 1 m may be left.
    EXPECT_LT(glm::length(s.w.at("Cam").position() - s.w.at("Beam").position()), before * 0.1f);
    EXPECT_FALSE(s.w.shown("UI/Lose"));
    EXPECT_EQ(s.failed(), 0);
    s.w.seconds(0.1f);
    EXPECT_TRUE(s.w.shown("UI/Lose")) << "2 s of game time after the touch";
    EXPECT_EQ(s.failed(), 1);
}

// Once the scene has lost its player to a hurdle, no touch starts a second crash: not
// the same hurdle again, not another one, not the ragdoll falling through one.
TEST(DeadlyHurdle, ASceneLosesItsPlayerOnce) {
    struct Case {
        const char* name;
        const char* second; // the hurdle touched the second time
        bool byRagdoll;     // the falling ragdoll, not the player, touches it
    };
    for (const Case& c : {Case{"SameHurdle", "Beam", false}, Case{"AnotherHurdle", "Beam2", false},
                          Case{"TheRagdollFallsThroughOne", "Beam2", true}}) {
        SCOPED_TRACE(c.name);
        Site s;
        s.touch("Beam");
        // The second touch has to come while the first crash is still waiting out its 2 s, when a
        // second game over could be queued.
        s.w.seconds(0.5f);
        // The sound is stopped and the overlay hidden by hand, so if either is on again after the
        // second touch, that touch caused it.
        s.w.at(c.second).getComponent<eng::AudioSource>()->Stop();
        s.w.at("Overlay").setActive(false);
        if (c.byRagdoll) {
            eng::SceneObject& hips = s.w.at("Ragdoll/Hips");
            // Tagged like the player so that the tag alone cannot keep the hips from setting the
            // hurdle off; what must hold it back is that the scene has already lost its player.
            hips.setTag("Player");
            hips.setPosition(s.w.at(c.second).position());
            s.w.frames(2);
        } else {
            // The first crash switched the boy off, and an inactive object would touch nothing.
            s.boy().setActive(true);
            s.touch(c.second);
        }
        EXPECT_FALSE(s.sounding(c.second));
        EXPECT_FALSE(s.w.shown("Overlay"));
        // Long enough for both the first game over and one started by the second touch, due about
        // 2.5 s after the first, so a double would be counted.
        s.w.seconds(4);
        EXPECT_EQ(s.failed(), 1);
        EXPECT_EQ(countAds(s.w, "requested", "interstitial"), 1) << s.w.net->journal().entries().dump();
        EXPECT_TRUE(s.w.at("Beam2").getComponent<game::hurdlesDamage>()->ragDollActive) << "never placed it";
    }
}

// Things that are not the player pass through, and a hurdle with nothing authored
// still ends the game.
TEST(DeadlyHurdle, OnlyThePlayerSetsItOffAndMissingPartsAreSkipped) {
    // This hurdle has no sound, overlay, camera or player set, so the crash has to do without each
    // of them and fall back on the manager's own player.
    World w(gameplay_test::scene(R"(,{"name":"Bare","position":[0,0,10],"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"hurdlesDamage"}]})"));
    ASSERT_TRUE(w.start()) << w.rt.lastLoadError();
    eng::SceneObject& boy = w.at("Players/Boy");
    boy.getComponent<eng::RigidBody>()->setUseGravity(false);
    boy.setPosition(eng::Vec3(0, 0, 10)); // untagged: nothing
    w.frames(2);
    EXPECT_EQ(game::hurdlesDamage::fatalHurdle(), nullptr);
    // Moved out and back in, because a trigger reports an enter only when an overlap begins;
    // tagging the boy while he stood inside would raise none.
    boy.setPosition(eng::Vec3(0, 0, 0));
    w.frames(2);
    boy.setTag("Player");
    boy.setPosition(eng::Vec3(0, 0, 10));
    w.frames(2);
    EXPECT_FALSE(boy.activeSelf()) << "the manager's player goes";
    w.seconds(2);
    EXPECT_TRUE(w.shown("UI/Lose"));
}

// ---- the horse race ------------------------------------------------------------------------

std::string race() {
    std::string hearts, hooks;
    // Commas go between the hearts, so the first has none. Each hook below starts with a comma
    // instead, as it follows the "Health" list.
    for (int i = 0; i < 3; ++i)
        hearts += std::string(i ? "," : "") + R"({"name":"Heart)" + std::to_string(i) +
                  R"(","components":[{"type":"Image"}]})";
    for (const char* h : {"Win", "Second", "Lose", "Same"})
        hooks += std::string(R"(,")") + h + R"(":[{"target":"Race","component":"Probe","call":"SetText","arg":")" + h +
                 R"("}])";
    // Both hurdles get the same three hearts and the same hooks, so either of them can take any
    // heart or announce the result. Each hook makes the "Race" probe journal the hook's own name.
    auto hurdleAt = [&](const char* name, int x) {
        return std::string(R"(,{"name":")") + name + R"(","position":[)" + std::to_string(x) +
               R"(,0,0],"components":[{"type":"BoxCollider","isTrigger":true},{"type":"PlayerHitWithHurdles",
                 "Health":["Hearts/Heart0","Hearts/Heart1","Hearts/Heart2"])" +
               hooks + "}]}";
    };
    // The horse waits at y 5, above the hurdles at y 0, and is kinematic, so it stays there until
    // a test moves it.
    return R"(,{"name":"Race","components":[{"type":"Probe"}]},{"name":"Hearts","children":[)" + hearts + "]}" +
           hurdleAt("H1", 10) + hurdleAt("H2", 20) +
           R"(,{"name":"Horse","tag":"Horse","position":[0,5,0],"components":[{"type":"BoxCollider"},
               {"type":"RigidBody","isKinematic":true}]})";
}

void registerProbe(eng::Registry&) { testing_support::registerProbes(); }

// The probe type has to be registered before the start, since the scene contains one. The journal
// is emptied afterwards, so the tests read only what the race itself says.
struct Race {
    World w;
    Race() : w(gameplay_test::scene(race())) {
        registerProbe(eng::Registry::instance());
        EXPECT_TRUE(w.start()) << w.rt.lastLoadError();
        journal().clear();
    }
    // The horse jumps into a hurdle and out again.
    void touch(const char* hurdle) {
        w.at("Horse").setPosition(w.at(hurdle).position());
        w.frames(2);
        // Taking the horse out again ends the overlap, so the next touch counts as a new one even
        // on the same hurdle.
        w.at("Horse").setPosition(eng::Vec3(0, 5, 0));
        w.frames(2);
    }
    game::PlayerHitWithHurdles& h(const char* name) { return *w.at(name).getComponent<game::PlayerHitWithHurdles>(); }
    std::vector<bool> hearts() {
        return {w.shown("Hearts/Heart0"), w.shown("Hearts/Heart1"), w.shown("Hearts/Heart2")};
    }
};

struct RaceCase {
    const char* name;
    int touches;
    bool finish;                      // the finish calls EndRace after the touches
    std::vector<bool> hearts;         // still shown
    std::vector<std::string> results; // what the hooks say, in order, 0.75 s after the decision
};

class RaceByTouches : public ::testing::TestWithParam<RaceCase> {};

TEST_P(RaceByTouches, TheHeartsAndTheResult) {
    const RaceCase& c = GetParam();
    Race r;
    // Touches alternate H1, H2, H1, so the count must be shared by the hurdles: with one each,
    // three touches would never reach 3.
    for (int i = 0; i < c.touches; ++i) r.touch(i % 2 ? "H2" : "H1");
    EXPECT_EQ(game::PlayerHitWithHurdles::Hit, std::min(c.touches, 3));
    // The finish is called on H2, which with a single touch has not been hit itself, yet the
    // outcome is still "Second": the result follows the shared count.
    if (c.finish) r.h("H2").EndRace();
    EXPECT_EQ(r.hearts(), c.hearts);
    // 0.65 s is short of the 0.75 s delay even after the frames a deciding third touch has already
    // used; 0.15 s more brings it to 0.8 s and past it.
    r.w.seconds(0.65f);
    EXPECT_TRUE(journal().empty()) << "nothing before 0.75 s";
    EXPECT_TRUE(r.w.shown("UI/Fade")) << "each outcome fades the screen";
    r.w.seconds(0.15f);
    std::vector<std::string> said;
    // Cuts off the probe's prefix to leave the hook's name, so "Race.SetText Win" becomes "Win".
    for (const std::string& l : journal()) said.push_back(l.substr(std::string("Race.SetText ").size()));
    EXPECT_EQ(said, c.results);
    // Once the race is decided, a further touch (a fourth, after a loss) and a finish (a
    // second one, or the one after a loss) change nothing.
    journal().clear();
    r.touch("H1");
    EXPECT_LE(game::PlayerHitWithHurdles::Hit, 3);
    if (c.touches == 3) {
        EXPECT_EQ(r.hearts(), c.hearts) << "a fourth touch takes no heart";
    }
    // Called on the other hurdle than the first finish, so this also shows that a decision made
    // through one hurdle binds both.
    r.h("H1").EndRace();
    // Longer than the 0.75 s delay, so a result wrongly scheduled by the touch or the finish would
    // have been announced by now.
    r.w.seconds(1);
    EXPECT_TRUE(journal().empty());
}

// No touch wins, one or two come second, and the third loses without any finish. "Same" follows
// whichever result came first. The names become test names, so they may hold only letters, digits
// and underscores.
const RaceCase kRaces[] = {
    {"Clean", 0, true, {true, true, true}, {"Win", "Same"}},
    {"OneTouch", 1, true, {false, true, true}, {"Second", "Same"}},
    {"TwoTouches", 2, true, {false, false, true}, {"Second", "Same"}},
    {"ThirdTouchLosesAtOnce", 3, false, {false, false, false}, {"Lose", "Same"}},
    {"AFinishAfterTheLossChangesNothing", 3, true, {false, false, false}, {"Lose", "Same"}},
};
INSTANTIATE_TEST_SUITE_P(Hurdles, RaceByTouches, ::testing::ValuesIn(kRaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaceHurdle, TheThirdTouchEndsTheRaceOnItsHurdleAndAMissingHeartStillCounts) {
    Race r;
    r.h("H1").Health.resize(1); // only the first heart is known to it
    r.touch("H1");
    // The second touch raises the count to 2, but H1's list has no second entry. The index has to
    // be checked against the list, and the touch still counts.
    r.touch("H1");
    EXPECT_EQ(r.hearts(), (std::vector<bool>{false, true, true})) << "the second heart is not H1's to hide";
    EXPECT_EQ(game::PlayerHitWithHurdles::Hit, 2);
    r.touch("H1");
    // `IsRaceEnd` belongs to the hurdle that ended the race, unlike `Hit` and `Decided`, which are
    // shared.
    EXPECT_TRUE(r.h("H1").IsRaceEnd);
    EXPECT_FALSE(r.h("H2").IsRaceEnd);
    // Something else than the horse passes through.
    r.w.at("Horse").setTag("Untagged");
    r.touch("H2");
    EXPECT_EQ(game::PlayerHitWithHurdles::Hit, 3);
}

TEST(RaceHurdle, ARaceHurdleStartingResetsTheCount) {
    Race r;
    r.touch("H1");
    r.touch("H2");
    r.h("H1").EndRace();
    // Both shared values must be changed before the next scene loads, or finding them reset
    // afterwards would prove nothing.
    ASSERT_EQ(game::PlayerHitWithHurdles::Hit, 2);
    ASSERT_TRUE(game::PlayerHitWithHurdles::Decided);
    // `Hit` and `Decided` are static and outlive a scene, so a new race would begin with the old
    // count if its hurdles did not clear them on starting.
    Race next; // the next race scene
    EXPECT_EQ(game::PlayerHitWithHurdles::Hit, 0);
    EXPECT_FALSE(game::PlayerHitWithHurdles::Decided);
    EXPECT_EQ(next.hearts(), (std::vector<bool>{true, true, true}));
}

// ---- the damage overlay ------------------------------------------------------------------

struct Overlay {
    // The overlay begins inactive, so its fade starts only when a test shows it, and the times are
    // measured from that moment.
    World w;
    Overlay()
        : w(gameplay_test::scene(R"(,{"name":"Overlay","active":false,"components":[{"type":"Image"},
            {"type":"CanvasGroup"},{"type":"BloodImage"}]})")) {
        EXPECT_TRUE(w.start()) << w.rt.lastLoadError();
    }
    eng::CanvasGroup& group() { return *w.at("Overlay").getComponent<eng::CanvasGroup>(); }
    game::BloodImage& blood() { return *w.at("Overlay").getComponent<game::BloodImage>(); }
};

TEST(DamageOverlay, FadesAQuarterASecondHidesAtZeroAndIsFullWhenShownAgain) {
    Overlay o;
    o.w.at("Overlay").setActive(true);
    EXPECT_FALSE(o.blood().blood);
    // Alpha falls by 0.25 a second: 0.75 after 1 s, 0.25 after 3 s, and 0 at 4 s. The later 1.05 s
    // step brings the total to 4.05 s, just past the end.
    o.w.seconds(1);
    EXPECT_NEAR(o.group().alpha, 0.75f, 0.01f);
    o.w.seconds(2);
    EXPECT_NEAR(o.group().alpha, 0.25f, 0.01f);
    EXPECT_TRUE(o.w.shown("Overlay"));
    o.w.seconds(1.05f);
    EXPECT_FALSE(o.w.shown("Overlay")) << "hidden at 0, 4 s after it was shown";
    EXPECT_TRUE(o.blood().blood);
    // Alpha is put back as the overlay hides, not when it is next shown, so it already reads 1
    // while inactive.
    EXPECT_EQ(o.group().alpha, 1) << "full again, for the next hit";
    o.w.at("Overlay").setActive(true);
    // `blood` is false while the overlay is up and true once it has faded out, so showing it must
    // clear the flag again.
    EXPECT_FALSE(o.blood().blood);
    o.w.seconds(0.5f);
    // Half a second at 0.25 a second takes off 0.125, so the second fade runs at the same rate
    // from full.
    EXPECT_NEAR(o.group().alpha, 0.875f, 0.01f);
}

TEST(DamageOverlay, HoldsNormalSpeedWhileShownButLeavesAPauseAlone) {
    Overlay o;
    o.w.at("Overlay").setActive(true);
    eng::Time::setTimeScale(0.5f); // a bolt's slow motion, say
    o.w.frames(1);
    // One frame is enough for the shown overlay to bring the scale from 0.5 back to 1.
    EXPECT_EQ(eng::Time::timeScale(), 1);
    o.w.gm().Pause();
    // The overlay is still up and updating here, so it has to tell a pause from slow motion;
    // forcing the scale to 1 as before would end the pause.
    o.w.frames(5);
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the pause holds";
    const float alpha = o.group().alpha;
    o.w.seconds(2);
    // Compared exactly: at a time scale of 0 no game time passes, so the fade must not move at
    // all.
    EXPECT_EQ(o.group().alpha, alpha) << "and nothing fades behind it";
    o.w.gm().Resume();
    o.w.frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // The fade goes on from the alpha it had when the pause began.
    EXPECT_LT(o.group().alpha, alpha);
    EXPECT_FALSE(game::PauseState::paused());
}

} // namespace
