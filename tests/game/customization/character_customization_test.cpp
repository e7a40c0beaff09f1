// The dressing screen and the player in play over the same four outfit rows: browsing
// owned and unowned items, buying (more than the price is needed), wearing an unbought
// item, what the kid wears when a scene starts (nothing chosen, a chosen item, one
// outside its row), a tab switch before Buy, opening and closing, and the stage that
// is not on show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "game/Register.h"
#include "game/customization/CharacterCustomization.h"
#include "game/customization/GamePlayCustomizationActive.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

// One row of the table: its objects, the screen's operation, its keys and prices.
struct Row {
    // Both the tab number and the row's position in kRows; dressing() looks prices up by position,
    // so the two have to agree.
    int panel;
    const char* items; // "Hair" -> Kid/Hair0..2
    const char* browse;
    // The worn key holds an item's index. The other two are prefixes that key() completes with the
    // item number, so hair 2 uses hairpref = 2, Hair2 = 1 and Hairselected2 = 1.
    const char *worn, *bought, *chosen;
    // One price for each item, by index. Item 0 costs nothing in these rows.
    std::vector<int> prices;
};

// The key names follow no common pattern: the eyes row keeps its purchases under BowTie and its
// choices under BowtieSelected, with a different capital. Tests take the names from here rather
// than building them from the item name.
const Row kRows[] = {
    {0, "Hair", "Active_Selected_Hair", "hairpref", "Hair", "Hairselected", {0, 100, 200}},
    {1, "Glasses", "Active_Selected_Glasses", "glassespref", "Glasses", "GlassSelected", {0, 150, 300}},
    {2, "Eyes", "Active_Selected_Eye", "eyepref", "BowTie", "BowtieSelected", {0, 120, 250}},
    {3, "Diapers", "Active_Selected_Diapers", "diaperpref", "Diapers", "DiapersSelected", {0, 100, 400}},
};

// Serves object names and preference keys alike: "Hair" and 2 give "Hair2". A negative index keeps
// its sign, as in "GlassSelected-1".
std::string key(const char* prefix, int i) { return prefix + std::to_string(i); }

// Writes a JSON array: {0, 50} becomes "[0,50]", and an empty vector "[]".
std::string list(const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

// A kid with three items per row, as the kids are made: hair, eyes and diapers 0 on,
// no glasses. `kid` names it; `shown` whether its stage is on show.
std::string kidObjects(const std::string& kid, bool shown, const std::string& authoredOn = "") {
    std::string s = R"({"name":")" + kid + R"(","active":)" + (shown ? "true" : "false") + R"(,"children":[)";
    // Runs across all the rows, not one row at a time, because the twelve items share one children
    // array and the comma is left out before the very first.
    bool first = true;
    for (const Row& r : kRows)
        for (int i = 0; i < 3; ++i) {
            const std::string name = key(r.items, i);
            // With no list given, item 0 is on except in the glasses row. A given list replaces
            // that default for the whole kid, and each name is looked for between commas, so the
            // list has to begin and end with one: ",Hair1,Glasses0," turns on Hair1 and Glasses0.
            bool on =
                authoredOn.empty() ? (i == 0 && r.panel != 1) : authoredOn.find("," + name + ",") != std::string::npos;
            s += (first ? "" : ",") + std::string(R"({"name":")") + name + R"(","active":)" + (on ? "true" : "false") +
                 "}";
            first = false;
        }
    return s + "]}";
}

// "Stage/Kid" and "Hair" give the three paths Stage/Kid/Hair0 to Stage/Kid/Hair2. The order
// matters, since an item's index is its place in this array.
std::string rowRefs(const std::string& kid, const char* items) {
    return "[\"" + kid + "/" + items + "0\",\"" + kid + "/" + items + "1\",\"" + kid + "/" + items + "2\"]";
}

std::string dressing(const std::string& kid, const std::map<int, std::vector<int>>& prices) {
    // A row missing from the map gets its prices from kRows, so a test names just the rows it
    // changes. The list may be shorter than the three items, which is how an item without a price
    // is made.
    auto priceOf = [&](int row) { return list(prices.count(row) ? prices.at(row) : kRows[row].prices); };
    return R"({"type":"CharacterCustomization","CustomizationPanel":["UI/Dressing/Panel0","UI/Dressing/Panel1",
        "UI/Dressing/Panel2","UI/Dressing/Panel3"],"Hairs":)" +
           rowRefs(kid, "Hair") + R"(,"Glasses":)" + rowRefs(kid, "Glasses") + R"(,"Eyes":)" + rowRefs(kid, "Eyes") +
           R"(,"Diapers":)" + rowRefs(kid, "Diapers") + R"(,"HairPrize":)" + priceOf(0) + R"(,"GlassesPrize":)" +
           priceOf(1) + R"(,"EyesPrize":)" + priceOf(2) + R"(,"DiapersPrize":)" + priceOf(3) +
           R"(,"MainMenuUI":"UI/Menu","CharacterCustomizationUI":"UI/Dressing","BackButton":"UI/Dressing/Back",
        "Prize":"UI/Tag/Prize","Cash":"UI/Cash","PrizeImage":"UI/Tag","Lock":"UI/Lock","Buy":"UI/Buy",
        "AlertPanel":"UI/Alert","ConfettiParticle":"Confetti"})";
}

