// The gameplay manager: progress rules on win, next and skip; panels and the time
// scale and volume they leave; the reward video; placing the player; the control layer.
#include <gtest/gtest.h>

#include <set>

#include "GameplayTestScene.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/Activity.h"
#include "game/flow/soundHandler.h"
#include "game/missions/DialogueManager.h"

using namespace game;
using gameplay_test::World;

namespace {

// Tests the gameplay manager inside World, whose scene connects it to activities, panels, ads and
// analytics. Progress is two stored numbers, the current level and the highest unlocked one;
// store() sets them once the World exists but before start(), because starting picks the activity
// that goes live. Time moves in World's fixed frames of 1/64 s, so several delays are checked just
// before and just after they end. The tables hold pointers to manager methods, so one test body
// covers a whole group of them.
void store(int current, int unlocked) {
    PlayerPrefsManager::ActivityPref(current);
    PlayerPrefsManager::UnlockedActivityPref(unlocked);
}
GameManager::Progress stored() {
    return {PlayerPrefsManager::ActivityPref(), PlayerPrefsManager::UnlockedActivityPref()};
}

// ---- progress rules ----

constexpr int kRandom = -100; // "a random activity of 0..8 drawn from the seeded source"

// One starting point and what each of three actions makes of it. Each action gets its own World,
// since it changes the stored numbers. The current level after a win has no column because a win
// leaves it alone.
struct RuleCase {
    int current, unlocked;
    int nextCurrent;               // after Next (kRandom: drawn)
    int skipCurrent, skipUnlocked; // after LevelSkip
    int winUnlocked;               // after a win
};

// Levels run from 0 to 9. From {4, 5}, Next gives current 5 and keeps 5 unlocked, while a skip
// gives current 5 and unlocks 6. Only {9, 9}, with everything unlocked, draws a random level.
const RuleCase kRules[] = {
    // c   u   Next   Skip c, u      Win u
    {0, 0, 1, 1, 1, 1}, {4, 4, 5, 5, 5, 5}, {4, 5, 5, 5, 6, 5}, // winning below the highest unlocked unlocks nothing
    {2, 5, 3, 3, 6, 5},                                         // skipping unlocks one more even below the highest
    {8, 8, 9, 9, 9, 9}, {8, 9, 9, 9, 9, 9}, {9, 9, kRandom, kRandom, 9, 9}, // the last activity unlocks nothing
    {9, 5, 9, 9, 5, 5}, // the last activity without everything unlocked: nothing
    {3, 2, 4, 4, 3, 2}, // opened for one visit by the rewarded unlock
};

class ProgressRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ProgressRules, NextSkipAndWinStoreWhatTheRulesSay) {
    const RuleCase& c = GetParam();
    const uint64_t seed = 1234;
    eng::Random::seed(seed);
    // The upper bound is left out, so this draws 0 to 8. It works out the expected level by making
    // the same draw from the same seed as the manager.
    const int draw = eng::Random::range(0, 9);
    auto expect = [&](int v) { return v == kRandom ? draw : v; };

    {
        World w;
        store(c.current, c.unlocked);
        ASSERT_TRUE(w.start()) << w.rt.lastLoadError();
        // Seeded again after the start, so that any draw made while loading cannot shift the one
        // Next makes. The manager's draw must be the first after this line.
        eng::Random::seed(seed);
        w.gm().Next();
        EXPECT_EQ(stored().current, expect(c.nextCurrent));
        EXPECT_EQ(stored().unlocked, c.unlocked) << "Next never unlocks";
    }
    {
        World w;
        store(c.current, c.unlocked);
        ASSERT_TRUE(w.start());
        eng::Random::seed(seed);
        w.gm().LevelSkip();
        EXPECT_EQ(stored().current, expect(c.skipCurrent));
        EXPECT_EQ(stored().unlocked, c.skipUnlocked);
    }
    {
        World w;
        store(c.current, c.unlocked);
        ASSERT_TRUE(w.start());
        w.gm().ActivityCompleted(0);
        // The win is handled on a later frame even with a delay of 0, so one frame has to run
        // before the unlock is checked.
        w.frames(1);
        EXPECT_EQ(stored().current, c.current) << "a win leaves the current level to Next";
        EXPECT_EQ(stored().unlocked, c.winUnlocked);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressRules, ::testing::ValuesIn(kRules));

// The pay and the level the win panel will unlock are stored in the same moment, so a
// kill before the panel shows cannot keep the cash and lose the level; the panel still
// shows when the hooks say, and unlocks nothing twice.
TEST(GameManager, AWinStoresItsPayAndItsUnlockTogetherAndThePanelStillWaits) {
    World w;
    store(3, 3);
    PlayerPrefsManager::CashPref(700);
    ASSERT_TRUE(w.start());
    // With no delay given, the activity pays 1000 at once, from 700 to 1700. Its OnComplete hook
    // calls ActivityCompleted with 2, and that is the two-second wait before the panel.
    w.rt.find("Activities/A3")->getComponent<Activity>()->ActivityComplete();
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1700);
    EXPECT_EQ(stored().unlocked, 4);
    EXPECT_EQ(stored().current, 3);
    EXPECT_FALSE(w.shown("UI/Win"));
    w.seconds(1.9f);
    EXPECT_FALSE(w.shown("UI/Win")) << "the hooks wait two seconds";
    w.seconds(0.2f);
    EXPECT_TRUE(w.shown("UI/Win"));
    EXPECT_EQ(stored().unlocked, 4);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1700);
}

