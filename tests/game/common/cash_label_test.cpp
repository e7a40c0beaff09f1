// A cash label follows the stored balance, whoever changes it.
#include <gtest/gtest.h>

#include "game/common/CashLabel.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/Register.h"
#include "support/SceneFixture.h"

namespace {

using game::PlayerPrefsManager;

// Runs a scene of four objects, changes the balance through PlayerPrefsManager and reads the Text
// components one frame later. The labels cover three setups: Text on the same object, Text on
// another object named by the label field, and no Text to write to, which only has to load and
// run.
TEST(CashLabel, ShowsTheStoredCashAndFollowsEveryChange) {
    testing_support::SceneFixture s(R"({"objects":[
        {"name":"Own","components":[{"type":"Text","text":"?"},{"type":"CashLabel"}]},
        {"name":"Far","components":[{"type":"Text"}]},
        {"name":"Other","components":[{"type":"CashLabel","label":"Far"}]},
        {"name":"None","components":[{"type":"CashLabel"}]}]})",
                                    {.registerTypes = game::registerGame});
    auto text = [&](const char* path) { return s.get<eng::Text>(path)->text; };
    EXPECT_EQ(text("Own"), "500") << "a fresh install's balance";
    EXPECT_EQ(text("Far"), "500");

    PlayerPrefsManager::AddCash(1000); // a win
    // The frame comes before the comparison, so the labels get an update in which to pick up 500 +
    // 1000 = 1500.
    s.frames(1);
    EXPECT_EQ(text("Own"), "1500");
    EXPECT_EQ(text("Far"), "1500");

    PlayerPrefsManager::CashPref(0); // a purchase
    s.frames(1);
    EXPECT_EQ(text("Own"), "0");
}

} // namespace