std::string menuScene(const std::map<int, std::vector<int>>& prices = {}, bool twoStages = false) {
    std::string stages = R"({"name":"Stage","children":[)" + kidObjects("Kid", true) + "]," + R"("components":[)" +
                         dressing("Stage/Kid", prices) + "]}";
    // The second stage is inactive while its kid is active, so the stage alone decides what is on
    // show. Both screens are wired to the same UI objects, so a hidden stage that reacted would
    // disturb what the visible one displays.
    if (twoStages)
        stages += R"(,{"name":"OtherStage","active":false,"children":[)" + kidObjects("Kid", true) + "]," +
                  R"("components":[)" + dressing("OtherStage/Kid", prices) + "]}";
    // Confetti, Tag, Lock, Buy, Alert and Back start inactive, so a check that finds one of them
    // shown proves that the screen switched it on. Panel0 is the one tab panel that starts active.
    return R"({"objects":[)" + stages + R"(,
      {"name":"Confetti","active":false},
      {"name":"UI","children":[
        {"name":"Menu","components":[{"type":"Animator","controller":"MainMenuPanel"}]},
        {"name":"Dressing","active":false,"components":[{"type":"Animator","controller":"CustomizationPanel"}],
         "children":[{"name":"Panel0"},{"name":"Panel1","active":false},{"name":"Panel2","active":false},
                     {"name":"Panel3","active":false},{"name":"Back","active":false}]},
        {"name":"Tag","active":false,"children":[{"name":"Prize","components":[{"type":"Text"}]}]},
        {"name":"Cash","components":[{"type":"Text"}]},
        {"name":"Lock","active":false},
        {"name":"Buy","active":false,"components":[{"type":"Button"}]},
        {"name":"Alert","active":false}]}]})";
}

struct Menu {
    testing_support::SceneFixture s;

