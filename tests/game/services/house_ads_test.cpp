// The simulated networks and the way their answers reach the game: the main-thread
// queue, answers held or sent from another thread, the house-ad screen, offline mode,
// the overlay component and the dump.
#include <gtest/gtest.h>

#include <thread>

#include "AdsTestSupport.h"
#include "engine/core/Dump.h"
#include "engine/core/Time.h"
#include "engine/input/InputKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/services/ads/HouseAdOverlay.h"
#include "support/Probe.h"

using namespace game;
using namespace ads_test;

namespace {

TEST(MainThreadQueue, RunsNothingUntilDrainedThenEverythingInArrivalOrder) {
    MainThreadQueue q;
    constexpr int kThreads = 4, kEach = 500;
    // One list per thread. The posted work fills them while draining, on the test's own thread, so
    // they need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&q, &seen, t] {
            // The thread number and the counter are captured by value, because the work runs long
            // after the loop has ended.
            for (int i = 0; i < kEach; ++i) q.post([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
        });
    // After the joins every post has arrived, so the count of 4 × 500 = 2000 is exact.
    for (auto& th : threads) th.join();
    for (const auto& s : seen) EXPECT_TRUE(s.empty());
    EXPECT_EQ(q.pending(), size_t(kThreads * kEach));

    // Work posted while draining waits for the next drain.
    int later = 0;
    // The outer work posts the inner one while the queue is draining. The first drain therefore
    // runs 2000 + 1 items and the second runs one. If new work ran in the same drain, work that
    // reposts itself would never let the frame end.
    q.post([&] { q.post([&] { ++later; }); });
    EXPECT_EQ(q.drain(), size_t(kThreads * kEach + 1));
    EXPECT_EQ(later, 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kEach));
        // Order is checked within each thread only, since the way the threads interleave differs
        // from run to run.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(later, 1);
}

TEST(AnswerDelivery, FromAnotherThreadTheyWaitForTheNextFrame) {
    AdNetworks::Setup setup = AdsWorld::fastSetup();
    setup.delivery = Delivery::OtherThread;
    AdsWorld w(R"("SDK":"Admob")", setup);
    // Frame 1 chooses the ids, frame 2 asks AdMob to initialise.
    frames(w.rt, 2);
    ASSERT_EQ(w.admob().initializeCalls, 1);
    // Waits for the other thread, so the pending count does not depend on timing. The answer has
    // reached the queue, but the game's state is still untouched.
    w.net->waitUntilDelivered();
    EXPECT_EQ(w.net->events()->pending(), 1u);
    EXPECT_FALSE(w.ads->AdmobInitialized);
    frames(w.rt, 1); // applied here, and the loads requested
    EXPECT_TRUE(w.ads->AdmobInitialized);
    EXPECT_FALSE(w.ads->interstitialAd);
    w.net->waitUntilDelivered();
    // Delivered is not yet applied: the loaded ad appears only once a frame has drained the queue.
    EXPECT_FALSE(w.ads->interstitialAd);
    frames(w.rt, 1);
    EXPECT_TRUE(w.ads->admobInterstitialReady());
    EXPECT_TRUE(w.ads->admobRewardedReady());
}

TEST(AnswerDelivery, HeldAnswersArriveOnlyWhenHandedOver) {
    AdNetworks::Setup setup = AdsWorld::fastSetup();
    setup.delivery = Delivery::OnDemand;
    AdsWorld w(R"("SDK":"Both","priority":"Unity")", setup);
    runFor(w.rt, 1);
    EXPECT_FALSE(w.ads->AdmobInitialized);
    EXPECT_TRUE(w.unity().isInitialized()); // the network knows; the game has not heard yet
    // Loads are requested in reaction to the initialisation answer, so there are none while that
    // answer is held.
    EXPECT_EQ(w.unity().loadRequests.size(), 0u);
    // Handing over only puts the answers in the queue; the frame after it applies them.
    w.net->deliverHeld();
    EXPECT_FALSE(w.ads->AdmobInitialized);
    frames(w.rt, 1);
    EXPECT_TRUE(w.ads->AdmobInitialized);
    // The interstitial and the rewarded placement; the banner is not switched on here.
    EXPECT_EQ(w.unity().loadRequests.size(), 2u);
}

