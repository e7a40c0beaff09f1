// Quick play: picking the boy and the girl (raised by "Choose", stored at once), the
// state before any pick, and Continue and Back behind four seconds of scaled time.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Register.h"
#include "game/customization/AvatarSelection.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

// The quick-play screen is driven through its own methods while the tests watch the kids'
// animators, the Continue button, the stored character and the active scene. Avatar puts the
// controller, the stored character and the two target scenes in place before it loads the screen.
// A pick raises Choose on one kid and lowers it on the other, which moves the controller below
// between Idle and Chosen. Continue and Back then wait out scaled time before the scene changes.
const char* kKid = R"({"parameters":[{"name":"Choose","type":"bool"}],
  "layers":[{"name":"Base","default":"Idle","states":[
    {"name":"Idle","transitions":[{"to":"Chosen","conditions":[{"parameter":"Choose","mode":"if"}]}]},
    {"name":"Chosen","transitions":[{"to":"Idle","conditions":[{"parameter":"Choose","mode":"ifNot"}]}]}]}]})";

const char* kScreen = R"({"objects":[
  {"name":"Boy","components":[{"type":"Animator","controller":"Kid"}]},
  {"name":"Girl","components":[{"type":"Animator","controller":"Kid"}]},
  {"name":"Continue","components":[{"type":"Image"},{"type":"Button","interactable":false},
    {"type":"Animator","controller":"Kid","enabled":false}]},
  {"name":"Sound","components":[{"type":"Image"},{"type":"Button"}]},
  {"name":"Loading","active":false},
  {"name":"Screen","components":[{"type":"AvatarSelection","loading":"Loading","Boy":"Boy","Girl":"Girl",
    "Continue":"Continue","AudioButton":"Sound"}]}]})";

struct Avatar {
    testing_support::SceneFixture s;
    explicit Avatar(int storedCharacter = 0) : s(kScreen, {.registerTypes = registerGame, .loadNow = false}) {
        // The Animators in kScreen name Kid as their controller, so its source goes in before
        // s.load().
        eng::AnimAssets::get()->addControllerSource("Kid", kKid);
        eng::Prefs::setInt("CurrentCharacter", storedCharacter);
        s.addScene("GamePlay", R"({"objects":[]})");
        s.addScene("MainMenu", R"({"objects":[]})");
        s.load();
    }
    AvatarSelection& screen() { return *s.get<AvatarSelection>("Screen"); }
    bool choose(const char* kid) { return s.get<eng::Animator>(kid)->getBool("Choose"); }
    // The fallback of -1 keeps a missing key apart from 0, which is the boy.
    int stored() { return eng::Prefs::getInt("CurrentCharacter", -1); }
    eng::Button& next() { return *s.get<eng::Button>("Continue"); }
    bool continueAnimated() { return s.find("Continue")->getComponent<eng::Animator>()->enabled(); }
    // Gives an empty name when no scene is active, so a check in the middle of a load fails or
    // waits instead of dereferencing null.
    std::string scene() { return s.rt.activeScene() ? s.rt.activeScene()->name() : ""; }
};

TEST(AvatarSelection, PicksRaiseOneKidLowerTheOtherAndAreStoredAtOnce) {
    struct Step {
        const char* pick;
        bool boyChosen, girlChosen;
        int stored;
    };
    Avatar a;
    // The last step picks the girl twice in a row: a repeated pick has to leave her raised, not
    // toggle her back.
    for (const Step& st : {Step{"girl", false, true, 1}, Step{"boy", true, false, 0}, Step{"girl", false, true, 1},
                           Step{"girl", false, true, 1}}) {
        SCOPED_TRACE(st.pick);
        if (std::string(st.pick) == "girl")
            a.screen().SelectGirl();
        else
            a.screen().SelectBoy();
        // The picks set Choose, but the state changes when the animator is stepped, so frames have
        // to run before currentState() is read.
        a.s.frames(2);
        EXPECT_EQ(a.choose("Boy"), st.boyChosen);
        EXPECT_EQ(a.choose("Girl"), st.girlChosen);
        EXPECT_EQ(a.screen().boy, st.boyChosen);
        EXPECT_EQ(a.screen().girl, st.girlChosen);
        EXPECT_EQ(a.s.get<eng::Animator>("Girl")->currentState(), st.girlChosen ? "Chosen" : "Idle");
        EXPECT_EQ(a.stored(), st.stored);
        EXPECT_TRUE(a.next().interactable);
        EXPECT_TRUE(a.continueAnimated());
    }
}

TEST(AvatarSelection, BeforeAnyPickNothingChanges) {
    // Starts with the girl stored, to show that a stored character alone neither raises her nor
    // enables Continue.
    Avatar a(1);
    a.s.seconds(1);
    EXPECT_FALSE(a.next().interactable);
    EXPECT_FALSE(a.continueAnimated());
    EXPECT_FALSE(a.choose("Boy"));
    EXPECT_FALSE(a.choose("Girl"));
    EXPECT_EQ(a.stored(), 1);
}

TEST(AvatarSelection, ContinueAndBackLoadAfterFourScaledSecondsOnce) {
    struct Case {
        const char* name;
        bool back;      // Back first instead of Continue
        float scale;    // the game's time scale meanwhile
        const char* to; // where the screen leads
    };
    for (const Case& k : {Case{"continue", false, 1, "GamePlay"}, Case{"back", true, 1, "MainMenu"},
                          Case{"continue at half speed", false, 0.5f, "GamePlay"}}) {
        SCOPED_TRACE(k.name);
        Avatar a;
        a.screen().SelectGirl();
        if (k.back)
            a.screen().Back();
        else
            a.screen().Select();
        EXPECT_TRUE(a.s.active("Loading"));
        // Set after the button press, so the wait already under way has to follow the changed
        // scale.
        eng::Time::setTimeScale(k.scale);
        a.s.seconds(1);
        // Pressed again, or the other button: too late, one load is under way.
        a.screen().Select();
        a.screen().Back();
        // Counts the second already run. At half speed this is 3.9 / 0.5 - 1 = 6.8 s, which makes
        // 7.8 s in all, or 3.9 scaled seconds: just short of the four.
        a.s.seconds(3.9 / k.scale - 1);
        EXPECT_EQ(a.scene(), "S");
        a.s.seconds(0.2 / k.scale);
        // The wait is over by now; up to ten more frames are allowed for the load itself to
        // finish.
        for (int i = 0; i < 10 && a.scene() == "S"; ++i) a.s.frames(1);
        EXPECT_EQ(a.scene(), k.to);
        // The time scale is global and would otherwise slow the next case down.
        eng::Time::setTimeScale(1);
    }
}

} // namespace