    explicit Menu(const std::map<std::string, int>& stored = {}, const std::map<int, std::vector<int>>& prices = {},
                  bool twoStages = false)
        : s(menuScene(prices, twoStages), {.registerTypes = registerGame, .loadNow = false}) {
        // Written before the load, because what the kid wears is settled from these values as the
        // scene starts.
        for (const auto& [k, v] : stored) eng::Prefs::setInt(k, v);
        s.load();
    }
    CharacterCustomization& screen(const char* stage = "Stage") { return *s.get<CharacterCustomization>(stage); }
    void browse(const Row& r, int i, const char* stage = "Stage") {
        CharacterCustomization& c = screen(stage);
        // Each row has its own method on the screen; the panel number picks it, and the default
        // branch stands for the diapers.
        switch (r.panel) {
        case 0: c.Active_Selected_Hair(i); break;
        case 1: c.Active_Selected_Glasses(i); break;
        case 2: c.Active_Selected_Eye(i); break;
        default: c.Active_Selected_Diapers(i); break;
        }
    }
    // Which items of the row the kid shows.
    std::vector<int> wearing(const Row& r, const std::string& kid = "Stage/Kid") {
        // Reads each item's own flag, so it also works for a kid below an inactive stage. An empty
        // result means a bare row, and two numbers mean items worn on top of each other.
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (s.find(kid + "/" + key(r.items, i))->activeSelf()) out.push_back(i);
        return out;
    }
    bool shown(const std::string& path) { return s.find(path)->activeSelf(); }
    // The fallback shows in a check when the key is missing: -1 tells "never written" from item 0,
    // and 500 is the cash the game starts from.
    int stored(const std::string& k, int fallback = 0) { return eng::Prefs::getInt(k, fallback); }
    std::string text(const std::string& path) { return s.get<eng::Text>(path)->text; }
    std::string state(const std::string& path) {
        return std::string(s.find(path)->getComponent<eng::Animator>()->currentState());
    }
};

TEST(CharacterCustomization, BrowsingWearsOwnedItemsAndLocksTheOthers) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.items);
        // Item 2 is owned and item 1 is not, so one pass over the row covers both outcomes.
        Menu m({{key(r.bought, 2), 1}});
        m.screen().Active_Selected_Customization_Panel(r.panel);
        // An item that is not owned is put on the kid to look at, with lock, price and Buy shown,
        // but nothing is stored for it.
        m.browse(r, 1);
        EXPECT_EQ(m.wearing(r), std::vector<int>{1});
        EXPECT_TRUE(m.shown("UI/Lock"));
        EXPECT_TRUE(m.shown("UI/Tag"));
        EXPECT_TRUE(m.shown("UI/Buy"));
        EXPECT_EQ(m.text("UI/Tag/Prize"), std::to_string(r.prices[1]));
        EXPECT_EQ(m.stored(r.worn, -1), -1) << "looking is not wearing";
        EXPECT_EQ(m.stored(key(r.chosen, 1)), 0);

        // Moving on to the owned item has to take item 1 off again and hide the offer that item 1
        // put up.
        m.browse(r, 2);
        EXPECT_EQ(m.wearing(r), std::vector<int>{2});
        EXPECT_FALSE(m.shown("UI/Lock"));
        EXPECT_FALSE(m.shown("UI/Tag"));
        EXPECT_FALSE(m.shown("UI/Buy"));
        EXPECT_EQ(m.text("UI/Tag/Prize"), std::to_string(r.prices[2])) << "set for owned items too";
        EXPECT_EQ(m.stored(r.worn), 2) << "an owned item is worn at once";
        EXPECT_EQ(m.stored(key(r.chosen, 2)), 1);
    }
}

TEST(CharacterCustomization, ABrowseOutsideTheRowOrThePricesDoesNothing) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.items);
        // Only two prices for three items: item 2 cannot be offered.
        Menu m({{key(r.bought, 1), 1}, {key(r.bought, 2), 1}}, {{r.panel, {0, 50}}});
        // Item 1 is owned, so this wears it and sets the price text to 50. Those are the values
        // that each bad index below has to leave alone.
        m.browse(r, 1);
        const std::vector<int> before = m.wearing(r);
        // Index 2 has an object and is even owned, but has no price, so it is refused like the
        // indexes beyond either end of the row.
        for (int bad : {2, 3, -1, 1000}) {
            SCOPED_TRACE(bad);
            m.browse(r, bad);
            EXPECT_EQ(m.wearing(r), before);
            EXPECT_EQ(m.stored(r.worn), 1);
            EXPECT_EQ(m.text("UI/Tag/Prize"), "50");
        }
    }
}

