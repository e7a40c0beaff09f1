// The activity sequence: which activity goes live, its delayed opening, completion and failure.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Register.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/Activity.h"
#include "game/flow/ActivityManager.h"

using namespace game;

namespace {

// Ten activities; each opening raises its own stored flag so the test sees it.
std::string gameplayScene(int activities = 10, float delay = 2) {
    std::string list;
    for (int i = 0; i < activities; ++i) {
        if (i) list += ",";
        // The opening calls NexActivityUnlock with 100 + i, which stores that number as the
        // current activity. Once activity 3 has opened, ActivityPref() reads 103, a value no real
        // level here has.
        list += R"({"name":"A)" + std::to_string(i) + R"(","components":[{"type":"Activity","OnInitDelayTimer":)" +
                std::to_string(delay) +
                R"(,"OnInit":[{"target":"Game","component":"ActivityManager","call":"NexActivityUnlock","arg":)" +
                std::to_string(100 + i) + R"(}]}]})";
    }
    return R"({"objects":[{"name":"Save","components":[{"type":"SaveManager"}]},
      {"name":"Game","components":[{"type":"ActivityManager","Activities":"Activities"}]},
      {"name":"Activities","children":[)" +
           list + "]}]}";
}

// A bare runtime with one scene source. The preferences and the type registry are reached through
// static calls, not through `rt`, so both are set up before any scene loads.
struct Fixture {
    eng::Runtime rt;
    explicit Fixture(const std::string& scene) {
        eng::Prefs::use(nullptr);
        registerGame(eng::Registry::instance());
        rt.addSceneSource("GamePlay", scene);
    }
    // Loads without running a frame. A test may call it again to reload the scene while the stored
    // preferences stay as they are.
    bool load() { return rt.loadSceneNow("GamePlay"); }
    // Each frame is 1/60 s, so 120 frames make 2 s of game time at time scale 1.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0f / 60);
    }
    // Gives the indices of the container's children that are switched on. The container is not
    // checked for null, so the scene must have an "Activities" object.
    std::vector<int> active() {
        std::vector<int> out;
        eng::SceneObject* c = rt.find("Activities");
        for (size_t i = 0; i < c->childCount(); ++i)
            if (c->child(i)->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

// The scene authors all ten activities as active and Init is not called, so the empty list shows
// that loading alone switches them off.
TEST(ActivitySequence, ActivitiesSwitchThemselvesOffUntilTheSequencerStarts) {
    Fixture f(gameplayScene());
    ASSERT_TRUE(f.load()) << f.rt.lastLoadError();
    EXPECT_TRUE(f.active().empty());
}

struct StartCase {
    int stored;
    std::vector<int> live;
};

class CurrentLevel : public ::testing::TestWithParam<StartCase> {};

TEST_P(CurrentLevel, OnlyTheStoredActivityGoesLive) {
    Fixture f(gameplayScene());
    ASSERT_TRUE(f.load());
    // The level has to be stored before Init, which reads it to choose the activity.
    PlayerPrefsManager::ActivityPref(GetParam().stored);
    ActivityManager::Instance->Init();
    EXPECT_EQ(f.active(), GetParam().live);
}

// 10 and -1 lie just outside the ten activities: they start nothing and are not pulled back to 9
// or 0.
INSTANTIATE_TEST_SUITE_P(Table, CurrentLevel,
                         ::testing::Values(StartCase{3, {3}}, StartCase{0, {0}}, StartCase{9, {9}}, StartCase{10, {}},
                                           StartCase{-1, {}}));

TEST(ActivitySequence, OpeningFiresAfterItsDelayInGameTime) {
    Fixture f(gameplayScene(10, 2));
    ASSERT_TRUE(f.load());
    PlayerPrefsManager::ActivityPref(3);
    ActivityManager::Instance->Init();
    eng::Time::setTimeScale(0); // a task panel holds the opening
    // 300 frames are 5 s, well over the 2 s delay, yet none of it counts at time scale 0.
    f.frames(300);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 3);
    eng::Time::setTimeScale(1);
    // 119 frames stop just short of 2 s, and the single frame after them completes the delay.
    f.frames(119);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 3);
    f.frames(1);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 103) << "A3's OnInit ran after 2 s";
}

TEST(ActivitySequence, ReenablingALiveActivityReplaysItsOpening) {
    Fixture f(gameplayScene(10, 0.5f));
    ASSERT_TRUE(f.load());
    PlayerPrefsManager::ActivityPref(2);
    ActivityManager::Instance->Init();
    f.frames(40);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 102);
    // Clears the mark of the first opening, so that reading 102 again proves a second one.
    PlayerPrefsManager::ActivityPref(0);
    eng::SceneObject* a2 = f.rt.find("Activities/A2");
    a2->setActive(false);
    a2->setActive(true);
    f.frames(40);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 102);
}

