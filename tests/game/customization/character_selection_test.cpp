// The character carousel: its opening state, the arrows over owned and unowned kids
// and their bounds, buying with exactly enough and one short, the notice and the
// more-cash payments in time, and where Play and Back lead (once each).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Register.h"
#include "game/customization/CharacterSelection.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

// Three kids; `prices` is the authored price list (the carousel ends at its last entry
// when it is the shorter list).
std::string carousel(const std::string& prices = "[0,300,600]") {
    // Kid1 is the one authored active, so finding kid 0 alone after the load proves that the
    // screen made the switch. Left, Right and PricePanel also start active, which lets the opening
    // test tell what is hidden from what is left as authored.
    return R"({"objects":[
      {"name":"Kid0","active":false},{"name":"Kid1"},{"name":"Kid2","active":false},
      {"name":"Cash","components":[{"type":"Text"}]},
      {"name":"Price","components":[{"type":"Text"}]},
      {"name":"Lock","components":[{"type":"Image"}]},
      {"name":"Buy","components":[{"type":"Image"},{"type":"Button"}]},
      {"name":"Play","components":[{"type":"Image"},{"type":"Button"}]},
      {"name":"More","components":[{"type":"Image"},{"type":"Button"}]},
      {"name":"Left"},{"name":"Right"},{"name":"PricePanel"},
      {"name":"Loading","active":false},{"name":"Alert","active":false},
      {"name":"Screen","components":[{"type":"CharacterSelection","characters":["Kid0","Kid1","Kid2"],
        "prices":)" +
           prices + R"(,"Cash":"Cash","Price":"Price","lockImg":"Lock","buyBtn":"Buy","PlayBtn":"Play",
        "MoreCahBtn":"More","Left":"Left","Right":"Right","PricePnl":"PricePanel","loading":"Loading",
        "AlertPanel":"Alert"}]}]})";
}

struct Carousel {
    testing_support::SceneFixture s;

    // `stored`: what the store holds before the screen opens.
    explicit Carousel(const std::map<std::string, int>& stored = {}, const std::string& prices = "[0,300,600]")
        : s(carousel(prices), {.registerTypes = registerGame, .loadNow = false}) {
        // The opening state and the balance come from the store, so the values go in before the
        // load.
        for (const auto& [k, v] : stored) eng::Prefs::setInt(k, v);
        // Empty scenes, enough for Play and BackLevel to have somewhere to go and for scene() to
        // tell which one was reached.
        s.addScene("TimeLineScene", R"({"objects":[]})");
        s.addScene("LevelSelection", R"({"objects":[]})");
        s.addScene("MainMenu", R"({"objects":[]})");
        s.load();
    }
    CharacterSelection& screen() { return *s.get<CharacterSelection>("Screen"); }
    bool shown(const std::string& path) { return s.active(path); }
    // The lock is switched through its Image component and not its object, so shown("Lock") would
    // not tell.
    bool locked() { return s.get<eng::Image>("Lock")->enabled(); }
    bool playable() { return s.get<eng::Button>("Play")->interactable; }
    std::string text(const std::string& path) { return s.get<eng::Text>(path)->text; }
    // Returns every kid that is on, so two kids left showing at once fail the comparison.
    std::vector<int> kidsShown() {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (shown("Kid" + std::to_string(i))) out.push_back(i);
        return out;
    }
    int stored(const std::string& key, int fallback = 0) { return eng::Prefs::getInt(key, fallback); }
    std::string scene() { return s.rt.activeScene() ? s.rt.activeScene()->name() : ""; }
};

TEST(CharacterSelection, EachVisitOpensOnTheFreeKidAndStoresIt) {
    // Kid 2 was bought and played last time; the visit still starts on kid 0.
    Carousel c({{"car2", 1}, {"CurrentCharacter", 2}});
    // Kid 2 is owned and was the stored choice, yet the visit opens on kid 0 and overwrites that
    // choice.
    EXPECT_EQ(c.kidsShown(), std::vector<int>{0});
    EXPECT_FALSE(c.shown("Left"));
    EXPECT_TRUE(c.shown("Right")) << "authored state kept";
    EXPECT_FALSE(c.shown("PricePanel"));
    EXPECT_FALSE(c.locked());
    EXPECT_FALSE(c.shown("Buy"));
    // No cash was stored, so this is the starting amount.
    EXPECT_EQ(c.text("Cash"), "500");
    EXPECT_EQ(c.stored("CurrentCharacter", -1), 0);
    EXPECT_EQ(c.screen().chIndex, 0);
}

