// The ad service as the screens use it: which network serves each request, the
// remove-ads flag, start-up, the one-instance rule and the hand-over of rewards.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/core/AppFocus.h"
#include "engine/core/Time.h"

using namespace game;
using namespace ads_test;
using Lines = std::vector<std::string>;

namespace {

// The log texts are compared whole, leading spaces included. The interstitial request logs
// "Priority: Admob" without a space but " Priority: Unity" with one, while the banner request has
// the space in both.
const char* kAdmobShow = " Admob: Showing Admob Inter Ads";
const char* kAdmobOpened = " Admob: Interstitial ad opening.";
const char* kUnityShow = " Unity inter show";
const char* kUnityStart = " Unity Ads show start: Interstitial_Android";

struct InterCase {
    const char* name;
    // As the table uses them, sdk is 0 for none, 1 for Unity, 2 for AdMob and 3 for both; priority
    // is 0 for none, 1 for AdMob and 2 for Unity.
    int sdk, priority; // raw values: an unknown one is set from code after start-up
    // A network is made not ready at its source: the AdMob interstitial load fails, or Unity's
    // initialisation does.
    bool admobReady, unityReady;
    Lines lines;       // everything logged by the request
    const char* shown; // what ends up on screen
};

class Interstitial : public ::testing::TestWithParam<InterCase> {};

TEST_P(Interstitial, NetworkChoiceAndItsLogLines) {
    const InterCase& c = GetParam();
    // An unknown value cannot be authored: start with a known one, set the raw one later.
    auto name = [](const std::vector<std::string>& names, int v, const char* fallback) {
        // A value outside the names gives the fallback. Row {7, 1} is authored as "Both" with
        // "Admob", and 7 is written in after start-up. Both networks are then loaded, so an empty
        // screen is the result of the choice and not of a missing ad.
        return v >= 0 && v < static_cast<int>(names.size()) ? names[static_cast<size_t>(v)] : std::string(fallback);
    };
    AdsWorld w("\"SDK\":\"" + name(sdkNames(), c.sdk, "Both") + "\",\"priority\":\"" +
               name(priorityNames(), c.priority, "Admob") + "\"");
    // Both failures must be set before settle(), which is where the loads and the initialisation
    // run.
    if (!c.admobReady) w.admob().interstitial.load = LoadResult::Error;
    if (!c.unityReady) w.unity().initializationFails = true;
    w.settle();
    // The service reads both fields at each request, so writing them after start-up is enough to
    // change the choice.
    w.ads->SDK = static_cast<SDKs>(c.sdk);
    w.ads->priority = static_cast<Priority>(c.priority);

    eng::LogCapture log;
    w.ads->ShowInterAds();
    runFor(w.rt, 0.2f);
    EXPECT_EQ(texts(log), c.lines);
    EXPECT_EQ(w.showing(), c.shown);
}

// With one SDK the priority is neither used nor logged. With both, the priority line is logged
// before readiness is looked at: {3, 1, false, true} logs "Priority: Admob", finds no AdMob ad and
// goes on to Unity. When neither is ready that line stands alone, and a priority of none or an
// unknown value logs nothing.
const InterCase kInterCases[] = {
    {"AdmobAlone", 2, 1, true, true, {kAdmobShow, kAdmobOpened}, "Admob interstitial"},
    {"AdmobAloneIgnoresPriority", 2, 2, true, true, {kAdmobShow, kAdmobOpened}, "Admob interstitial"},
    {"AdmobAloneWithPriorityNone", 2, 0, true, true, {kAdmobShow, kAdmobOpened}, "Admob interstitial"},
    {"AdmobAloneNotReady", 2, 1, false, true, {}, ""},
    {"UnityAlone", 1, 1, true, true, {kUnityShow, kUnityStart}, "Unity interstitial"},
    {"UnityAloneNotInitialised", 1, 0, true, false, {}, ""},
    {"BothAdmobFirst", 3, 1, true, true, {"Priority: Admob", kAdmobShow, kAdmobOpened}, "Admob interstitial"},
    {"BothAdmobFirstFallsBackToUnity",
     3,
     1,
     false,
     true,
     {"Priority: Admob", kUnityShow, kUnityStart},
     "Unity interstitial"},
    {"BothAdmobFirstNeitherReady", 3, 1, false, false, {"Priority: Admob"}, ""},
    {"BothUnityFirst", 3, 2, true, true, {" Priority: Unity", kUnityShow, kUnityStart}, "Unity interstitial"},
    {"BothUnityFirstFallsBackToAdmob",
     3,
     2,
     true,
     false,
     {" Priority: Unity", kAdmobShow, kAdmobOpened},
     "Admob interstitial"},
    {"BothUnityFirstNeitherReady", 3, 2, false, false, {" Priority: Unity"}, ""},
    {"BothWithPriorityNone", 3, 0, true, true, {}, ""},
    {"NoSdk", 0, 1, true, true, {}, ""},
    {"UnknownSdkValue", 7, 1, true, true, {}, ""},
    {"UnknownPriorityValue", 3, 9, true, true, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(SdkByPriority, Interstitial, ::testing::ValuesIn(kInterCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BannerCase {
    const char* name;
    // Authored fields of the service as JSON members. Unlike the interstitial cases, these need no
    // raw values, since each combination here can be authored.
    const char* fields;
    bool unityReady;
    Lines lines;
    bool admobBanner, unityBanner;
};

class Banner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(Banner, NetworkChoice) {
    const BannerCase& c = GetParam();
    AdsWorld w(c.fields);
    if (!c.unityReady) w.unity().initializationFails = true;
    w.settle();
    eng::LogCapture log;
    w.ads->ShowBannerAds();
    // The AdMob banner is requested by the call itself, so its load answer needs frames to arrive
    // before the log is compared.
    frames(w.rt, 2);
    EXPECT_EQ(texts(log), c.lines);
    EXPECT_EQ(w.ads->isAdmobBanner, c.admobBanner);
    EXPECT_EQ(w.ads->isUnityBanner, c.unityBanner);
    // Each flag adds 0 or 1, so a flag set without a banner on screen, or a banner without its
    // flag, fails here.
    EXPECT_EQ(w.net->screen().banners().size(), size_t(c.admobBanner) + size_t(c.unityBanner));
}

// Unlike the interstitial, an AdMob banner is not kept loaded: showing it logs the show, the
// request and the load, in that order.
const Lines kAdmobBanner = {" Admob: Rectangle Banner show",
                            " Admob: Requesting Banner with ID: ca-app-pub-3940256099942544/6300978111",
                            " Admob: Banner add loaded."};
const Lines kUnityBanner = {" Unity banner show"};

// The list is taken by value, so the shared constant stays as it is. with(" Priority: Admob",
// kAdmobBanner) gives four lines, the priority first.
Lines with(const char* first, Lines rest) {
    rest.insert(rest.begin(), first);
    return rest;
}

// Unity counts as available for banners only when it is initialised and EnableUnityBanner is set.
// Without either, "Unity" first falls through to AdMob with the Unity priority line still logged,
// while Unity alone shows nothing.
const BannerCase kBannerCases[] = {
    {"Admob", R"("SDK":"Admob")", true, kAdmobBanner, true, false},
    {"UnityNeedsTheBannerSwitch", R"("SDK":"Unity")", true, {}, false, false},
    {"Unity", R"("SDK":"Unity","EnableUnityBanner":true)", true, kUnityBanner, false, true},
    {"BothAdmobFirst", R"("SDK":"Both","priority":"Admob","EnableUnityBanner":true)", true,
     with(" Priority: Admob", kAdmobBanner), true, false},
    {"BothUnityFirst", R"("SDK":"Both","priority":"Unity","EnableUnityBanner":true)", true,
     with(" Priority: Unity", kUnityBanner), false, true},
    {"BothUnityFirstWithoutUnity", R"("SDK":"Both","priority":"Unity","EnableUnityBanner":true)", false,
     with(" Priority: Unity", kAdmobBanner), true, false},
    {"BothUnityFirstWithoutTheSwitch", R"("SDK":"Both","priority":"Unity")", true,
     with(" Priority: Unity", kAdmobBanner), true, false},
    {"BothNoPriority", R"("SDK":"Both","priority":"None","EnableUnityBanner":true)", true, {}, false, false},
    {"None", R"("SDK":"None","EnableUnityBanner":true)", true, {}, false, false},
};

INSTANTIATE_TEST_SUITE_P(SdkByPriority, Banner, ::testing::ValuesIn(kBannerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsFacade, DestroyBannerHidesWhicheverIsUp) {
    AdsWorld w(R"("SDK":"Both","priority":"Unity","EnableUnityBanner":true)");
    w.settle();
    w.ads->ShowBannerAds();
    frames(w.rt, 2);
    ASSERT_TRUE(w.ads->isUnityBanner);
    w.ads->DestroyBanner();
    frames(w.rt, 1);
    EXPECT_FALSE(w.ads->isUnityBanner);
    EXPECT_TRUE(w.net->screen().banners().empty());

    // The priority is changed on the running service, so the same object now puts up the other
    // network's banner and DestroyBanner has to pick the other branch.
    w.ads->priority = Priority::Admob;
    w.ads->ShowBannerAds();
    frames(w.rt, 2);
    ASSERT_TRUE(w.ads->isAdmobBanner);
    eng::LogCapture log;
    w.ads->DestroyBanner();
    EXPECT_EQ(texts(log), Lines{" Admob: Banner closing"});
    EXPECT_FALSE(w.ads->isAdmobBanner);
    EXPECT_TRUE(w.net->screen().banners().empty());
}

// ---- rewards ----

struct RewardCase {
    const char* name;
    const char* sdk;
    // The target is destroyed while the ad is playing, after the request took its callback and
    // before the reward is due.
    bool targetDestroyed;
    int granted;
    const char* missingLine; // "" when none
};

class Reward : public ::testing::TestWithParam<RewardCase> {};

// The callback outlives the request by the length of the ad, so its target may be gone when the
// reward arrives. Then the reward is dropped with one log line and nothing is called.
TEST_P(Reward, WatchedToTheEndReachesALiveTargetOnly) {
    const RewardCase& c = GetParam();
    AdsWorld w(std::string("\"SDK\":\"") + c.sdk + "\"");
    w.settle();
    RewardTarget* t = w.target();
    w.ads->ShowRewardedAds(RewardCallback(t, &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    // Only the format is looked for, because the network in front of it differs by row.
    ASSERT_NE(w.showing().find("rewarded"), std::string::npos);
    // The handle turns false once the object is destroyed. From then on t dangles, so everything
    // after this point goes through the handle.
    eng::Handle<RewardTarget> target(t);
    if (c.targetDestroyed) {
        t->object().destroy();
        frames(w.rt, 1);
        ASSERT_FALSE(target);
    }
    eng::LogCapture log;
    // The full length on top of the 0.3 s already played, so the countdown is over before the
    // close.
    runFor(w.rt, HouseAdScreen::kRewardedLength);
    w.net->screen().close();
    frames(w.rt, 2);
    if (target) {
        EXPECT_EQ(target->granted, c.granted);
    }
    // The count matches part of a line, so this text also finds " Admob: Rewarded Action missing".
    // An empty missingLine starts with the terminating zero and expects 0; the check below then
    // looks for the row's own line.
    EXPECT_EQ(log.count(" Rewarded Action missing"), *c.missingLine ? 1 : 0);
    if (*c.missingLine) {
        EXPECT_TRUE(log.contains(c.missingLine));
    }
}

const RewardCase kRewardCases[] = {
    {"Admob", "Admob", false, 1, ""},
    {"AdmobTargetGone", "Admob", true, 0, " Admob: Rewarded Action missing"},
    {"Unity", "Unity", false, 1, ""},
    {"UnityTargetGone", "Unity", true, 0, " Rewarded Action missing"},
};

INSTANTIATE_TEST_SUITE_P(Networks, Reward, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsFacade, RewardAnsweredInsideTheShowReachesTheCallbackStoredAfterIt) {
    // A network that pays the moment the ad shows, answering inside the show call.
    AdsWorld w(R"("SDK":"Admob")");
    // A length of zero makes the reward due as soon as the ad shows.
    w.net->screen().rewardedLength = 0;
    // The start-up request stays unanswered, so the first ShowRewardedAds finds no ad but still
    // leaves its callback behind.
    w.admob().rewarded.load = LoadResult::NoAnswer;
    w.settle();
    RewardTarget* first = w.target();
    RewardTarget* second = w.rt.find("Screen")->addComponent<RewardTarget>();
    // Nothing is ready: the first callback is stored all the same.
    w.ads->ShowRewardedAds(RewardCallback(first, &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    w.admob().rewarded.load = LoadResult::Ad;
    // Nothing else would load the ad by now, so the request is made by hand with an answer
    // switched on.
    w.ads->RequestAdmobRewardedAds();
    frames(w.rt, 2);
    ASSERT_TRUE(w.ads->admobRewardedReady());

    w.ads->ShowRewardedAds(RewardCallback(second, &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    // When the second ad pays, the callback of the first request is still the stored one. The
    // reward has to wait until the second callback replaces it, or the wrong target would be paid.
    EXPECT_EQ(first->granted, 0);
    EXPECT_EQ(second->granted, 1);
}

TEST(AdsFacade, OfTwoQuickRewardedRequestsTheLaterStoresItsCallback) {
    AdsWorld w(R"("SDK":"Admob")");
    w.settle();
    RewardTarget* a = w.target();
    RewardTarget* b = w.rt.find("Screen")->addComponent<RewardTarget>();
    w.ads->ShowRewardedAds(RewardCallback(a, &RewardTarget::Grant));
    runFor(w.rt, 0.1f);
    // Sent 0.1 s after the first, while that request is still on its way to storing its callback.
    w.ads->ShowRewardedAds(RewardCallback(b, &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    // The first request showed the ad; the second found it playing and did nothing.
    ASSERT_EQ(w.showing(), "Admob rewarded");
    runFor(w.rt, HouseAdScreen::kRewardedLength);
    frames(w.rt, 2);
    // There is room for one callback only. The request of b replaces that of a, so the ad that a's
    // request brought up pays b.
    EXPECT_EQ(a->granted, 0);
    EXPECT_EQ(b->granted, 1);
}

// ---- remove-ads ----

TEST(AdsFacade, RemovedAdsStopInterstitialsAndResumeAdsOnly) {
    // The last argument adds objects to the scene. It starts with a comma because it continues the
    // list that AdsWorld writes.
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true,"loadingPanel":"Panel")", AdsWorld::fastSetup(),
               R"(,{"name":"Panel","active":false})");
    w.settle();
    // Set after start-up, when the ads are already loaded, so what holds them back is the check
    // made at each request.
    eng::Prefs::setInt("Removeads", 1);
    eng::SceneObject* panel = w.rt.find("Panel");
    bool panelSeen = false;
    w.ads->ShowInterAds();
    w.ads->ShowInterAds1();
    // The panel is looked at after every frame, since one that opened and closed again would go
    // unnoticed at the end.
    for (int i = 0; i < 180; ++i) {
        w.rt.frame(kDt);
        panelSeen = panelSeen || panel->activeSelf();
    }
    EXPECT_FALSE(panelSeen);
    EXPECT_EQ(w.showing(), "");
    w.ads->OnApplicationPause(false);
    EXPECT_EQ(w.showing(), "");

    // Banners, rewarded ads and a direct app-open request are not held back.
    w.ads->ShowBannerAds();
    frames(w.rt, 2);
    EXPECT_TRUE(w.ads->isAdmobBanner);
    w.ads->ShowAppOpenAd();
    EXPECT_EQ(w.showing(), "Admob appOpen");
    // Closed first, so that the rewarded ad finds the screen free.
    w.net->screen().close();
    frames(w.rt, 2);
    w.ads->ShowRewardedAds(RewardCallback(w.target(), &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    EXPECT_EQ(w.showing(), "Admob rewarded");
}

TEST(AdsFacade, LoadingPanelForTwoSecondsOfGameTimeThenTheInterstitial) {
    AdsWorld w(R"("SDK":"Admob","loadingPanel":"Panel")", AdsWorld::fastSetup(), R"(,{"name":"Panel","active":false})");
    w.settle();
    eng::SceneObject* panel = w.rt.find("Panel");
    w.ads->ShowInterAds1();
    EXPECT_TRUE(panel->activeSelf());
    eng::Time::setTimeScale(0); // a paused game holds the wait
    // Three seconds is longer than the whole wait, so a wait on real time would have ended here.
    runFor(w.rt, 3);
    EXPECT_TRUE(panel->activeSelf());
    eng::Time::setTimeScale(1);
    // 1.9 s and then 0.15 s make 2.05 s of game time, which puts the end of the wait between the
    // two checks.
    runFor(w.rt, 1.9f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(w.showing(), "");
    runFor(w.rt, 0.15f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(w.showing(), "Admob interstitial");
}

TEST(AdsFacade, LoadingPanelThatIsGoneIsSkipped) {
    AdsWorld w(R"("SDK":"Admob","loadingPanel":"Panel")", AdsWorld::fastSetup(), R"(,{"name":"Panel"})");
    w.settle();
    // The service is left with a panel that no longer exists. The request has to go on without it
    // and still bring up the ad.
    w.rt.find("Panel")->destroy();
    frames(w.rt, 1);
    w.ads->ShowInterAds1();
    runFor(w.rt, 2.1f);
    EXPECT_EQ(w.showing(), "Admob interstitial");
}

struct ResumeCase {
    const char* name;
    int removeAds;
    const char* scene;
    // mayShow goes into m_ShowAppOpenAd. pause is the argument of the callback: true when leaving,
    // false when coming back.
    bool mayShow, pause;
    bool shown;
};

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, AppOpenOnComingBack) {
    const ResumeCase& c = GetParam();
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
    w.settle();
    w.rt.addSceneSource(c.scene, R"({"objects":[]})");
    // The service has to survive this load, since w.ads is used afterwards. The scene is empty
    // because only its name matters to the rule.
    ASSERT_TRUE(w.rt.loadSceneNow(c.scene));
    eng::Prefs::setInt("Removeads", c.removeAds);
    w.ads->m_ShowAppOpenAd = c.mayShow;
    w.ads->OnApplicationPause(c.pause);
    EXPECT_EQ(w.showing(), c.shown ? "Admob appOpen" : "");
}

// The first row is the one that shows the ad. Each other row changes a single condition from it,
// so every condition is shown to be enough on its own to hold the ad back.
const ResumeCase kResumeCases[] = {
    {"Resumed", 0, "MainMenu", true, false, true},         {"GoingToTheBackground", 0, "MainMenu", true, true, false},
    {"AdsRemoved", 1, "MainMenu", true, false, false},     {"AlreadyShownOnce", 0, "MainMenu", false, false, false},
    {"GameOnScene", 0, "GameOnScene", true, false, false}, {"MyPenalty", 0, "MyPenalty", true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rule, Resume, ::testing::ValuesIn(kResumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's (or a script's) focus changes drive the rule: shown on coming back
// while the loaded ad is fresh, not once its four hours are up.
TEST(AdsFacade, LeavingAndRegainingTheForegroundRunsTheResumeRule) {
    for (bool expired : {false, true}) {
        AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
        w.settle();
        ASSERT_TRUE(w.ads->appOpenAd && w.ads->appOpenAd->canShow());
        // One second past the four hours. The clock is not pinned here, so the step is added to a
        // running time.
        if (expired) w.net->advanceClock(std::chrono::hours(4) + std::chrono::seconds(1));
        eng::AppFocus::set(false);
        EXPECT_EQ(w.showing(), "") << "nothing shows as the game goes to the background";
        eng::AppFocus::set(true);
        EXPECT_EQ(w.showing(), expired ? "" : "Admob appOpen") << (expired ? "expired" : "fresh");
    }
    eng::AppFocus::set(false); // the ad services are gone: nobody is called
    // The focus state is shared by the whole process, so the test ends with it regained.
    eng::AppFocus::set(true);
}

TEST(AdsFacade, FirstAppOpenShownEndsTheResumeAdsForTheRun) {
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
    w.settle();
    w.ads->OnApplicationPause(false);
    frames(w.rt, 1);
    EXPECT_FALSE(w.ads->m_ShowAppOpenAd);
    w.net->screen().close();
    // Gives the reload time to finish. With a usable ad at hand, the empty screen after the second
    // resume can only come from the switch.
    frames(w.rt, 2);
    ASSERT_TRUE(w.ads->appOpenAd && w.ads->appOpenAd->canShow()); // the next one has loaded
    w.ads->OnApplicationPause(false);
    EXPECT_EQ(w.showing(), "");
    w.ads->ShowAppOpenAd(); // a direct request still shows it
    EXPECT_EQ(w.showing(), "Admob appOpen");
}

// ---- start-up and the one instance ----

TEST(AdsFacade, NothingStartsBeforeTheInternetAndEarlyRequestsAreNotKept) {
    AdNetworks::Setup setup = AdsWorld::fastSetup();
    // Opened before the world is built, so that the first line of start-up is caught as well.
    eng::LogCapture log;
    AdsWorld w(R"("SDK":"Both","priority":"Admob")", setup);
    // Set before the first frame runs, so start-up finds no connection and waits.
    eng::Application::setInternetReachability(eng::Reachability::NotReachable);
    runFor(w.rt, 1);
    // One line for a whole second of waiting: it is logged once and not at every check.
    EXPECT_EQ(texts(log), Lines{" Waiting for internet connection"});
    EXPECT_EQ(w.admob().initializeCalls, 0);
    EXPECT_EQ(w.unity().initializeCalls, 0);
    w.ads->ShowInterAds();
    w.ads->ShowBannerAds();
    runFor(w.rt, 0.5f);

    // Mobile data counts as a connection just as well as any other.
    eng::Application::setInternetReachability(eng::Reachability::ViaCarrierData);
    w.settle();
    EXPECT_TRUE(log.contains(" Internet connected"));
    EXPECT_EQ(w.admob().initializeCalls, 1);
    EXPECT_EQ(w.unity().initializeCalls, 1);
    EXPECT_TRUE(w.unity().testMode);
    EXPECT_EQ(w.unity().gameId, "house-game");
    // Both networks are up by now, yet nothing shows: requests made while offline are dropped, not
    // queued.
    EXPECT_EQ(w.showing(), "");
    EXPECT_TRUE(w.net->screen().banners().empty());
}

TEST(AdsFacade, NoSdkSelectedIsLoggedOnceAndNothingIsInitialised) {
    eng::LogCapture log;
    AdsWorld w(R"("SDK":"None")");
    runFor(w.rt, 1);
    w.ads->ShowInterAds();
    w.ads->ShowBannerAds();
    // An empty callback is accepted here, as no network is chosen and nothing will call it.
    w.ads->ShowRewardedAds({});
    runFor(w.rt, 1);
    EXPECT_EQ(log.count("No SDK selected."), 1);
    EXPECT_EQ(w.admob().initializeCalls + w.unity().initializeCalls, 0);
    EXPECT_EQ(w.showing(), "");
}

struct IdCase {
    const char* name;
    bool testIds;
    // Raw value of the platform: 0 is Android, 1 is iOS, and 5 stands for a value the service does
    // not know.
    int platform;
    const char* banner;
    const char* interPlacement;
    const char* gameId;
    const char* native;
};

class Ids : public ::testing::TestWithParam<IdCase> {};

TEST_P(Ids, ChosenByTestSwitchAndPlatformAndTrimmed) {
    const IdCase& c = GetParam();
    // No SDK is needed, because the ids are chosen even when no network starts. The padding is
    // deliberate: "  live-banner\n" must come out as "live-banner".
    AdsWorld w(R"("SDK":"None","UnityID_iOS":" ios-game ",)"
               R"("AdmobAndroidLiveID":{"BannerID":"  live-banner\n","NativeID":" live-native "},)"
               R"("UnityIOSPlacemenntIDs":{"InterPlacementID":" Inter_iOS_live "})");
    // Both fields must be set before the first frame, since the ids are picked during start-up.
    w.ads->EnableTestIds = c.testIds;
    w.ads->m_Platform = static_cast<Platform>(c.platform);
    runFor(w.rt, 0.2f);
    EXPECT_EQ(w.ads->BannerAdsID, c.banner);
    EXPECT_EQ(w.ads->InterPlacementID, c.interPlacement);
    // The game id is passed on as authored, so " ios-game " keeps its spaces, while the placement
    // and the AdMob ids are trimmed.
    EXPECT_EQ(w.ads->unityGameId, c.gameId);
    EXPECT_EQ(w.ads->Get_NativeAdsIDs(), c.native);
}

// The test switch affects the AdMob ids only: Unity's placement and game id are the same in the
// test and live rows of a platform. An unknown platform leaves every id empty, even with test ids
// on.
const IdCase kIdCases[] = {
    {"AndroidTest", true, 0, "ca-app-pub-3940256099942544/6300978111", "Interstitial_Android", "house-game",
     "ca-app-pub-3940256099942544/2247696110"},
    {"IosTest", true, 1, "ca-app-pub-3940256099942544/2934735716", "Inter_iOS_live", " ios-game ",
     "ca-app-pub-3940256099942544/3986624511"},
    {"AndroidLive", false, 0, "live-banner", "Interstitial_Android", "house-game", "live-native"},
    {"IosLiveNotAuthored", false, 1, "", "Inter_iOS_live", " ios-game ", ""},
    {"UnknownPlatform", true, 5, "", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Sets, Ids, ::testing::ValuesIn(kIdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsFacade, ASecondServiceInALaterSceneDestroysItselfAndTheFirstKeepsItsAds) {
    AdsWorld w(R"("SDK":"Admob")");
    w.settle();
    // Kept to compare by identity later: the same ad object afterwards means the second service
    // caused no reload.
    auto held = w.ads->interstitialAd;
    ASSERT_TRUE(held);
    // The copy is authored with another SDK, so any of its settings reaching the first service
    // would show. "After" comes behind it in the list, to prove that a service destroying itself
    // during the load does not stop the objects that follow.
    w.rt.addSceneSource("Next", R"({"objects":[{"name":"Ads2","components":[{"type":"AdsManager","SDK":"Unity",
        "ShowDebugLogs":true}]},{"name":"After","components":[{"type":"RewardTarget"}]}]})");
    ASSERT_TRUE(w.rt.loadSceneNow("Next"));
    frames(w.rt, 3);
    EXPECT_EQ(AdsManager::Instance.get(), w.ads);
    EXPECT_EQ(w.rt.find("Ads2"), nullptr);
    ASSERT_NE(w.rt.find("After"), nullptr);
    EXPECT_TRUE(w.rt.find("After")->activeInHierarchy());
    EXPECT_EQ(w.ads->interstitialAd, held);
    EXPECT_TRUE(w.ads->AdmobInitialized);
    EXPECT_EQ(w.admob().initializeCalls, 1);
    w.ads->ShowInterAds();
    runFor(w.rt, 0.1f);
    EXPECT_EQ(w.showing(), "Admob interstitial");
}

// The service that lives for the run owns the log switch: a later copy on its way out
// (the gameplay scene's, with its switch off) leaves the log as the first one set it.
TEST(AdsFacade, ACopyThatDestroysItselfLeavesTheLogSwitchAlone) {
    AdsWorld w(R"("SDK":"Admob","ShowDebugLogs":true)");
    w.settle();
    ASSERT_TRUE(eng::Log::enabled());
    // The copy leaves ShowDebugLogs out, which means off. Had it applied its own value before
    // going away, the log would be silent here.
    w.rt.addSceneSource("Next", R"({"objects":[{"name":"Ads2","components":[{"type":"AdsManager"}]}]})");
    ASSERT_TRUE(w.rt.loadSceneNow("Next"));
    frames(w.rt, 2);
    EXPECT_TRUE(eng::Log::enabled());
}

TEST(AdsFacade, ObjectsAfterTheServiceInItsSceneAreStillCreated) {
    AdsWorld w(R"("SDK":"Admob")");
    // The service leaves the scene's list of roots while the scene is still being created. The
    // object behind it must neither be skipped nor left inactive by that.
    EXPECT_TRUE(w.rt.find("Screen")->activeInHierarchy());
    frames(w.rt, 1);
    EXPECT_EQ(w.rt.activeScene()->roots().size(), 1u); // the service moved to the kept objects
    EXPECT_NE(w.rt.persistentScene().find("Ads"), nullptr);
}

TEST(AdsFacade, DebugLogSwitchSilencesTheWholeLog) {
    // The log switch is shared by the whole process. The destructor turns it back on even when an
    // ASSERT leaves the test early, or later tests would capture nothing. Being declared first, it
    // runs last, after the runtime is gone.
    struct Restore {
        ~Restore() { eng::Log::setEnabled(true); }
    } restore;
    registerAll();
    eng::Runtime rt;
    rt.addService(std::make_unique<AdNetworks>(AdsWorld::fastSetup()));
    // Nothing but the type is authored, so ShowDebugLogs has its default, which is off.
    rt.addSceneSource("S", R"({"objects":[{"name":"Ads","components":[{"type":"AdsManager"}]}]})");
    eng::LogCapture log;
    ASSERT_TRUE(rt.loadSceneNow("S"));
    frames(rt, 10);
    // A line that has nothing to do with ads, to show that the switch covers the whole log and not
    // just the service's own lines.
    eng::Log::info("from elsewhere in the game");
    EXPECT_FALSE(eng::Log::enabled());
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
