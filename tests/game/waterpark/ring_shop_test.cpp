// The ring and boat shop, run under both of its names: the fresh start on model 0
// (owned or not), the arrows and their bounds, buying with exactly enough, one short,
// twice or with no price, the confetti on its own clock, and the select sequence.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Register.h"
#include "game/movement/cameraMove.h"
#include "game/waterpark/SlideRingsAndBoatSelection.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

// Builds the scene as JSON: each model number gives a model M, a view V and a confetti C as root
// objects, and the same names go into the shop's three lists. Only M0 starts active and no
// confetti does. `prices` is pasted in as raw JSON, so a test can pass a list shorter than
// `models` or with a negative entry.
std::string shop(const std::string& type, const std::string& prices, int models) {
    std::string list, views, confetti, objects;
    for (int i = 0; i < models; ++i) {
        // The separator is empty for the first entry, so three models give "M0","M1","M2" with no
        // leading comma. The pieces added to `objects` do start with a comma, because they follow
        // the Shop object in the array.
        const std::string n = std::to_string(i), sep = i ? "," : "";
        list += sep + "\"M" + n + "\"";
        views += sep + "\"V" + n + "\"";
        confetti += sep + "\"C" + n + "\"";
        objects += R"(,{"name":"M)" + n + R"(","active":)" + (i ? "false" : "true") + R"(},{"name":"V)" + n +
                   R"("},{"name":"C)" + n + R"(","active":false})";
    }
    auto button = [](const char* name) {
        return std::string(R"({"name":")") + name + R"(","components":[{"type":"Image"},{"type":"Button"}]})";
    };
    return R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Cash","components":[{"type":"Text"}]},{"name":"Price","components":[{"type":"Text"}]},
        {"name":"Lock","components":[{"type":"Image"}]},)" +
           button("Buy") + "," + button("Select") + "," + button("Left") + "," + button("Right") + R"(,
        {"name":"PricePanel"},{"name":"Alert","active":false}]},
      {"name":"Game","components":[{"type":"GameManager","GamePlayEarnings":"Canvas/Cash"}]},
      {"name":"Camera","components":[{"type":"cameraMove"}]},
      {"name":"Shop","components":[{"type":")" +
           type + R"(","RingsAndBoat":[)" + list + R"(],"Price":"Canvas/Price","prices":)" + prices +
           R"(,"lockImg":"Canvas/Lock","buyBtn":"Canvas/Buy","SelectBtn":"Canvas/Select","Left":"Canvas/Left",
        "Right":"Canvas/Right","PricePnl":"Canvas/PricePanel","AlertPanel":"Canvas/Alert","cameraView":"Camera",
        "Views":[)" +
           views + R"(],"Confetti":[)" + confetti + R"(],"eventtime":2}]})" + objects + "]}";
}

// Loads the scene only after the stored values are in place, then listens to both shop events. The
// default prices 200, 300 and 600 belong to models 0, 1 and 2.
struct Shop : testing_support::SceneFixture {
    Shop(const std::string& type, const std::map<std::string, int>& stored = {},
         const std::string& prices = "[200,300,600]", int models = 3)
        : SceneFixture(shop(type, prices, models), {.registerTypes = registerGame, .loadNow = false}) {
        // Has to come before load(), since the shop reads ownership, cash and the stored choice as
        // it starts.
        for (const auto& [k, v] : stored) eng::Prefs::setInt(k, v);
        load();
        c = get<SlideRingsAndBoatSelection>("Shop");
        // Both listeners write into one list with the game time, so a test can check how many
        // hooks have fired at a given moment.
        c->SelectEvent.addListener([this] { heard.push_back("select@" + std::to_string(eng::Time::time())); });
        c->WaitEvent.addListener([this] { heard.push_back("wait@" + std::to_string(eng::Time::time())); });
    }
    SlideRingsAndBoatSelection* c = nullptr;
    std::vector<std::string> heard;
    // Calls the click handlers directly, with no touch or raycast in between, so a button the shop
    // has hidden can still be tapped.
    void tap(const char* button) { get<eng::Button>(std::string("Canvas/") + button)->onClick.invoke(); }
    bool locked() { return get<eng::Image>("Canvas/Lock")->enabled(); }
    bool selectable() { return get<eng::Button>("Canvas/Select")->interactable; }
    // Passing -1 as the default tells a key that was never written from a stored 0.
    int pref(const std::string& k, int d = 0) { return eng::Prefs::getInt(k, d); }
    std::string text(const char* p) { return get<eng::Text>(std::string("Canvas/") + p)->text; }
    std::string view() {
        eng::SceneObject* v = get<cameraMove>("Camera")->currentview.get();
        return v ? v->name() : "none";
    }
};

class RingShop : public ::testing::TestWithParam<const char*> {};

TEST_P(RingShop, AFreshStartShowsModelZeroLockedAndPriced) {
    for (bool ownsFirst : {false, true}) {
        // The owning case also stores a choice of 2, so the 0 expected below can only come from
        // the start resetting it.
        Shop s(GetParam(), ownsFirst ? std::map<std::string, int>{{"Rings0", 1}, {"CurrentBoatAndRings", 2}}
                                     : std::map<std::string, int>{});
        EXPECT_EQ(s.c->chIndex, 0);
        EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 0) << "back to 0 at every start";
        EXPECT_EQ(s.locked(), !ownsFirst);
        EXPECT_EQ(s.active("Canvas/Buy"), !ownsFirst);
        EXPECT_EQ(s.active("Canvas/PricePanel"), !ownsFirst);
        EXPECT_EQ(s.selectable(), ownsFirst);
        EXPECT_FALSE(s.active("Canvas/Left"));
        EXPECT_TRUE(s.active("Canvas/Right"));
        // No cash is stored in either case, so this is the amount a new player begins with.
        EXPECT_EQ(s.text("Cash"), "500");
        EXPECT_EQ(s.text("Price"), "200");
    }
}