TEST(CharacterCustomization, BuyingNeedsMoreCashThanThePrice) {
    struct Case {
        int extra; // cash minus the price
        bool bought;
    };
    // Cash equal to the price is refused. For hair 2 at 200, 200 in cash buys nothing and stays
    // 200, while 201 buys it and leaves 1.
    for (const Row& r : kRows)
        for (const Case& k : {Case{0, false}, Case{1, true}}) {
            SCOPED_TRACE(std::string(r.items) + (k.bought ? " one over" : " exactly"));
            const int price = r.prices[2];
            Menu m({{"Cash", price + k.extra}});
            m.screen().Active_Selected_Customization_Panel(r.panel);
            m.browse(r, 2);
            m.screen().BuyThings();
            EXPECT_EQ(m.stored("Cash"), k.bought ? 1 : price);
            EXPECT_EQ(m.stored(key(r.bought, 2)), k.bought ? 1 : 0);
            // A refused purchase must not wear the item either; -1 shows that the worn key was
            // never written.
            EXPECT_EQ(m.stored(r.worn, -1), k.bought ? 2 : -1);
            EXPECT_EQ(m.stored(key(r.chosen, 2)), k.bought ? 1 : 0);
            EXPECT_EQ(m.shown("UI/Buy"), !k.bought);
            EXPECT_EQ(m.shown("UI/Lock"), !k.bought);
            EXPECT_EQ(m.shown("UI/Tag"), !k.bought);
            // The label starts empty and this test never opens the screen, so a refused purchase
            // leaves it empty and a successful one writes the new balance.
            EXPECT_EQ(m.text("UI/Cash"), k.bought ? "1" : "");
            const char* effect = k.bought ? "Confetti" : "UI/Alert";
            const char* other = k.bought ? "UI/Alert" : "Confetti";
            // The confetti stays for 2.5 s and the alert for 2 s. The checks below look 0.05 s
            // before the end and at the end itself.
            const double lasts = k.bought ? 2.5 : 2.0;
            EXPECT_TRUE(m.shown(effect));
            EXPECT_FALSE(m.shown(other));
            m.s.seconds(lasts - 0.05);
            EXPECT_TRUE(m.shown(effect));
            m.s.seconds(0.05);
            EXPECT_FALSE(m.shown(effect));
            // The rest applies to an owned item; after a refusal, a second Buy would simply be
            // refused again.
            if (!k.bought) continue;
            // Owned now: a second Buy sells nothing.
            m.screen().BuyThings();
            // The remaining 1 would not pay for the item anyway, so it is the hidden alert below
            // that shows the second Buy was not treated as a purchase.
            EXPECT_EQ(m.stored("Cash"), 1);
            EXPECT_FALSE(m.shown("Confetti"));
            EXPECT_FALSE(m.shown("UI/Alert"));
        }
}

TEST(CharacterCustomization, SelectWearsTheItemOnShowBoughtOrNot) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.items);
        Menu m;
        eng::Log::setEnabled(true); // another test may have left the game's log off
        // Captures from here on, so that the check at the end covers both the browsing and the
        // selection.
        eng::LogCapture log;
        m.screen().Active_Selected_Customization_Panel(r.panel);
        m.browse(r, 1);
        // Selecting stores the item as worn and chosen without a purchase: its bought key stays 0
        // and no cash is taken.
        m.screen().SelectThings();
        EXPECT_EQ(m.stored(r.worn), 1);
        EXPECT_EQ(m.stored(key(r.chosen, 1)), 1);
        EXPECT_EQ(m.stored(key(r.bought, 1)), 0);
        EXPECT_EQ(m.stored("Cash", 500), 500);
        // Selecting in the diapers row is the one case that leaves "Diapers" in the log; the other
        // three rows must not.
        EXPECT_EQ(log.contains("Diapers"), r.panel == 3);
    }
}

