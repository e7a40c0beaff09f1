// The Unity Ads side: initialisation and the placements it loads, completed and
// skipped shows, reloads, and the banner's shown and hidden answers.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"

using namespace game;
using namespace ads_test;
using Lines = std::vector<std::string>;
using Strings = std::vector<std::string>;

namespace {

TEST(UnityFormats, InitialisationLoadsTheBannerOnlyWhenSwitchedOn) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner);
        AdsWorld w(std::string(R"("SDK":"Unity","EnableUnityBanner":)") + (banner ? "true" : "false"));
        // Capturing starts before the world settles, since the lines checked below are logged
        // during initialisation and loading.
        eng::LogCapture log;
        w.settle();
        Strings expected = {"Interstitial_Android", "Rewarded_Android"};
        // The comparison includes order: the banner is requested ahead of the other two.
        if (banner) expected.insert(expected.begin(), "Banner_Android");
        EXPECT_EQ(w.unity().loadRequests, expected);
        EXPECT_TRUE(log.contains(" Unity Ads IDs: house-game"));
        EXPECT_TRUE(log.contains(" Unity Ads initialization complete."));
        EXPECT_TRUE(log.contains(" Loading Unity Ads"));
        EXPECT_TRUE(log.contains(" Unity Ads Loaded: Rewarded_Android"));
        // Comparing with the flag checks both cases: the line must be there with the banner on and
        // absent with it off.
        EXPECT_EQ(log.contains(" Unity banner Loading"), banner);
        w.ads->ShowBannerAds();
        frames(w.rt, 1);
        EXPECT_EQ(w.ads->isUnityBanner, banner);
    }
}

TEST(UnityFormats, FailedInitialisationIsLoggedAndEveryLaterRequestDoesNothing) {
    AdsWorld w(R"("SDK":"Unity","EnableUnityBanner":true,"UnityID_Adroid":"")");
    eng::LogCapture log;
    w.settle();
    bool found = false;
    // Level and text must match on the same line; a search by text alone would also accept it as
    // an ordinary message.
    for (const eng::LogLine& l : log.lines())
        found |=
            l.level == eng::LogLevel::Error &&
            l.text == " Unity Ads Initialization Failed. \nError: INVALID_ARGUMENT\n Message: The game id is empty.";
    EXPECT_TRUE(found);
    // Loads follow only a successful initialisation, so none of the placements is ever requested.
    EXPECT_TRUE(w.unity().loadRequests.empty());
    w.ads->ShowInterAds();
    w.ads->ShowBannerAds();
    w.ads->ShowRewardedAds(RewardCallback(w.target(), &RewardTarget::Grant));
    runFor(w.rt, 1);
    EXPECT_EQ(w.showing(), "");
    EXPECT_TRUE(w.net->screen().banners().empty());
    EXPECT_EQ(w.unity().initializeCalls, 1); // no retry
}

struct RewardedCase {
    const char* name;
    float watchFor;                                     // seconds before the close button
    // When empty, the network decides by how long the ad was watched.
    std::optional<unityads::ShowCompletionState> state; // the network's own verdict, if forced
    int granted;
};

class UnityRewarded : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(UnityRewarded, OnlyACompletedShowGrantsAndEveryEndReloads) {
    const RewardedCase& c = GetParam();
    AdsWorld w(R"("SDK":"Unity")");
    w.unity().completionOverride = c.state;
    w.settle();
    RewardTarget* t = w.target();
    w.ads->ShowRewardedAds(RewardCallback(t, &RewardTarget::Grant));
    runFor(w.rt, 0.3f);
    ASSERT_EQ(w.showing(), "Unity rewarded");
    EXPECT_FALSE(w.unity().loaded("Rewarded_Android")); // one show per load
    runFor(w.rt, c.watchFor);
    // Capturing starts after the ad is up, so the first lines are those of its end.
    eng::LogCapture log;
    ASSERT_TRUE(w.net->screen().close());
    frames(w.rt, 2);
    EXPECT_EQ(t->granted, c.granted);
    Lines got = texts(log);
    // Only the first three lines are compared, as lines about the new load may follow. The minimum
    // keeps a shorter list from being padded with empty strings.
    got.resize(std::min<size_t>(got.size(), 3));
    // These lines are the same for a skipped show, the one about the reward included, so only the
    // granted count tells whether the player was paid.
    EXPECT_EQ(got, (Lines{" Unity Ads show Completed: Rewarded_Android", " Rewarded ads completed: Assigning reward.",
                          " Unity rewarded Loading"}));
    EXPECT_FALSE(log.contains("Rewarded Action missing"));
    EXPECT_TRUE(w.unity().loaded("Rewarded_Android"));
}

// 5.1 seconds is just past the full length. The last case is watched as long as the first but
// grants nothing, so the network's verdict decides and not the time.
const RewardedCase kRewardedCases[] = {
    {"WatchedToTheEnd", 5.1f, std::nullopt, 1},
    {"Skipped", 2.0f, std::nullopt, 0},
    {"UnknownEnd", 5.1f, unityads::ShowCompletionState::Unknown, 0},
};