TEST(CharacterSelection, ArrowsShowOwnedAndUnownedKids) {
    struct Step {
        const char* arrow; // "Next" or "Previous"
        std::vector<int> kids;
        bool playable, locked, buyShown, pricePanel, left, right;
        const char* price;
        int storedCharacter;
    };
    struct Case {
        const char* name;
        std::map<std::string, int> stored;
        std::vector<Step> steps;
    };
    // An arrow moves the view in each step, but the stored character follows only onto an owned
    // kid. In the third case, going back from owned kid 2 to unowned kid 1 leaves 2 stored, and
    // kid 0 then replaces it. Ownership is a key of exactly 1, so 7 still locks the kid.
    const Case cases[] = {
        {"onto an unowned kid, then an owned last one",
         {{"car2", 1}},
         {{"Next", {1}, false, true, true, true, true, true, "300", 0},
          {"Next", {2}, true, false, false, false, true, false, "600", 2}}},
        {"onto an owned kid, then back to 0",
         {{"car1", 1}},
         {{"Next", {1}, true, false, false, false, true, true, "300", 1},
          {"Previous", {0}, true, false, false, false, false, true, "0", 0}}},
        {"back to 0 counts as owned whatever its key says",
         {{"car0", 0}, {"car2", 1}},
         {{"Next", {1}, false, true, true, true, true, true, "300", 0},
          {"Next", {2}, true, false, false, false, true, false, "600", 2},
          {"Previous", {1}, false, true, true, true, true, true, "300", 2},
          {"Previous", {0}, true, false, false, false, false, true, "0", 0}}},
        {"a key of 7 is not owned", {{"car1", 7}}, {{"Next", {1}, false, true, true, true, true, true, "300", 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Carousel c(k.stored);
        for (const Step& st : k.steps) {
            SCOPED_TRACE(st.arrow);
            if (std::string(st.arrow) == "Next")
                c.screen().Next();
            else
                c.screen().Previous();
            EXPECT_EQ(c.kidsShown(), st.kids);
            EXPECT_EQ(c.playable(), st.playable);
            EXPECT_EQ(c.locked(), st.locked);
            EXPECT_EQ(c.shown("Buy"), st.buyShown);
            EXPECT_EQ(c.shown("PricePanel"), st.pricePanel);
            EXPECT_EQ(c.shown("Left"), st.left);
            EXPECT_EQ(c.shown("Right"), st.right);
            // The price text is set for owned kids as well, behind the hidden price panel.
            EXPECT_EQ(c.text("Price"), st.price);
            EXPECT_EQ(c.stored("CurrentCharacter"), st.storedCharacter);
        }
    }
}

TEST(CharacterSelection, TheCarouselStopsAtItsEndsAndAtTheLastPrice) {
    struct Case {
        const char* prices;
        int last; // where repeated Next presses stop
    };
    // The end is the last price when that list is shorter than the three kids: two prices stop at
    // kid 1. An empty list gives -1, and the carousel then stays on kid 0.
    for (const Case& k : {Case{"[0,300,600]", 2}, Case{"[0,300]", 1}, Case{"[0]", 0}, Case{"[]", -1}}) {
        SCOPED_TRACE(k.prices);
        Carousel c({}, k.prices);
        EXPECT_EQ(c.screen().lastIndex(), k.last);
        // More presses than there are kids, so the later ones push against the end.
        for (int i = 0; i < 5; ++i) c.screen().Next();
        // lastIndex() may be -1, but the index on show never falls below 0.
        EXPECT_EQ(c.screen().chIndex, std::max(k.last, 0));
        if (k.last > 0) {
            EXPECT_EQ(c.kidsShown(), std::vector<int>{k.last});
            EXPECT_FALSE(c.shown("Right"));
            c.screen().Buy(); // 500 is short of 600 only
            // With two prices the last kid costs 300, and 500 - 300 leaves 200. With three it
            // costs 600, so the 500 stays.
            EXPECT_EQ(c.stored("Cash", 500), k.last == 2 ? 500 : 200);
        }
        for (int i = 0; i < 5; ++i) c.screen().Previous();
        EXPECT_EQ(c.screen().chIndex, 0);
        EXPECT_EQ(c.kidsShown(), std::vector<int>{0});
    }
}

TEST(CharacterSelection, BuyingNeedsCashAtLeastThePrice) {
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    };
    // Exactly the price is enough here: 300 buys the kid and leaves 0, while 299 is refused and
    // stays 299.
    for (const Case& k : {Case{300, true, 0}, Case{299, false, 299}, Case{1000, true, 700}}) {
        SCOPED_TRACE(k.cash);
        Carousel c({{"Cash", k.cash}});
        c.screen().Next();
        c.screen().Buy();
        EXPECT_EQ(c.stored("Cash"), k.cashAfter);
        EXPECT_EQ(c.stored("car1"), k.bought ? 1 : 0);
        // Buying also makes the kid the stored character; a refusal leaves kid 0 there.
        EXPECT_EQ(c.stored("CurrentCharacter"), k.bought ? 1 : 0);
        EXPECT_EQ(c.playable(), k.bought);
        EXPECT_EQ(c.shown("Buy"), !k.bought);
        EXPECT_EQ(c.shown("PricePanel"), !k.bought);
        EXPECT_EQ(c.locked(), !k.bought);
        EXPECT_EQ(c.text("Cash"), std::to_string(k.bought ? k.cashAfter : k.cash));
        EXPECT_EQ(c.shown("Alert"), !k.bought);
        c.s.seconds(0.95);
        EXPECT_EQ(c.shown("Alert"), !k.bought);
        c.s.seconds(0.05);
        EXPECT_FALSE(c.shown("Alert")) << "a second of notice";
        // Once owned, the kid is never charged again.
        c.screen().Buy();
        // In the refused case this second press is refused as well, so the same check holds for
        // all three.
        EXPECT_EQ(c.stored("Cash"), k.cashAfter);
    }
}

// The first Buy's notice ends at 1.0 s, and the second Buy at 0.4 s does not extend it. The checks
// fall at 0.95 s, 1.0 s and 1.5 s; the last lies past 1.4 s, where a wait begun by the second
// press would have ended.
TEST(CharacterSelection, TwoShortBuysCloseTheNoticeOneSecondAfterTheFirst) {
    Carousel c({{"Cash", 100}});
    c.screen().Next();
    c.screen().Buy();
    c.s.seconds(0.4);
    c.screen().Buy();
    c.s.seconds(0.55);
    EXPECT_TRUE(c.shown("Alert"));
    c.s.seconds(0.05);
    EXPECT_FALSE(c.shown("Alert"));
    c.s.seconds(0.5);
    EXPECT_FALSE(c.shown("Alert"));
    EXPECT_EQ(c.stored("Cash"), 100);
}

// Presses at 0 s and 1 s pay 20 each at 2 s and 3 s. The waits run side by side: a second press
// neither restarts the first nor is dropped.
TEST(CharacterSelection, MoreCashPaysTwentyTwoSecondsAfterEachPress) {
    Carousel c;
    c.screen().MoreCash();
    c.s.seconds(1);
    c.screen().MoreCash();
    c.s.seconds(0.95);
    // 1.95 s after the first press nothing has been paid, so the key may still be missing and
    // reads as the fallback.
    EXPECT_EQ(c.stored("Cash", 500), 500);
    c.s.seconds(0.05);
    EXPECT_EQ(c.stored("Cash"), 520);
    EXPECT_EQ(c.text("Cash"), "520");
    c.s.seconds(0.95);
    EXPECT_EQ(c.stored("Cash"), 520);
    c.s.seconds(0.05);
    EXPECT_EQ(c.stored("Cash"), 540);
    EXPECT_EQ(c.text("Cash"), "540");
}

TEST(CharacterSelection, PlayOpensTheIntroductionOnceThenTheLevelSelection) {
    struct Case {
        const char* name;
        int storedValue; // "TimeLineSceneValue" before; -1: never written
        int presses;
        const char* scene;
    };
    // The introduction comes when the value was never written, and it writes 1. With two presses,
    // the second must not see that 1 and go to the level selection instead.
    for (const Case& k :
         {Case{"first play", -1, 1, "TimeLineScene"}, Case{"first play pressed twice", -1, 2, "TimeLineScene"},
          Case{"later play", 1, 1, "LevelSelection"}, Case{"any other value", 5, 1, "LevelSelection"}}) {
        SCOPED_TRACE(k.name);
        std::map<std::string, int> stored;
        // A negative value leaves the key out of the store, which is not the same as storing -1.
        if (k.storedValue >= 0) stored["TimeLineSceneValue"] = k.storedValue;
        Carousel c(stored);
        for (int i = 0; i < k.presses; ++i) c.screen().Play();
        c.s.frames(1);
        EXPECT_EQ(c.scene(), k.scene);
        // Values already there are kept: 5 stays 5 and is not turned into 1.
        EXPECT_EQ(c.stored("TimeLineSceneValue"), k.storedValue < 0 ? 1 : k.storedValue);
    }
}

TEST(CharacterSelection, BackShowsTheLoadingPanelAndLoadsTheMenuOnce) {
    Carousel c;
    c.screen().BackLevel();
    EXPECT_TRUE(c.shown("Loading"));
    c.screen().Play(); // too late: the menu is on its way
    c.screen().BackLevel();
    // The load may take several frames, so this waits for the menu, but for ten frames at most, to
    // fail rather than hang.
    for (int i = 0; i < 10 && c.scene() != "MainMenu"; ++i) c.s.frames(1);
    EXPECT_EQ(c.scene(), "MainMenu");
    // Play writes this key on a first visit, so 0 shows that the late press was dropped before it
    // had any effect.
    EXPECT_EQ(c.stored("TimeLineSceneValue"), 0);
}

} // namespace