TEST(ActivitySequence, CompletionPaysEachTimeAndFailurePaysNothing) {
    Fixture f(R"({"objects":[{"name":"A","components":[{"type":"Activity",
        "OnComplete":[{"target":"Flag","component":"SceneObject","call":"SetActive","arg":true}],
        "OnFailed":[{"target":"Lost","component":"SceneObject","call":"SetActive","arg":true}]}]},
        {"name":"Flag","active":false},{"name":"Lost","active":false}]})");
    ASSERT_TRUE(f.load());
    // The activity switched itself off at load and this scene has no ActivityManager to start it,
    // so the test does.
    f.rt.find("A")->setActive(true);
    Activity* a = f.rt.find("A")->getComponent<Activity>();
    // The argument is a delay in seconds that holds back both the pay and the OnComplete hooks, so
    // after 119 frames the cash is still 500 and the flag is off.
    a->ActivityComplete(2);
    f.frames(119);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 500);
    EXPECT_FALSE(f.rt.find("Flag")->activeSelf());
    f.frames(1);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1500) << "a fresh install's first pay starts from 500";
    EXPECT_TRUE(f.rt.find("Flag")->activeSelf());
    // Without an argument the pay comes within the call, with no frame needed. A second completion
    // pays another 1000, from 1500 to 2500.
    a->ActivityComplete();
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 2500);
    a->ActivityFailed();
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 2500);
    EXPECT_TRUE(f.rt.find("Lost")->activeSelf());
}

TEST(ActivitySequence, UnlockStoresTheNextLevelWithoutBound) {
    Fixture f(gameplayScene());
    ASSERT_TRUE(f.load());
    PlayerPrefsManager::ActivityPref(9);
    ActivityManager::Instance->Init();
    ActivityManager::Instance->NexActivityUnlock();
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 10);
    // The reload keeps the stored 10, one past the last activity, so the Init that follows finds
    // nothing to switch on.
    ASSERT_TRUE(f.load());
    ActivityManager::Instance->Init();
    EXPECT_TRUE(f.active().empty());
    // A stored level at the top of the range stays there rather than turning negative.
    PlayerPrefsManager::ActivityPref(INT_MAX);
    ActivityManager::Instance->NexActivityUnlock();
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), INT_MAX);
}

// A win's pay near the top of the cash range stops at the top.
TEST(ActivitySequence, APayNearTheTopOfTheCashRangeStopsThere) {
    Fixture f(R"({"objects":[{"name":"A","components":[{"type":"Activity"}]}]})");
    ASSERT_TRUE(f.load());
    // Adding the 1000 pay would give 2147484000, above the int limit of 2147483647.
    PlayerPrefsManager::CashPref(2147483000);
    f.rt.find("A")->setActive(true);
    f.rt.find("A")->getComponent<Activity>()->ActivityComplete();
    EXPECT_EQ(PlayerPrefsManager::CashPref(), INT_MAX);
}

TEST(ActivitySequence, MissingContainerLeavesNothingToStart) {
    Fixture f(R"({"objects":[{"name":"Game","components":[{"type":"ActivityManager"}]}]})");
    ASSERT_TRUE(f.load());
    ActivityManager::Instance->Init();
    EXPECT_TRUE(ActivityManager::Instance->Activity.empty());
}

} // namespace