INSTANTIATE_TEST_SUITE_P(Ends, UnityRewarded, ::testing::ValuesIn(kRewardedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnityFormats, InterstitialAndRewardedSharingAnIdCountAsTheInterstitial) {
    AdsWorld w(R"("SDK":"Unity","UnityAndroidPlacemenntIDs":{"InterPlacementID":"Rewarded_Both",
                  "RewardedPlacementID":"Rewarded_Both"})");
    w.settle();
    RewardTarget* t = w.target();
    w.ads->ShowRewardedAds(RewardCallback(t, &RewardTarget::Grant));
    // Watched past its full length, so a missing reward cannot be put down to skipping.
    runFor(w.rt, 0.3f + HouseAdScreen::kRewardedLength + 0.1f);
    eng::LogCapture log;
    ASSERT_TRUE(w.net->screen().close());
    frames(w.rt, 2);
    // The end of a show is recognised by its placement id. With both ids equal, the interstitial's
    // handling takes it: no reward, and the interstitial is loaded again.
    EXPECT_EQ(t->granted, 0);
    EXPECT_EQ(texts(log), (Lines{" Unity Ads show Completed: Rewarded_Both", " Unity inter Loading",
                                 " Unity Ads Loaded: Rewarded_Both"}));
}

TEST(UnityFormats, ShowingBeforeTheLoadFailsAndIsNotFollowedByALoad) {
    AdsWorld w(R"("SDK":"Unity")");
    // Set before the world settles, so the load is requested but never answered and the placement
    // stays unready.
    w.unity().placements["Interstitial_Android"].load = LoadResult::NoAnswer;
    w.settle();
    const size_t loads = w.unity().loadRequests.size();
    eng::LogCapture log;
    w.ads->ShowUnityInter();
    frames(w.rt, 3);
    EXPECT_EQ(texts(log), (Lines{" Unity inter show", " Unity Ads failed to show: Interstitial_Android"}));
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Info); // an ordinary line, not an error
    // A show that ends brings a reload, but one that fails to start does not, so the count stays
    // where it was after settling.
    EXPECT_EQ(w.unity().loadRequests.size(), loads);
}

TEST(UnityFormats, FailedPlacementLoadIsLoggedAndNotRetried) {
    AdsWorld w(R"("SDK":"Unity")");
    w.unity().placements["Rewarded_Android"].load = LoadResult::Error;
    eng::LogCapture log;
    w.settle();
    // Leaves time for a second attempt, so the count of one below means that none was made.
    runFor(w.rt, 2);
    EXPECT_EQ(log.count(" Unity Ads failed to Load: Rewarded_Android"), 1);
    EXPECT_EQ(std::count(w.unity().loadRequests.begin(), w.unity().loadRequests.end(), "Rewarded_Android"), 1);
}

TEST(UnityFormats, BannerAtItsPositionAndTheFlagFollowsShownAndHidden) {
    AdsWorld w(R"("SDK":"Unity","EnableUnityBanner":true,"bannerPositionUnity":"BottomCenter")");
    w.settle();
    w.ads->ShowUnityBanner();
    EXPECT_FALSE(w.ads->isUnityBanner); // the shown answer is applied on the next frame
    frames(w.rt, 1);
    EXPECT_TRUE(w.ads->isUnityBanner);
    ASSERT_EQ(w.net->screen().banners().size(), 1u);
    EXPECT_EQ(w.net->screen().banners()[0].position, "BottomCenter");
    // For Unity this takes the banner off the screen and clears the flag once the hidden answer is
    // applied.
    w.ads->DestroyBanner();
    frames(w.rt, 1);
    EXPECT_FALSE(w.ads->isUnityBanner);
    EXPECT_TRUE(w.net->screen().banners().empty());
    EXPECT_TRUE(w.unity().loaded("Banner_Android")); // hidden, not destroyed: it can come back
    w.ads->ShowBannerAds();
    frames(w.rt, 1);
    EXPECT_TRUE(w.ads->isUnityBanner);
}

TEST(UnityFormats, NotPresentNetworkLeavesAdmobToServe) {
    AdNetworks::Setup setup = AdsWorld::fastSetup();
    setup.unityPresent = false;
    AdsWorld w(R"("SDK":"Both","priority":"Unity","EnableUnityBanner":true)", setup);
    eng::LogCapture log;
    w.settle();
    // The ids are logged even though the network is absent, so this line does not mean that Unity
    // can serve.
    EXPECT_TRUE(log.contains(" Unity Ads IDs: house-game"));
    w.ads->ShowInterAds();
    runFor(w.rt, 0.2f);
    // Unity has priority in this scene but has nothing ready, so the request falls through to
    // AdMob.
    EXPECT_EQ(w.showing(), "Admob interstitial");
}

} // namespace