TEST(CharacterCustomization, ATabSwitchShowsTheNewTabsItemAndBuyNeverSellsAnOwnedOne) {
    // Hair 1 is on offer; the glasses tab's item 0 is owned.
    Menu m({{"Glasses0", 1}});
    // No cash is stored in this test, so the purchases start from 500.
    m.browse(kRows[0], 1);
    EXPECT_TRUE(m.shown("UI/Buy"));
    // The tab switch has to work out the offer again for the new row. If hair 1's offer stayed up,
    // Buy would be on show next to an owned item.
    m.screen().Active_Selected_Customization_Panel(1);
    EXPECT_FALSE(m.shown("UI/Dressing/Panel0"));
    EXPECT_TRUE(m.shown("UI/Dressing/Panel1"));
    EXPECT_FALSE(m.shown("UI/Buy"));
    EXPECT_FALSE(m.shown("UI/Lock"));
    EXPECT_FALSE(m.shown("UI/Tag"));
    // The price of glasses 0, written even though the tag that holds it is hidden.
    EXPECT_EQ(m.text("UI/Tag/Prize"), "0");
    m.screen().BuyThings();
    EXPECT_EQ(m.stored("Cash", 500), 500);
    EXPECT_FALSE(m.shown("Confetti"));
    // Back on the hair tab, hair 1 is on offer again, at its own price.
    m.screen().Active_Selected_Customization_Panel(0);
    EXPECT_TRUE(m.shown("UI/Buy"));
    EXPECT_TRUE(m.shown("UI/Lock"));
    EXPECT_EQ(m.text("UI/Tag/Prize"), "100");
    m.screen().BuyThings();
    // 500 - 100 = 400: one purchase at the price of hair 1, so the earlier Buy on the glasses tab
    // cost nothing.
    EXPECT_EQ(m.stored("Cash"), 400);
    EXPECT_EQ(m.stored("Hair1"), 1);
    EXPECT_EQ(m.stored("Glasses1"), 0);
    // A tab that does not exist changes nothing.
    m.screen().Active_Selected_Customization_Panel(4);
    m.screen().Active_Selected_Customization_Panel(-1);
    // The refused tabs 4 and -1 must leave the index at the hair tab, because later calls work on
    // the current row.
    EXPECT_EQ(m.screen().Panelndex, 0);
    EXPECT_TRUE(m.shown("UI/Dressing/Panel0"));
}