TEST_P(RingShop, ArrowsStepWithinTheListAndStoreOnlyOwnedModels) {
    // Owns only the last model, so the walk right passes an unowned model before it reaches an
    // owned one.
    Shop s(GetParam(), {{"Rings2", 1}});
    s.tap("Right");
    EXPECT_EQ(s.c->chIndex, 1);
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 0) << "model 1 is not owned";
    EXPECT_TRUE(s.locked());
    EXPECT_TRUE(s.active("Canvas/Buy"));
    EXPECT_EQ(s.text("Price"), "300");
    EXPECT_EQ(s.view(), "V1");
    EXPECT_TRUE(s.active("M1"));
    EXPECT_TRUE(s.active("M0")) << "the model left behind stays";
    EXPECT_TRUE(s.active("Canvas/Left"));

    s.tap("Right");
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 2);
    EXPECT_FALSE(s.locked());
    EXPECT_FALSE(s.active("Canvas/Buy"));
    EXPECT_TRUE(s.selectable());
    EXPECT_FALSE(s.active("Canvas/Right"));
    // Called directly, because the Right arrow is hidden on the last model and the bound has to
    // hold in the method itself.
    s.c->Next(); // past the last: nothing
    EXPECT_EQ(s.c->chIndex, 2);

    // Now on model 1, which is not owned, so the stored choice should still be the 2 written one
    // step earlier.
    s.tap("Left");
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 2) << "an unowned model keeps the last owned choice";
    s.tap("Left");
    EXPECT_EQ(s.c->chIndex, 0);
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 0) << "back at 0 stores 0, owned or not";
    EXPECT_FALSE(s.active("Canvas/Left"));
    s.c->Previous();
    EXPECT_EQ(s.c->chIndex, 0);

    // With one model, index 0 is both the first and the last, so neither arrow has anywhere to go.
    Shop one(GetParam(), {}, "[200]", 1);
    EXPECT_FALSE(one.active("Canvas/Left"));
    EXPECT_FALSE(one.active("Canvas/Right"));
}

TEST_P(RingShop, BuyingWithExactlyEnoughOwnsIt) {
    // Model 1 costs 300, so the purchase leaves 300 - 300 = 0. The comparison with the price must
    // therefore accept equality.
    Shop s(GetParam(), {{"Cash", 300}});
    s.tap("Right");
    s.tap("Buy");
    EXPECT_EQ(s.pref("Cash", -1), 0);
    EXPECT_EQ(s.pref("Rings1"), 1);
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 1);
    EXPECT_EQ(s.text("Cash"), "0");
    EXPECT_FALSE(s.locked());
    EXPECT_FALSE(s.active("Canvas/Buy"));
    EXPECT_FALSE(s.active("Canvas/PricePanel"));
    EXPECT_TRUE(s.selectable());
    EXPECT_TRUE(s.active("C1"));
    // An arrow right after: the bought model's confetti still goes out 1.5 s after the buy.
    s.tap("Right");
    // 1.4 s and then 1.4 + 0.2 = 1.6 s lie on either side of the 1.5 s limit. The arrow has moved
    // on to model 2, so the timer must remember which confetti it lit.
    s.seconds(1.4);
    EXPECT_TRUE(s.active("C1"));
    s.seconds(0.2);
    EXPECT_FALSE(s.active("C1"));

    // Buying it again, or with no cash left, changes nothing.
    s.tap("Left");
    // The cash is 0 and the price 300, yet no notice is expected: ownership has to be checked
    // before the cash is.
    s.tap("Buy");
    EXPECT_EQ(s.pref("Cash", -1), 0);
    EXPECT_FALSE(s.active("Canvas/Alert"));
}

