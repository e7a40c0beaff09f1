// What the game keeps between runs: the key table, fresh-install defaults, cash.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "game/Register.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/SaveManager.h"

using namespace game;
using eng::Prefs;

namespace {

// Pins down what is stored under which key and how the cash balance behaves at its limits. A table
// pairs each key with its default, a reader and a writer, and the first test walks it to show that
// each accessor uses its own key. The cash tests then go through both PlayerPrefsManager and
// SaveManager, which share the "Cash" key but start from different defaults. The rest cover the
// saturating add, indexed key names, the SaveManager instance across a reload, and loading of the
// game's scenes.
struct Accessor {
    const char* key;
    int freshValue;
    std::function<int()> read;
    std::function<void(int)> write;
};

using P = PlayerPrefsManager;
// Each accessor is an overloaded pair, where no argument reads and an int writes, so the lambdas
// pick the overload. The table is static, which keeps the returned reference valid.
const std::vector<Accessor>& accessors() {
    static const std::vector<Accessor> a = {
        {"CurrentLevel", 0, [] { return P::ActivityPref(); }, [](int v) { P::ActivityPref(v); }},
        {"UnlockedLevel", 0, [] { return P::UnlockedActivityPref(); }, [](int v) { P::UnlockedActivityPref(v); }},
        {"CurrentEnv", 0, [] { return P::EnvPref(); }, [](int v) { P::EnvPref(v); }},
        {"CurrentCharacter", 0, [] { return P::CharacterPref(); }, [](int v) { P::CharacterPref(v); }},
        {"CurrentBoatAndRings", 0, [] { return P::BoatAndRings(); }, [](int v) { P::BoatAndRings(v); }},
        {"Cash", 500, [] { return P::CashPref(); }, [](int v) { P::CashPref(v); }},
        {"outfit", 0, [] { return P::OutFit(); }, [](int v) { P::OutFit(v); }},
        {"soundpref", 0, [] { return P::SoundPref(); }, [](int v) { P::SoundPref(v); }},
        {"eyepref", 0, [] { return P::EyesPref(); }, [](int v) { P::EyesPref(v); }},
        {"hairpref", 0, [] { return P::HairPref(); }, [](int v) { P::HairPref(v); }},
        {"glassespref", 0, [] { return P::GlassesPref(); }, [](int v) { P::GlassesPref(v); }},
        {"diaperpref", 0, [] { return P::DiapersPref(); }, [](int v) { P::DiapersPref(v); }},
    };
    return a;
}

class SavedState : public ::testing::Test {
protected:
    // Prefs is reached through static calls and outlives a single test, so each test starts by
    // dropping what the one before it stored.
    void SetUp() override { Prefs::use(nullptr); } // a fresh install
};

TEST_F(SavedState, FreshInstallDefaultsAndEachAccessorOwnsItsKey) {
    for (const Accessor& a : accessors()) EXPECT_EQ(a.read(), a.freshValue) << a.key;
    // Rows get different values, 11 to 22, so an accessor that read another row's key would return
    // the wrong number.
    int v = 11;
    for (const Accessor& a : accessors()) {
        a.write(v);
        EXPECT_EQ(Prefs::getInt(a.key, -1), v) << a.key;
        EXPECT_EQ(a.read(), v) << a.key;
        ++v;
    }
    // No accessor wrote anywhere else.
    EXPECT_EQ(Prefs::all().size(), accessors().size());
    // Negative and extreme values are stored as given.
    P::ActivityPref(-3);
    EXPECT_EQ(P::ActivityPref(), -3);
    P::CashPref(INT_MIN);
    EXPECT_EQ(P::CashPref(), INT_MIN);
}

TEST_F(SavedState, KeysAreCaseSensitive) {
    Prefs::setInt("cash", 7);
    // The value 7 sits under "cash", so the reader of "Cash" finds nothing and falls back to 500.
    EXPECT_EQ(P::CashPref(), 500);
}

TEST_F(SavedState, TwoReadersOfCashPassTheirOwnDefaults) {
    SaveManager sm;
    EXPECT_EQ(P::CashPref(), 500);
    // The default is given by the reader and not stored: had the read above written its 500, this
    // one would return 500 instead of 0.
    EXPECT_EQ(sm.Cash(), 0);
    sm.Cash(150); // fresh install: additive from 0
    EXPECT_EQ(P::CashPref(), 150);
    P::CashPref(700);
    // SaveManager's setter adds where CashPref overwrites, so 700 becomes 850.
    sm.Cash(150);
    EXPECT_EQ(P::CashPref(), 850);
    sm.Activity(4);
    EXPECT_EQ(P::ActivityPref(), 4);
    EXPECT_EQ(sm.Activity(), 4);
}

TEST_F(SavedState, FirstCashChangeOnAFreshInstallStartsFrom500) {
    // AddCash starts from the 500 default even though nothing is stored, returns the new balance
    // and stores it.
    EXPECT_EQ(P::AddCash(1000), 1500);
    EXPECT_EQ(Prefs::getInt("Cash", 0), 1500);
}

// Every way cash is paid in or taken out, at the ends of the range: paying in stops at
// the top of the int range, taking out never goes below 0, and a spend the balance
// does not cover is refused whole.
struct CashCase {
    const char* what;
    int stored; // "Cash" before
    // When set, the stored field is ignored and the operation meets an absent key, so its own
    // default applies: 500 through PlayerPrefsManager, 0 through SaveManager.
    bool fresh; // nothing stored yet
    std::function<void()> op;
    int after; // "Cash" after
};

TEST_F(SavedState, CashPaidInStopsAtTheTopAndTakenOutStopsAtZero) {
    // For example, 2147483000 + 1000 would pass INT_MAX, 2147483647, so the result stays there.
    // Spending 700 from 699 fails and leaves 699. A balance already below 0 is not lifted to 0: a
    // refused spend leaves -20, and a win on INT_MIN gives INT_MIN + 1000.
    const std::vector<CashCase> cases = {
        {"a win near the top", 2147483000, false, [] { P::AddCash(1000); }, INT_MAX},
        {"a win at the top", INT_MAX, false, [] { P::AddCash(1000); }, INT_MAX},
        {"the reward near the top", INT_MAX - 100, false, [] { P::AddCash(150); }, INT_MAX},
        {"a win on a fresh install", 0, true, [] { P::AddCash(1000); }, 1500},
        {"the save manager's add near the top", INT_MAX - 1, false, [] { SaveManager().Cash(150); }, INT_MAX},
        {"the save manager's add on a fresh install", 0, true, [] { SaveManager().Cash(150); }, 150},
        {"the save manager taking more than there is", 100, false, [] { SaveManager().Cash(-150); }, 0},
        {"the save manager taking the lowest int", 100, false, [] { SaveManager().Cash(INT_MIN); }, 0},
        {"a negative pay-in taking more than there is", 40, false, [] { P::AddCash(-1000); }, 0},
        {"a spend the balance covers", 700, false, [] { EXPECT_TRUE(P::SpendCash(700)); }, 0},
        {"a spend it does not cover", 699, false, [] { EXPECT_FALSE(P::SpendCash(700)); }, 699},
        {"a spend on a fresh install", 0, true, [] { EXPECT_TRUE(P::SpendCash(200)); }, 300},
        {"a spend of the whole int range", INT_MAX, false, [] { EXPECT_TRUE(P::SpendCash(INT_MAX)); }, 0},
        {"a spend of a negative price", 10, false, [] { EXPECT_FALSE(P::SpendCash(-5)); }, 10},
        {"a spend from a balance an old save left below 0", -20, false, [] { EXPECT_FALSE(P::SpendCash(1)); }, -20},
        {"a win from a balance below 0", INT_MIN, false, [] { P::AddCash(1000); }, INT_MIN + 1000},
    };
    for (const CashCase& c : cases) {
        // Cleared for each case, so no balance carries over and the fresh cases really find no
        // key.
        Prefs::use(nullptr);
        if (!c.fresh) P::CashPref(c.stored);
        c.op();
        // The fallback of -1 matches no expected result, so a missing key cannot pass for a
        // correct balance.
        EXPECT_EQ(Prefs::getInt("Cash", -1), c.after) << c.what;
    }
}

TEST(StoredValues, AddsStopAtTheEndsOfTheIntRange) {
    EXPECT_EQ(saturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(saturatingAdd(INT_MIN, -1), INT_MIN);
    // Opposite signs cannot overflow, so the exact sum of -1 comes back with no clamping.
    EXPECT_EQ(saturatingAdd(INT_MAX, INT_MIN), -1);
    EXPECT_EQ(saturatingAdd(-5, 3), -2);
}

// The index is added with no separator or padding. The prefix is kept letter for letter, including
// the small "c" of "car10", which matters because keys are case-sensitive.
TEST(FamilyKeys, PrefixThenDecimalIndex) {
    EXPECT_EQ(familyKey("Hair", 12), "Hair12");
    EXPECT_EQ(familyKey("Hair", 0), "Hair0");
    EXPECT_EQ(familyKey(keys::Rings, 3), "Rings3");
    EXPECT_EQ(familyKey(keys::Car, 10), "car10");
    EXPECT_EQ(familyKey(keys::BowtieSelected, 1), "BowtieSelected1");
}

TEST(SaveManagerSingleton, FirstLiveInstanceWinsAndAReloadRegistersAnew) {
    registerGame(eng::Registry::instance());
    eng::Runtime rt;
    rt.addSceneSource("G", R"({"objects":[{"name":"A","components":[{"type":"SaveManager"}]},
                                           {"name":"B","components":[{"type":"SaveManager"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("G")) << rt.lastLoadError();
    SaveManager* first = rt.find("A")->getComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance.get(), first);
    ASSERT_TRUE(rt.loadSceneNow("G"));
    ASSERT_NE(SaveManager::Instance.get(), nullptr);
    // The object is looked up again because the earlier pointer belongs to the scene that was
    // replaced; the reloaded A must have taken over the instance, ahead of B.
    EXPECT_EQ(SaveManager::Instance.get(), rt.find("A")->getComponent<SaveManager>());
}

TEST(ShippedScenes, EveryGameSceneLoads) {
    registerGame(eng::Registry::instance());
    for (const char* name : {"Splash", "MainMenu", "LevelSelection", "GamePlay", "TimeLineScene"}) {
        // Each scene gets a new runtime, so none can load only because of what an earlier one left
        // behind.
        eng::Runtime rt;
        EXPECT_TRUE(rt.loadSceneNow(name)) << rt.lastLoadError();
    }
}

} // namespace