TEST(CharacterCustomization, TheMenuKidWearsWhatWasStored) {
    struct Case {
        const char* name;
        std::map<std::string, int> stored;
        std::vector<int> hair, glasses, eyes, diapers;
    };
    // A stored index counts when it lies inside its row and the chosen flag for that same index is
    // exactly 1. Hair index 2 without Hairselected2, or index 1 with a flag of 3, falls back to
    // the items the kid was made with: item 0, and no glasses.
    const Case cases[] = {
        {"nothing chosen", {}, {0}, {}, {0}, {0}},
        {"chosen items, alone in their rows",
         {{"hairpref", 2},
          {"Hairselected2", 1},
          {"glassespref", 1},
          {"GlassSelected1", 1},
          {"eyepref", 2},
          {"BowtieSelected2", 1},
          {"diaperpref", 1},
          {"DiapersSelected1", 1}},
         {2},
         {1},
         {2},
         {1}},
        {"a worn item never chosen counts as nothing", {{"hairpref", 2}, {"glassespref", 2}}, {0}, {}, {0}, {0}},
        {"a chosen flag other than 1 counts as nothing", {{"hairpref", 1}, {"Hairselected1", 3}}, {0}, {}, {0}, {0}},
        {"outside the row counts as nothing",
         {{"hairpref", 9},
          {"Hairselected9", 1},
          {"glassespref", -1},
          {"GlassSelected-1", 1},
          {"eyepref", 3},
          {"BowtieSelected3", 1}},
         {0},
         {},
         {0},
         {0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new scene for each case, since the outfit is settled at the start and would carry over
        // from the case before.
        Menu m(k.stored);
        EXPECT_EQ(m.wearing(kRows[0]), k.hair);
        EXPECT_EQ(m.wearing(kRows[1]), k.glasses);
        EXPECT_EQ(m.wearing(kRows[2]), k.eyes);
        EXPECT_EQ(m.wearing(kRows[3]), k.diapers);
    }
}

TEST(CharacterCustomization, OpeningAndClosingTheScreen) {
    // Hair 2 is worn; glasses 1 is owned.
    Menu m({{"hairpref", 2}, {"Hairselected2", 1}, {"Hair2", 1}, {"Glasses1", 1}, {"Cash", 740}});
    m.screen().Open_Customization();
    EXPECT_EQ(m.text("UI/Cash"), "740");
    EXPECT_EQ(m.state("UI/Menu"), "MainMenuClose");
    EXPECT_TRUE(m.shown("UI/Dressing"));
    EXPECT_EQ(m.state("UI/Dressing"), "CustomizationPanel");
    // The Back button appears two seconds after opening: 1.95 s is still too early, and the next
    // 0.05 s completes the wait.
    m.s.seconds(1.95);
    EXPECT_FALSE(m.shown("UI/Dressing/Back"));
    m.s.seconds(0.05);
    EXPECT_TRUE(m.shown("UI/Dressing/Back"));

    m.browse(kRows[2], 1);                             // eyes 1, not owned
    // Leaves the eyes tab with an unowned item still on the kid, so closing has to put right rows
    // other than the current one.
    m.screen().Active_Selected_Customization_Panel(1); // glasses
    m.browse(kRows[1], 1);                             // glasses 1, owned: worn
    m.screen().Active_Selected_Customization_Panel(3);
    m.browse(kRows[3], 2); // diapers 2, not owned
    m.screen().Close_Customization();
    EXPECT_EQ(m.state("UI/Menu"), "MainMenu");
    EXPECT_FALSE(m.shown("UI/Dressing/Back"));
    EXPECT_EQ(m.state("UI/Dressing"), "CustomizationPanelClose");
    // Closing hides the diapers panel too, although that tab is the current one and is remembered
    // for the next opening.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(m.shown("UI/Dressing/Panel" + std::to_string(i))) << i;
    EXPECT_FALSE(m.shown("UI/Lock"));
    EXPECT_FALSE(m.shown("UI/Tag"));
    EXPECT_FALSE(m.shown("UI/Buy"));
    EXPECT_EQ(m.wearing(kRows[0]), std::vector<int>{2}) << "not touched: the worn hair stays, alone";
    EXPECT_EQ(m.wearing(kRows[1]), std::vector<int>{1}) << "owned: kept";
    EXPECT_EQ(m.wearing(kRows[2]), std::vector<int>{0}) << "only looked at: item 0";
    EXPECT_EQ(m.wearing(kRows[3]), std::vector<int>{0});
    EXPECT_EQ(m.stored("glassespref"), 1);
    // Reads 0 when the key is missing as well, so this says that eyes 1 was not stored, not that
    // something was written.
    EXPECT_EQ(m.stored("eyepref"), 0);
    // The object stays active while its closing state plays, which is why it is checked half a
    // second later and not straight after the close.
    m.s.seconds(0.5);
    EXPECT_FALSE(m.shown("UI/Dressing")) << "the closing animation puts the screen away";

    // Open again: the tab last used is back.
    m.screen().Open_Customization();
    EXPECT_TRUE(m.shown("UI/Dressing"));
    // The panel was hidden by the close, so opening has to show it again, and not the first tab's.
    EXPECT_TRUE(m.shown("UI/Dressing/Panel3"));
    EXPECT_FALSE(m.shown("UI/Dressing/Panel0"));
}

TEST(CharacterCustomization, AfterSelectingAnUnboughtItemClosingShowsOneItemInTheRow) {
    // Hair 2 is worn and flagged as chosen but not owned, so the kid starts with it on.
    Menu m({{"hairpref", 2}, {"Hairselected2", 1}});
    m.screen().SelectThings(); // hair tab, browse index 0: hair 0 is chosen
    m.screen().Close_Customization();
    // Hair 0 has replaced hair 2, and closing must leave it alone in the row, not beside the hair
    // worn at the start.
    EXPECT_EQ(m.wearing(kRows[0]), std::vector<int>{0});
    EXPECT_EQ(m.stored("hairpref"), 0);
}

TEST(CharacterCustomization, TheStageNotOnShowIgnoresTheButtons) {
    Menu m({{"Cash", 1000}}, {}, true);
    // The same calls go to both stages, and the visible one goes first. The hidden one then finds
    // a shared store and UI that have already changed.
    for (const char* stage : {"Stage", "OtherStage"}) {
        CharacterCustomization& c = m.screen(stage);
        c.Open_Customization();
        c.Active_Selected_Customization_Panel(0);
        // Hair 2 costs 200, so a single purchase takes 1000 down to 800.
        m.browse(kRows[0], 2, stage);
        c.BuyThings();
    }
    EXPECT_EQ(m.stored("Cash"), 800) << "one purchase, by the stage on show";
    EXPECT_EQ(m.stored("Hair2"), 1);
    EXPECT_EQ(m.wearing(kRows[0], "OtherStage/Kid"), std::vector<int>{0});
    // The hidden screen's own index is still 0, so its browse was dropped at once and not merely
    // kept from showing.
    EXPECT_EQ(m.screen("OtherStage").HairIndex, 0);
}

// ---- the player in play ----

std::string playScene(const std::string& authoredOn) {
    // The dressing component sits on an object of its own and reaches the kid's items by path, so
    // the kid is a plain tree of objects.
    return R"({"objects":[{"name":"Players","children":[)" + kidObjects("Boy", true, authoredOn) + R"(],
      "components":[]},{"name":"Dress","components":[{"type":"GamePlayCustomizationActive","Hairs":)" +
           rowRefs("Players/Boy", "Hair") + R"(,"Glasses":)" + rowRefs("Players/Boy", "Glasses") + R"(,"Eyes":)" +
           rowRefs("Players/Boy", "Eyes") + R"(,"Diapers":)" + rowRefs("Players/Boy", "Diapers") + "}]}]}";
}

TEST(GamePlayCustomizationActive, ThePlayerWearsTheChosenItemsAloneAndOtherwiseAsMade) {
    struct Case {
        const char* name;
        std::map<std::string, int> stored;
        std::vector<int> hair, glasses, eyes, diapers;
    };
    // Made with hair 1, glasses 0, eyes 0 and diapers 0 and 2 on.
    const char* made = ",Hair1,Glasses0,Eyes0,Diapers0,Diapers2,";
    // The player keeps a row exactly as made unless a valid chosen item is stored for it. Diapers
    // 0 and 2 both start on to show this: they stay together when nothing is chosen, but diapers
    // 1, once chosen, turns both off.
    const Case cases[] = {
        {"nothing chosen: as made", {}, {1}, {0}, {0}, {0, 2}},
        {"chosen items replace the rows",
         {{"hairpref", 2},
          {"Hairselected2", 1},
          {"glassespref", 1},
          {"GlassSelected1", 1},
          {"diaperpref", 1},
          {"DiapersSelected1", 1}},
         {2},
         {1},
         {0},
         {1}},
        {"hair 0 chosen takes hair 1 off", {{"hairpref", 0}, {"Hairselected0", 1}}, {0}, {0}, {0}, {0, 2}},
        {"outside the row: as made",
         {{"hairpref", 9}, {"Hairselected9", 1}, {"eyepref", -2}, {"BowtieSelected-2", 1}},
         {1},
         {0},
         {0},
         {0, 2}},
        {"never chosen: as made", {{"hairpref", 2}}, {1}, {0}, {0}, {0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testing_support::SceneFixture s(playScene(made), {.registerTypes = registerGame, .loadNow = false});
        // Stored between building the fixture and loading the scene. Hair 0 needs its chosen flag
        // here, because an index of 0 is also what a missing key may read as.
        for (const auto& [name, v] : k.stored) eng::Prefs::setInt(name, v);
        s.load();
        auto wearing = [&](const char* items) {
            std::vector<int> out;
            for (int i = 0; i < 3; ++i)
                if (s.find("Players/Boy/" + key(items, i))->activeSelf()) out.push_back(i);
            return out;
        };
        // The rows are settled by the load itself; no frame has run yet.
        EXPECT_EQ(wearing("Hair"), k.hair);
        EXPECT_EQ(wearing("Glasses"), k.glasses);
        EXPECT_EQ(wearing("Eyes"), k.eyes);
        EXPECT_EQ(wearing("Diapers"), k.diapers);
    }
}

} // namespace