TEST_P(RingShop, TooLittleCashShowsTheNoticeForASecondAndStoresNothing) {
    // One short of the 300 that model 1 costs.
    Shop s(GetParam(), {{"Cash", 299}});
    s.tap("Right");
    s.tap("Buy");
    EXPECT_TRUE(s.active("Canvas/Alert"));
    EXPECT_EQ(s.pref("Cash", -1), 299);
    // The -1 default shows that the key was not written at all, not even with 0.
    EXPECT_EQ(s.pref("Rings1", -1), -1);
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 0);
    // 0.95 s and then 1.05 s bracket the one second the notice stays up.
    s.seconds(0.95);
    EXPECT_TRUE(s.active("Canvas/Alert"));
    s.seconds(0.1);
    EXPECT_FALSE(s.active("Canvas/Alert"));
}

TEST_P(RingShop, AModelWithNoPriceIsNotForSale) {
    // Three models but two prices: model 1 has -5, which subtracted from the cash would raise it
    // to 5005, and model 2 has no entry at all.
    Shop s(GetParam(), {{"Cash", 5000}}, "[200,-5]");
    s.tap("Right");
    s.tap("Buy"); // a price that would pay the player
    s.tap("Right");
    s.tap("Buy"); // no price at all
    EXPECT_EQ(s.pref("Cash", -1), 5000);
    EXPECT_EQ(s.pref("Rings1", -1), -1);
    EXPECT_EQ(s.pref("Rings2", -1), -1);
    EXPECT_EQ(s.text("Price"), "");
}

TEST_P(RingShop, SelectRunsItsHooksOnGameTimeAndStoresNothing) {
    Shop s(GetParam(), {{"Rings0", 1}, {"Rings1", 1}});
    s.tap("Right");
    const double t0 = eng::Time::time();
    // 7 is not the index of any of the three models, so any write made by Select would replace it
    // and show up at the end.
    eng::Prefs::setInt("CurrentBoatAndRings", 7);
    s.tap("Select");
    EXPECT_TRUE(s.active("C1"));
    s.seconds(0.95);
    EXPECT_TRUE(s.heard.empty());
    s.seconds(0.1);
    ASSERT_EQ(s.heard.size(), 1u);
    // The waits add up to 0.95 + 0.1 + 1.9 = 2.95 s, just under the 3 s at which WaitEvent is due:
    // 1 s to SelectEvent plus the eventtime of 2. The next 0.1 s crosses it.
    s.seconds(1.9);
    EXPECT_TRUE(s.active("M1"));
    EXPECT_FALSE(s.active("C1"));
    s.seconds(0.1);
    ASSERT_EQ(s.heard.size(), 2u) << "WaitEvent eventtime after SelectEvent";
    EXPECT_FALSE(s.active("M1"));
    EXPECT_GE(eng::Time::time() - t0, 3.0);
    EXPECT_EQ(s.pref("CurrentBoatAndRings", -1), 7) << "Select stores nothing";
}

TEST_P(RingShop, EnablingAgainLeavesOneHandlerPerButton) {
    Shop s(GetParam());
    s.c->setEnabled(false);
    s.c->setEnabled(true);
    s.c->setEnabled(false);
    s.c->setEnabled(true);
    // The first enable binds once and the two further cycles enable twice more, so handlers left
    // behind by a disable would make this 3.
    for (const char* b : {"Buy", "Select", "Left", "Right"})
        EXPECT_EQ(s.get<eng::Button>(std::string("Canvas/") + b)->onClick.listenerCount(), 1u) << b;
}

// Each name is pasted into the scene as the component type. The fixture looks up the same class
// for both, so the second name has to create that class too.
INSTANTIATE_TEST_SUITE_P(BothNames, RingShop, ::testing::Values("SlideRingsAndBoatSelection", "MiniCarSelection"));

} // namespace
