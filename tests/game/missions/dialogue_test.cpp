// The dialogue box: typing speed, replacing lines, closing, and lines shown by cutscenes.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/Register.h"
#include "game/missions/DialogueManager.h"

using namespace game;

namespace {

// The panel starts hidden and sits beside the label, not above it, so the label's text can be read
// while the box is closed. CutsceneLine starts inactive, so its line waits for the test that
// switches it on.
const char* kScene = R"({"objects":[
  {"name":"Box","components":[{"type":"DialogueManager","Dialogue":"Canvas/Label","DialoguePanel":"Canvas/Panel"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Label","components":[{"type":"Text"}]},
    {"name":"Panel","active":false}]},
  {"name":"CutsceneLine","active":false,"components":[{"type":"Dialogue","_Dialogue":"Follow me!"}]}]})";

struct Box {
    eng::Runtime rt;
    DialogueManager* dm = nullptr;
    Box() {
        eng::Prefs::use(nullptr);
        registerGame(eng::Registry::instance());
        rt.addSceneSource("S", kScene);
        EXPECT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
        dm = DialogueManager::Instance.get();
    }
    // Runs until `seconds` of game time have passed since the call (dt = 0.01 s).
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation would lose a frame whenever the
        // quotient falls just under a whole number.
        int n = static_cast<int>(seconds / 0.01 + 0.5);
        for (int i = 0; i < n; ++i) rt.frame(0.01f);
    }
    std::string label() { return rt.find("Canvas/Label")->getComponent<eng::Text>()->text; }
    bool open() { return rt.find("Canvas/Panel")->activeSelf(); }
};

// The first letter appears within the call and each later one 0.04 s after the one before, so
// letter 25 is due at 24 * 0.04 = 0.96 s; at 0.95 s there are 24.
TEST(Dialogue, TwentyFiveLettersTypeInNinetySixHundredths) {
    Box b;
    ASSERT_NE(b.dm, nullptr);
    const std::string line = "abcdefghijklmnopqrstuvwxy";
    b.dm->LoadDialogue(line);
    EXPECT_EQ(b.label(), "a");
    EXPECT_TRUE(b.open());
    b.run(0.95);
    EXPECT_EQ(b.label(), line.substr(0, 24));
    b.run(0.01);
    EXPECT_EQ(b.label(), line);
    // Someone else writes the label; the routine's last step puts the line back.
    b.rt.find("Canvas/Label")->getComponent<eng::Text>()->text = "task";
    b.run(0.04);
    EXPECT_EQ(b.label(), line);
}

// In UTF-8 the two accented letters take two bytes each: 11 characters in 13 bytes. The last
// character is due at 0.40 s; a walk over bytes would need 0.48 s, more than the 0.44 s run here.
TEST(Dialogue, TypingWalksCharactersNotBytes) {
    Box b;
    b.dm->LoadDialogue("héllo wörld");
    b.run(0.04);
    EXPECT_EQ(b.label(), "hé");
    b.run(0.40);
    EXPECT_EQ(b.label(), "héllo wörld");
}

TEST(Dialogue, ANewLineReplacesTheOldAndClosesSixSecondsAfterTheLastCall) {
    Box b;
    b.dm->LoadDialogue("first line");
    b.run(3);
    b.dm->LoadDialogue("second");
    b.run(1);
    EXPECT_EQ(b.label(), "second");
    // The second call came at 3 s, so its close is due at 9 s; this run stops at 8.99 s.
    b.run(4.99);
    EXPECT_TRUE(b.open()) << "the first call's 6 s ran out but were cancelled";
    b.run(0.02);
    EXPECT_FALSE(b.open());
}

TEST(Dialogue, StopClosesAtOnceAndTheOldCloseNeverReopens) {
    Box b;
    b.dm->LoadDialogue("line");
    b.run(2);
    b.dm->StopDialog();
    EXPECT_FALSE(b.open());
    // Runs to 7 s, past the 6 s at which the stopped line would have closed by itself.
    b.run(5);
    EXPECT_FALSE(b.open());
    b.dm->LoadDialoguetime("stays");
    b.run(10);
    EXPECT_TRUE(b.open()) << "no automatic close";
}

TEST(Dialogue, TypingHoldsAtTimeScaleZero) {
    Box b;
    b.dm->LoadDialogue("paused");
    eng::Time::setTimeScale(0);
    b.run(2);
    // The call itself writes the first letter, so it shows although no game time passes.
    EXPECT_EQ(b.label(), "p");
    EXPECT_TRUE(b.open());
}

TEST(Dialogue, CutsceneLineOpensWhileEnabledAndClosesWhenDisabled) {
    Box b;
    eng::SceneObject* line = b.rt.find("CutsceneLine");
    line->setActive(true);
    EXPECT_TRUE(b.open());
    b.run(0.2);
    // One letter at once and five more in 0.2 s make the six of "Follow".
    EXPECT_EQ(b.label(), "Follow");
    line->setActive(false);
    EXPECT_FALSE(b.open());
}

} // namespace