TEST(GameManager, RandomReplayCoversZeroToEightAndNeverNine) {
    std::set<int> seen;
    // The two rules are called directly and need no scene. The seeds are fixed, so the draws are
    // the same on every run. Comparing with the full set shows both that each level from 0 to 8
    // turns up and that 9 does not.
    for (uint64_t s = 1; s <= 200; ++s) {
        eng::Random::seed(s);
        seen.insert(GameManager::afterNext({9, 9}).current);
        eng::Random::seed(s);
        seen.insert(GameManager::afterSkip({9, 9}).current);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

struct LeaveCase {
    const char* name;
    void (GameManager::*op)();
    // Holds the name of an object to look for after the load, not a scene name: "Game" is in the
    // gameplay scene and "Menu" in the main menu.
    const char* scene;
};

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leaving, ShowsLoadingWaitsOneSecondThenLoadsWithTimeAndSoundBack) {
    World w;
    ASSERT_TRUE(w.start());
    // Pausing sets the time scale and the volume to 0, so the checks below show that leaving puts
    // both back to 1.
    w.gm().Pause();
    // The handle turns empty when this manager is destroyed. That is how a reload of the same
    // scene is noticed, since a new "Game" object looks the same by name.
    eng::Handle<GameManager> before(&w.gm());
    (w.gm().*GetParam().op)();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(eng::Time::volume(), 1);
    EXPECT_TRUE(w.shown("UI/Loading"));
    // 0.95 s and then 0.2 s more fall on either side of the one-second wait.
    w.seconds(0.95f);
    EXPECT_TRUE(before) << "not before a second has passed";
    w.seconds(0.2f);
    ASSERT_NE(w.rt.activeScene(), nullptr);
    EXPECT_FALSE(before);
    EXPECT_NE(w.rt.find(GetParam().scene), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, Leaving,
                         ::testing::Values(LeaveCase{"Restart", &GameManager::Restart, "Game"},
                                           LeaveCase{"Next", &GameManager::Next, "Game"},
                                           LeaveCase{"LevelSkip", &GameManager::LevelSkip, "Game"},
                                           LeaveCase{"Menu", &GameManager::Menu, "Menu"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the scene's start ----

TEST(GameManager, StartPlaysTheStoredActivityInPlayModeWithGameplayMusic) {
    World w;
    store(3, 3);
    PlayerPrefsManager::CashPref(720);
    // Loads without start(), which would also run the first frame. The crowd is authored off and
    // has to be switched on in between, so that finding it hidden afterwards proves the manager's
    // start did it.
    ASSERT_TRUE(w.rt.loadSceneNow("GamePlay"));
    w.rt.find("World/Crowd")->setActive(true);
    w.frames(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.at(("Activities/A" + std::to_string(i)).c_str()).activeSelf(), i == 3);
    EXPECT_FALSE(w.shown("World/Crowd")) << "play mode";
    EXPECT_TRUE(w.shown("Players/Boy"));
    EXPECT_EQ(soundHandler::instSound->bgAudio->clip, soundHandler::instSound->GamePlaySound);
    EXPECT_EQ(w.at("UI/Cash").getComponent<eng::Text>()->text, "720");
    // Activity 3 wins through its hooks: paid, then the win panel 2 s after OnComplete.
    w.rt.find("Activities/A3")->getComponent<Activity>()->ActivityComplete(1);
    // The argument 1 delays the pay by a second, taking the cash from 720 to 1720. The hook then
    // waits 2 s more, so the panel appears about 3 s after the call.
    w.seconds(1);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1720);
    EXPECT_FALSE(w.shown("UI/Win"));
    w.seconds(2);
    EXPECT_TRUE(w.shown("UI/Win"));
    EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), 4);
    // The whole list is compared, so a win that was reported twice would fail here.
    EXPECT_EQ(w.events(), std::vector<std::string>{"mode_0:level_3:cleared"});
    w.seconds(0.2f);
    EXPECT_EQ(w.showing(), "Admob interstitial");
}

// ---- panels, time scale and volume ----

struct PanelCase {
    const char* name;
    void (GameManager::*op)();
    const char* panel;
    bool panelShown;
    // The values expected after the call. The test sets both to 0.5 beforehand, so 0.5 in a row
    // means the method leaves that setting alone.
    float timeScale, volume;
};

class Panels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(Panels, LeaveTheTimeScaleAndVolumeTheyStandFor) {
    const PanelCase& c = GetParam();
    World w;
    ASSERT_TRUE(w.start());
    eng::Time::setTimeScale(0.5f); // some other slow-down in progress
    eng::Time::setVolume(0.5f);
    (w.gm().*c.op)();
    EXPECT_EQ(w.shown(c.panel), c.panelShown);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(eng::Time::volume(), c.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Panels,
    ::testing::Values(PanelCase{"LevelTask", &GameManager::LevelTask, "UI/Task", true, 0, 0.5f},
                      PanelCase{"HideLevelTask", &GameManager::HideLevelTask, "UI/Task", false, 1, 0.5f},
                      PanelCase{"Pause", &GameManager::Pause, "UI/Pause", true, 0, 0},
                      PanelCase{"Resume", &GameManager::Resume, "UI/Pause", false, 1, 1},
                      PanelCase{"SkipOpen", &GameManager::SkipOpen, "UI/Skip", true, 0.001f, 0},
                      PanelCase{"SkipClose", &GameManager::SkipClose, "UI/Skip", false, 1, 1},
                      PanelCase{"GameOver", &GameManager::GameOver, "UI/Lose", true, 0.5f, 0},
                      PanelCase{"CutsceneOpen", &GameManager::CutsceneOpen, "UI/CutsceneSkip", true, 0, 0.5f},
                      PanelCase{"ClosePanelCutscene", &GameManager::ClosePanelCutscene, "UI/CutsceneSkip", false, 1,
                                0.5f},
                      PanelCase{"VideoRewardPanel", &GameManager::VideoRewardPanel, "UI/Reward", true, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameManager, PauseHoldsTheWorldAndResumeLetsItRun) {
    World w;
    ASSERT_TRUE(w.start());
    // The fade hides itself after 2 s of game time, which makes it a clock: 5 s of frames behind
    // the pause must not finish it, and 2 s after Resume must.
    w.gm().FadeIn();
    w.gm().Pause();
    w.seconds(5);
    EXPECT_TRUE(w.shown("UI/Fade")) << "no game time passes behind the pause panel";
    w.gm().Resume();
    w.seconds(2);
    EXPECT_FALSE(w.shown("UI/Fade"));
}

TEST(GameManager, APauseHoldsAgainstComponentsThatSetTheTimeScaleEachFrame) {
    World w;
    ASSERT_TRUE(w.start());
    w.gm().Pause();
    // While this holds, PauseState::setTimeScale leaves the time scale at 0. After Resume the same
    // call takes effect again, as the 0.5 below shows.
    EXPECT_TRUE(game::PauseState::paused());
    game::PauseState::setTimeScale(1); // what an overlay or a ride does every frame
    EXPECT_EQ(eng::Time::timeScale(), 0);
    w.gm().Resume();
    EXPECT_FALSE(game::PauseState::paused());
    game::PauseState::setTimeScale(0.5f);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);

    // The pause state is static and belongs to no scene, so this pause is still on when the next
    // World is built. Starting the new gameplay scene has to clear it.
    w.gm().Pause();
    World next; // a new gameplay scene (a restart from the pause panel) is never paused
    ASSERT_TRUE(next.start());
    EXPECT_FALSE(game::PauseState::paused());
}

TEST(GameManager, SkipPanelRunsTheWorldAtAThousandthOfItsSpeed) {
    World w;
    ASSERT_TRUE(w.start());
    w.gm().FadeIn();
    w.gm().SkipOpen();
    w.seconds(10); // 0.01 s of game time
    EXPECT_TRUE(w.shown("UI/Fade"));
    // A frame of 1/64 s shrinks to about 0.0000156 s, so the tolerance has to be far smaller than
    // usual to mean anything.
    EXPECT_NEAR(eng::Time::deltaTime(), gameplay_test::kDt * 0.001f, 1e-7f);
    w.gm().SkipClose();
    w.seconds(2);
    EXPECT_FALSE(w.shown("UI/Fade"));
}

TEST(GameManager, GameOverReportsTheFailureAndStoresNothing) {
    World w;
    // The two numbers differ, so a change to either, or one copied over the other, would show.
    store(4, 6);
    ASSERT_TRUE(w.start());
    w.seconds(0.5f); // the ad service is up
    w.gm().GameOver();
    EXPECT_EQ(w.events(), std::vector<std::string>{"mode_0:level_4:failed"});
    // The ad is not on screen within the call itself, so a few frames are run first.
    w.seconds(0.2f);
    EXPECT_EQ(w.showing(), "Admob interstitial");
    EXPECT_EQ(stored().current, 4);
    EXPECT_EQ(stored().unlocked, 6);
}

TEST(GameManager, TaskTextFollowsTheStoredLevelAndOutOfRangeLeavesItAlone) {
    struct Case {
        int level;
        const char* text;
    };
    // The scene authors ten tasks, so 0 to 9 have a text. Any other level must leave the authored
    // text in place.
    for (const Case& c :
         {Case{3, "Task 3"}, Case{9, "Task 9"}, Case{10, "authored"}, Case{-1, "authored"}, Case{1000, "authored"}}) {
        World w;
        PlayerPrefsManager::ActivityPref(c.level);
        ASSERT_TRUE(w.start());
        // A marker in the dialogue text. By the time the task panel is closed it must hold the
        // task for a known level, and must still read "before" for a level out of range.
        w.at("UI/DialogueBox/Text").getComponent<eng::Text>()->text = "before";
        w.gm().LevelTask();
        EXPECT_EQ(w.at("UI/Task/Text").getComponent<eng::Text>()->text, c.text) << c.level;
        w.gm().HideLevelTask();
        const bool known = std::string(c.text) != "authored";
        EXPECT_EQ(w.at("UI/DialogueBox/Text").getComponent<eng::Text>()->text, known ? c.text : "before") << c.level;
        EXPECT_FALSE(w.shown("UI/DialogueBox")) << "the dialogue box is not opened for it";
    }
}

TEST(GameManager, TaskPanelHoldsTheActivitysOpeningUntilClosed) {
    World w;
    store(2, 2);
    ASSERT_TRUE(w.start());
    Activity* a = w.at("Activities/A2").getComponent<Activity>();
    int opened = 0;
    // Activity 2 opens after 1 s of game time. The 3 s behind the panel pass at time scale 0 and
    // count for nothing, and 1.1 s after closing it the listener has run exactly once.
    a->OnInit.addListener([&] { ++opened; });
    w.gm().LevelTask();
    w.seconds(3);
    EXPECT_EQ(opened, 0);
    w.gm().HideLevelTask();
    w.seconds(1.1f);
    EXPECT_EQ(opened, 1);
}

// ---- reward video, sound button ----

TEST(GameManager, RewardVideoOnAFreshInstallStores650AndShowsIt) {
    World w;
    ASSERT_TRUE(w.start());
    w.gm().VideoRewardPanel();
    w.gm().rewardVideo();
    // 650 is the starting 500 plus the reward of 150. The default of -1 shows that the amount was
    // really stored and not just assumed when read.
    EXPECT_EQ(eng::Prefs::getInt("Cash", -1), 650);
    EXPECT_EQ(w.at("UI/Cash").getComponent<eng::Text>()->text, "650");
    EXPECT_FALSE(w.shown("UI/Reward"));
}

TEST(GameManager, RewardVideoAtTheTopOfTheCashRangeStopsThere) {
    World w;
    ASSERT_TRUE(w.start());
    // Adding 150 would give 2147483750, which is above the int limit of 2147483647.
    eng::Prefs::setInt("Cash", 2147483600);
    w.gm().rewardVideo();
    EXPECT_EQ(eng::Prefs::getInt("Cash", -1), 2147483647);
    EXPECT_EQ(w.at("UI/Cash").getComponent<eng::Text>()->text, "2147483647");
}

// WATCH pays the 150 only for a video watched to its end.
TEST(GameManager, WatchPaysOnlyForAVideoWatchedToItsEnd) {
    enum class Player { Watches, ClosesEarly, NoVideo };
    for (Player p : {Player::Watches, Player::ClosesEarly, Player::NoVideo}) {
        World w;
        ASSERT_TRUE(w.start());
        // Set before any frame runs, so the rewarded ad's first load already fails and no video is
        // ready when WATCH is pressed.
        if (p == Player::NoVideo) w.net->simulatedAdmob()->rewarded.load = game::LoadResult::Error;
        w.seconds(0.5f); // the ad service is up
        w.gm().VideoRewardPanel();
        // Unlike rewardVideo, which pays at once, this asks for an ad and leaves the pay to how
        // the video ends.
        w.gm().WatchRewardVideo();
        w.seconds(0.3f);
        if (p == Player::NoVideo) {
            EXPECT_EQ(w.showing(), "");
        } else {
            ASSERT_EQ(w.showing(), "Admob rewarded");
            // Closing after one second comes before the reward is earned. The other player runs
            // frames until it is, and the loop also stops if the ad leaves the screen, so it
            // cannot run on for ever.
            if (p == Player::ClosesEarly)
                w.seconds(1);
            else
                while (w.net->screen().showing() && !w.net->screen().showing()->rewardEarned) w.frames(1);
            EXPECT_TRUE(w.net->screen().close());
        }
        // Gives the result of the closed ad time to reach the manager before the cash and the
        // panel are checked.
        w.frames(2);
        const int cash = p == Player::Watches ? 650 : 500;
        // The default of 500 matches a fresh install, so cash that was never written counts as
        // unpaid.
        EXPECT_EQ(eng::Prefs::getInt("Cash", 500), cash) << static_cast<int>(p);
        EXPECT_EQ(w.shown("UI/Reward"), p != Player::Watches);
    }
}

TEST(GameManager, SoundButtonShowsTheStoredChoiceAndToggles) {
    struct Case {
        int pref;
        const char* sprite;
    };
    // 0 means sound on and shows the On sprite, 1 means off and shows the Off sprite. 7 is
    // neither, and the image keeps the empty sprite it has in the scene.
    for (const Case& c : {Case{0, "Knob"}, Case{1, "White"}, Case{7, ""}}) {
        World w;
        PlayerPrefsManager::SoundPref(c.pref);
        ASSERT_TRUE(w.start());
        EXPECT_EQ(w.at("UI/Sound").getComponent<eng::Image>()->sprite, c.sprite) << c.pref;
    }
    World w;
    ASSERT_TRUE(w.start());
    // A fresh install stores 0, so the first press turns the sound off (1) and the second turns it
    // on again.
    w.gm().AudioButtonFunction();
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 1);
    EXPECT_EQ(w.at("UI/Sound").getComponent<eng::Image>()->sprite, "White");
    w.gm().AudioButtonFunction();
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 0);
    EXPECT_EQ(w.at("UI/Sound").getComponent<eng::Image>()->sprite, "Knob");
}

// ---- timed helpers ----

TEST(GameManager, PlacedPlayerStaysKinematicForExactlyOneSecond) {
    World w;
    ASSERT_TRUE(w.start());
    eng::SceneObject& boy = w.at("Players/Boy");
    auto* body = boy.getComponent<eng::RigidBody>();
    // If the body were kinematic from the start, the checks below could not tell who made it so.
    ASSERT_FALSE(body->isKinematic());
    w.gm().PlayerPositionAndRotation(&w.at("World/Spot"));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(boy.position().x, 4, 1e-4);
    EXPECT_NEAR(boy.position().z, 7, 1e-4);
    EXPECT_NEAR(boy.eulerAngles().y, 90, 1e-2);
    // The start already ran its own frame, so counting begins at the placing: 63 frames leave the
    // body kinematic and the 64th, at exactly 1 s, releases it.
    w.frames(63);
    EXPECT_TRUE(body->isKinematic()) << "63/64 s";
    w.frames(1);
    EXPECT_FALSE(body->isKinematic()) << "1 s";
}

TEST(GameManager, FadeAndJumpButtonLastTheirTimeInGameSeconds) {
    World w;
    ASSERT_TRUE(w.start());
    auto* jump = w.at("UI/Jump").getComponent<eng::Button>();
    w.gm().FadeIn();
    w.gm().JumpButtonInteractable();
    EXPECT_TRUE(w.shown("UI/Fade"));
    EXPECT_FALSE(jump->interactable);
    // The two timers run side by side. The fade ends on frame 128, which is 2 s, and the jump
    // button returns on frame 192, which is 3 s; each is checked one frame earlier as well.
    w.frames(127);
    EXPECT_TRUE(w.shown("UI/Fade"));
    w.frames(1);
    EXPECT_FALSE(w.shown("UI/Fade"));
    w.frames(63);
    EXPECT_FALSE(jump->interactable);
    w.frames(1);
    EXPECT_TRUE(jump->interactable);
    // A routine handed out by Fadein runs only when the caller starts it.
    eng::Routine r = w.gm().Fadein();
    EXPECT_FALSE(w.shown("UI/Fade"));
    // Starting the routine runs it up to its first wait straight away, so the fade is on screen
    // before another frame passes.
    w.gm().startRoutine(std::move(r));
    EXPECT_TRUE(w.shown("UI/Fade"));
}

// ---- player and control layer ----

TEST(GameManager, ChosenCharacterBecomesThePlayer) {
    struct Case {
        int stored;
        const char* player;
    };
    // 5 is no known character and falls back to the boy.
    for (const Case& c : {Case{0, "Boy"}, Case{1, "Girl"}, Case{5, "Boy"}}) {
        World w;
        PlayerPrefsManager::CharacterPref(c.stored);
        ASSERT_TRUE(w.start());
        // The scene already names the boy as player, so the field is cleared to make Active_Player
        // choose. The girl is authored switched off, so her case also shows that the chosen one is
        // switched on.
        w.gm().player = nullptr;
        w.gm().Active_Player();
        ASSERT_TRUE(w.gm().player) << c.stored;
        EXPECT_EQ(w.gm().player->name(), c.player);
        EXPECT_TRUE(w.gm().player->activeSelf());
    }
}

TEST(GameManager, ControlLayerOffAndOn) {
    World w;
    ASSERT_TRUE(w.start());
    auto* controls = w.at("UI/Controls").getComponent<eng::CanvasGroup>();
    auto* other = w.at("UI/Other").getComponent<eng::CanvasGroup>();
    w.gm().PlayerControlOff(&w.at("MissionCamera"));
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    EXPECT_FALSE(controls->blocksRaycasts);
    EXPECT_FLOAT_EQ(other->alpha, 1) << "only the main control layer";
    EXPECT_FALSE(w.shown("UI/Controls"));
    // Traffic stands beside the controls in the sequencer's CutscenesHideObjects, yet taking
    // control away hides only the controls.
    EXPECT_TRUE(w.shown("World/Traffic"));
    EXPECT_TRUE(w.shown("MissionCamera"));
    w.gm().PlayerControlON(&w.at("MissionCamera"));
    EXPECT_FLOAT_EQ(controls->alpha, 1);
    EXPECT_TRUE(controls->blocksRaycasts);
    EXPECT_TRUE(w.shown("UI/Controls"));
    EXPECT_FALSE(w.shown("MissionCamera"));
    // This pair changes the canvas group's alpha and leaves the object switched on, unlike
    // PlayerControlOff. Alpha is back at 1 before the last call, so the 0 after it comes from that
    // call.
    w.gm().CnavasGroupAlphaOff();
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    EXPECT_TRUE(w.shown("UI/Controls")) << "the group only";
    w.gm().CnavasGroupAlphaON();
    EXPECT_FLOAT_EQ(controls->alpha, 1);
    w.gm().PlayerControlOff(nullptr); // no camera authored: the rest still happens
    EXPECT_FLOAT_EQ(controls->alpha, 0);
}

} // namespace