TEST(AnswerDelivery, AnswersForAServiceThatIsGoneAreDropped) {
    AdNetworks::Setup setup = AdsWorld::fastSetup();
    setup.delivery = Delivery::OnDemand;
    AdsWorld w(R"("SDK":"Admob")", setup);
    frames(w.rt, 2);
    // The handle does not keep the service alive, and it tests false once the service is
    // destroyed.
    eng::Handle<AdsManager> ads(w.ads);
    w.ads->object().destroy();
    // This frame lets the requested destruction take place before the held answer is released.
    frames(w.rt, 1);
    ASSERT_FALSE(ads);
    w.net->deliverHeld();
    eng::LogCapture log;
    frames(w.rt, 2);
    // The answer is taken off the queue and dropped without a log line, rather than waiting there
    // for an owner that will not return.
    EXPECT_EQ(w.net->events()->pending(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

struct ScreenCase {
    const char* name;
    AdFormat format;
    float closeAt;     // unscaled seconds on screen when the player presses close
    bool closes;       // the close button works then
    bool rewardEarned; // for rewarded ads
};

class Screen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screen, CloseButtonAndReward) {
    const ScreenCase& c = GetParam();
    HouseAdScreen screen;
    int earned = 0, closed = 0;
    bool watched = false;
    HouseAdScreen::Callbacks cb;
    cb.earned = [&] { ++earned; };
    cb.closed = [&](bool w) {
        ++closed;
        watched = w;
    };
    ASSERT_TRUE(screen.present("Admob", c.format, "unit", cb));
    // The refused ad must not disturb the one on screen, whose callbacks are counted below.
    EXPECT_FALSE(screen.present("Unity", AdFormat::Interstitial, "other", {})); // one at a time
    // The half step rounds the time to a whole number of ticks, so float error in t cannot add or
    // lose one near the limit. A closeAt of 0 gives no tick at all.
    for (float t = 0; t + kDt / 2 < c.closeAt; t += kDt) screen.tick(kDt);
    // A refused close changes nothing: the closed callback does not run and the screen stays busy.
    EXPECT_EQ(screen.close(), c.closes);
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    // Only rewarded ads have a reward, so for the other formats that column of the table is not
    // checked.
    if (c.format == AdFormat::Rewarded) {
        EXPECT_EQ(earned, c.rewardEarned ? 1 : 0);
        EXPECT_EQ(watched, c.rewardEarned);
    }
    EXPECT_EQ(screen.busy(), !c.closes);
}

// 1.9 and 2.0 lie on either side of the moment an interstitial can be closed. A rewarded ad can
// already be closed at 3 seconds, but pays only when watched for its full 5.
const ScreenCase kScreenCases[] = {
    {"InterstitialTooEarly", AdFormat::Interstitial, 1.9f, false, false},
    {"InterstitialAfterTwoSeconds", AdFormat::Interstitial, 2.0f, true, false},
    {"RewardedSkipped", AdFormat::Rewarded, 3.0f, true, false},
    {"RewardedWatched", AdFormat::Rewarded, 5.0f, true, true},
    {"AppOpenAtOnce", AdFormat::AppOpen, 0.0f, true, false},
};

// The case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, Screen, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAds, OfflineNetworksNeverLoadAndTheGameShowsNothing) {
    AdNetworks::Setup setup;
    setup.admob = setup.unity = NetworkMode::Offline;
    // Every format is switched on, so nothing stays off the screen merely because of the scene's
    // settings.
    AdsWorld w(R"("SDK":"Both","priority":"Admob","EnableUnityBanner":true,"RequestAppOpenAd":true)", setup);
    runFor(w.rt, 3);
    w.ads->ShowAppOpenAd();
    w.ads->ShowBannerAds();
    w.ads->ShowInterAds();
    w.ads->ShowRewardedAds(RewardCallback(w.target(), &RewardTarget::Grant));
    // Waits well past the requests, so that a late answer would still be noticed.
    runFor(w.rt, 10);
    EXPECT_FALSE(w.ads->AdmobInitialized);
    EXPECT_FALSE(w.ads->unityInitialized());
    EXPECT_EQ(w.showing(), "");
    EXPECT_TRUE(w.net->screen().banners().empty());
    EXPECT_EQ(w.target()->granted, 0);
}

TEST(HouseAds, DesktopDefaultsLoadAfterAShortDelayOverAPausedGame) {
    registerAll();
    // Preferences set by another test could change the result; Removeads, for one, stops
    // interstitials.
    eng::Prefs::use(nullptr);
    eng::Runtime rt;
    rt.addSceneSource("S", adsScene(R"("SDK":"Admob")"));
    ASSERT_TRUE(rt.loadSceneNow("S"));
    AdNetworks* net = rt.service<AdNetworks>(); // the ad service brought the default networks
    ASSERT_NE(net, nullptr);
    AdsManager* ads = AdsManager::Instance.get();
    // Game time stands still from here on, so the simulated load delay has to run on unscaled time
    // or the ads would never be ready.
    eng::Time::setTimeScale(0);
    frames(rt, 6);
    ASSERT_TRUE(ads->AdmobInitialized);
    // After six frames the network is initialised but the load is still under way; the half second
    // below completes it.
    EXPECT_FALSE(ads->interstitialAd);
    runFor(rt, 0.5f);
    EXPECT_TRUE(ads->admobInterstitialReady());
    // The time scale is shared by the whole process, and later tests expect it to be running.
    eng::Time::setTimeScale(1);
    eng::Log::setEnabled(true);
}

TEST(HouseAds, OverlayMirrorsTheScreenAndItsCloseButtonWorksFromAHook) {
    // The extra objects below include a Probe, so its type must be known before AdsWorld loads the
    // scene.
    testing_support::registerProbes();
    // The extra text continues the scene's object list, hence the leading comma.
    AdsWorld w(R"("SDK":"Admob")", AdsWorld::fastSetup(),
               R"(,{"name":"Overlay","components":[{"type":"HouseAdOverlay","Panel":"Overlay/Panel",
                   "CloseButton":"Overlay/Panel/Close"}],
                 "children":[{"name":"Panel","active":false,"children":[{"name":"Close","active":false}]}]},
                 {"name":"Button","components":[{"type":"Probe",
                   "onPoke":[{"target":"Overlay","component":"HouseAdOverlay","call":"Close"}]}]})");
    w.settle();
    auto* overlay = w.rt.find("Overlay")->getComponent<HouseAdOverlay>();
    ASSERT_NE(overlay, nullptr);
    w.ads->ShowInterAds();
    runFor(w.rt, 0.1f);
    EXPECT_TRUE(overlay->Showing);
    EXPECT_EQ(overlay->Format, "interstitial");
    EXPECT_EQ(overlay->AdUnit, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_TRUE(w.rt.find("Overlay/Panel")->activeSelf());
    // The panel shows with the ad, but the close button stays hidden until closing is allowed.
    EXPECT_FALSE(w.rt.find("Overlay/Panel/Close")->activeSelf());
    auto* button = w.rt.find("Button")->getComponent<testing_support::Probe>();
    button->FireHook(); // too early
    EXPECT_TRUE(overlay->Showing);
    // Together with the 0.1 seconds above this passes the two-second limit for interstitials.
    runFor(w.rt, 2);
    EXPECT_TRUE(overlay->Closable);
    EXPECT_TRUE(w.rt.find("Overlay/Panel/Close")->activeSelf());
    button->FireHook();
    // Closing through the hook updates the overlay within the same call, with no frame in between.
    EXPECT_FALSE(overlay->Showing);
    EXPECT_FALSE(w.rt.find("Overlay/Panel")->activeSelf());
}

TEST(HouseAds, AutoCloseEndsARewardedAdAfterItsCountdown) {
    // The scene uses Text components, so the types must be registered before it is loaded.
    eng::registerUi(eng::Registry::instance());
    eng::registerInput(eng::Registry::instance());
    AdsWorld w(R"("SDK":"Admob")", AdsWorld::fastSetup(),
               R"(,{"name":"Overlay","components":[{"type":"HouseAdOverlay","AutoClose":true,
                   "Title":"Overlay/Title","CountdownText":"Overlay/Count"}],
                 "children":[{"name":"Title","components":[{"type":"Text"}]},
                             {"name":"Count","components":[{"type":"Text"}]}]})");
    w.settle();
    auto* title = w.rt.find("Overlay/Title")->getComponent<eng::Text>();
    auto* count = w.rt.find("Overlay/Count")->getComponent<eng::Text>();
    RewardTarget* t = w.target();
    w.ads->ShowRewardedAds(RewardCallback(t, &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    EXPECT_EQ(w.showing(), "Admob rewarded");
    EXPECT_EQ(title->text, "Admob rewarded");
    // The countdown rounds up. About 0.3 seconds in, 4.7 remain and it reads 5; at about 4.8
    // seconds, 0.2 remain and it reads 1. By 5.3 the ad has closed itself.
    EXPECT_EQ(count->text, "5");
    runFor(w.rt, 4.5f);
    EXPECT_EQ(count->text, "1");
    runFor(w.rt, 0.5f);
    EXPECT_EQ(w.showing(), "");
    EXPECT_EQ(title->text, "");
    // The reward reaches the game through the queue, so it is granted on a frame after the ad has
    // closed.
    frames(w.rt, 2);
    EXPECT_EQ(t->granted, 1);
}

TEST(HouseAds, DumpListsRequestsAndWhatWasShownPerNetworkAndFormat) {
    AdsWorld w(R"("SDK":"Both","priority":"Unity")");
    w.settle();
    w.ads->ShowInterAds();
    // Just past the two seconds after which an interstitial can be closed; an earlier close would
    // be refused and leave no closed entry.
    runFor(w.rt, 2.1f);
    w.net->screen().close();
    w.unity().initializationFails = true; // no effect now: it is already initialised
    eng::Prefs::setInt("Removeads", 1);
    w.ads->ShowInterAds();
    frames(w.rt, 2);
    nlohmann::json ads = eng::dumpState(w.rt)["ads"];
    // Entries are in the order they happened. The last request was stopped before a network was
    // chosen, so its network is null, it carries an outcome, and no shown entry follows.
    nlohmann::json expected = nlohmann::json::parse(R"([
        {"event":"requested","network":"Unity","format":"interstitial","via":"ShowInterAds"},
        {"event":"shown","network":"Unity","format":"interstitial","unit":"Interstitial_Android"},
        {"event":"closed","network":"Unity","format":"interstitial","unit":"Interstitial_Android"},
        {"event":"requested","network":null,"format":"interstitial","via":"ShowInterAds","outcome":"ads removed"}
    ])");
    EXPECT_EQ(ads, expected);
    // The section can also be had without a runtime, and both ways must give the same list.
    EXPECT_EQ(servicesDumpSection()["ads"], expected);
}

} // namespace
