// The AdMob side: initialisation per adapter, one loaded ad of each full-screen format
// kept ready and reloaded after a close, failed loads and shows, app-open expiry and
// the banner view.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"

using namespace game;
using namespace ads_test;
using Lines = std::vector<std::string>;

namespace {

// The serial tells two loads of one format apart. std::stoi stops at the first character that is
// not a digit, so "{ house ad #5 for ... }" is cut to "5 for ... }" and gives 5.
int serialOf(const admob::FullScreenAd& ad) {
    // "{ house ad #N for ... }"
    const std::string r = ad.responseInfo();
    // Without a '#', find returns npos and npos + 1 wraps to 0, so the whole text goes to
    // std::stoi, which throws on the leading brace. The test then fails instead of comparing a
    // made-up serial.
    return std::stoi(r.substr(r.find('#') + 1));
}

TEST(AdmobFormats, EachReadyAdapterRequestsEveryFormatAndTheLastLoadIsHeld) {
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
    // The adapters have to be in place before settle(), because initialisation answers for them in
    // there. The log capture is opened before it for the same reason.
    w.admob().adapters = {{"HouseA", admob::AdapterState::Ready}, {"HouseB", admob::AdapterState::Ready}};
    eng::LogCapture log;
    w.settle();
    EXPECT_EQ(log.count(" Admob: Adapter: HouseA is initialized."), 1);
    EXPECT_EQ(log.count(" Admob: Adapter: HouseB is initialized."), 1);
    // Two ready adapters with one request per format each make 2.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(w.admob().loadRequests(f), 2) << formatName(f);
    EXPECT_EQ(w.admob().loadRequests(AdFormat::Banner), 0); // banners only when asked for
    ASSERT_TRUE(w.ads->interstitialAd && w.ads->rewardedAd && w.ads->appOpenAd);
    // Serials in load order: app-open, interstitial, rewarded for HouseA (1-3), then HouseB
    // (4-6). The later load of each pair is held, the earlier one released.
    EXPECT_EQ(serialOf(*w.ads->appOpenAd), 4);
    EXPECT_EQ(serialOf(*w.ads->interstitialAd), 5);
    EXPECT_EQ(serialOf(*w.ads->rewardedAd), 6);
    EXPECT_EQ(w.admob().destroyed(AdFormat::Interstitial), 1);
    EXPECT_TRUE(log.contains(" Admob: Interstitial Ads loaded with response: { house ad #"));
}

// The flag and the loaded ads can disagree. HouseA is ready and gets its requests out, then the
// answer for Other leaves AdmobInitialized false while the interstitial already loaded stays
// usable. The order of the adapter list is therefore part of the test.
TEST(AdmobFormats, ANotReadyAdapterListedLastLeavesAdmobUninitialisedButItsAdsLoaded) {
    for (const char* sdk : {"Admob", "Both"}) {
        SCOPED_TRACE(sdk);
        AdsWorld w(std::string(R"("priority":"Admob","SDK":")") + sdk + "\"");
        w.admob().adapters = {{"HouseA", admob::AdapterState::Ready}, {"Other", admob::AdapterState::NotReady}};
        eng::LogCapture log;
        w.settle();
        EXPECT_FALSE(w.ads->AdmobInitialized);
        // The level is checked together with the text, so the same words logged as plain
        // information would not pass.
        bool notReadyError = false;
        for (const eng::LogLine& l : log.lines())
            notReadyError |= l.level == eng::LogLevel::Error && l.text == " Admob: Adapter: Other not ready.";
        EXPECT_TRUE(notReadyError);
        ASSERT_TRUE(w.ads->admobInterstitialReady());
        // The banner is asked for in both runs and must stay away in both, unlike the
        // interstitial, which "Both" lets through on the strength of the loaded ad alone.
        w.ads->ShowBannerAds();
        w.ads->ShowInterAds();
        runFor(w.rt, 0.2f);
        // Alone, AdMob must be initialised; with Unity configured a loaded interstitial is enough.
        EXPECT_EQ(w.showing(), std::string(sdk) == "Both" ? "Admob interstitial" : "");
        EXPECT_TRUE(w.net->screen().banners().empty());
    }
}

TEST(AdmobFormats, ClosedAdsAreReplacedWithAFreshLoad) {
    AdsWorld w(R"("SDK":"Admob")");
    // The rewarded countdown lasts 0.5 s, so the 2.1 s run before the close outlasts it and this
    // is a close after a full view. An early close has its own test below.
    w.net->screen().rewardedLength = 0.5f;
    w.settle();
    struct Step {
        AdFormat format;
        Lines closeLines;
    };
    for (const Step& s : {Step{AdFormat::Interstitial,
                               {" Admob: Interstitial ad closed.",
                                " Admob: Requesting Interstitial Ads with ID: ca-app-pub-3940256099942544/1033173712"}},
                          Step{AdFormat::Rewarded,
                               {" Admob: Rewarded ad closed.",
                                " Admob: Requesting Rewarded Ads with ID: ca-app-pub-3940256099942544/5224354917"}}}) {
        SCOPED_TRACE(formatName(s.format));
        // The count is taken before the show, so the check further down measures the one load that
        // the close adds.
        const int loadsBefore = w.admob().loadRequests(s.format);
        if (s.format == AdFormat::Interstitial)
            w.ads->ShowAdmobInterAds();
        else
            w.ads->ShowAdmobRewardedAds();
        // An ad that is on screen no longer counts as ready, and its replacement is not requested
        // until it closes.
        frames(w.rt, 1);
        EXPECT_FALSE(s.format == AdFormat::Interstitial ? w.ads->admobInterstitialReady()
                                                        : w.ads->admobRewardedReady());
        runFor(w.rt, 2.1f);
        // Opened only now, so that the lines of the show itself stay out of the comparison.
        eng::LogCapture log;
        ASSERT_TRUE(w.net->screen().close());
        frames(w.rt, 1);
        Lines got = texts(log);
        // Only the first two lines are pinned, the close and the new request. Taking the minimum
        // keeps resize from padding a shorter log with empty strings, which would blur the failure
        // message.
        got.resize(std::min<size_t>(got.size(), 2));
        EXPECT_EQ(got, s.closeLines);
        EXPECT_EQ(w.admob().loadRequests(s.format), loadsBefore + 1);
        // The request goes out in the frame after the close. One more frame gives its answer time
        // to arrive.
        frames(w.rt, 1);
        EXPECT_TRUE(s.format == AdFormat::Interstitial ? w.ads->admobInterstitialReady() : w.ads->admobRewardedReady());
    }
}

struct FailCase {
    const char* name;
    AdFormat format;
    // What the network answers for this one format; the other formats keep their normal result.
    LoadResult load;
    const char* line; // the exact error line
};

class FailedLoad : public ::testing::TestWithParam<FailCase> {};

// Each row breaks one format before start-up, then checks three things: one error line with the
// exact text, no second request later on, and a direct show that puts nothing on screen and logs
// only that the ad is not ready.
TEST_P(FailedLoad, IsLoggedAndTheFormatStaysEmptyForTheRun) {
    const FailCase& c = GetParam();
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
    w.admob().format(c.format).load = c.load;
    eng::LogCapture log;
    w.settle();
    int errors = 0;
    for (const eng::LogLine& l : log.lines())
        if (l.level == eng::LogLevel::Error && l.text == c.line) ++errors;
    EXPECT_EQ(errors, 1);
    // Two more seconds give a delayed retry the chance to show up in the request count.
    runFor(w.rt, 2);
    EXPECT_EQ(w.admob().loadRequests(c.format), 1); // never retried
    // Drops the start-up lines, so the comparisons below see only what the direct show logs.
    log.clear();
    switch (c.format) {
    case AdFormat::Interstitial:
        EXPECT_FALSE(w.ads->interstitialAd);
        w.ads->ShowAdmobInterAds();
        EXPECT_EQ(texts(log), (Lines{" Admob: Showing Admob Inter Ads", " Admob: Interstitial Ads not ready"}));
        break;
    case AdFormat::Rewarded:
        EXPECT_FALSE(w.ads->rewardedAd);
        w.ads->ShowAdmobRewardedAds();
        EXPECT_EQ(texts(log),
                  (Lines{" Admob: Showing Admob Rewarded Video Ads", " Admob: Rewarded ad is not ready yet."}));
        break;
    // Among the rows of kFailCases only the app-open ones get here. A row for another format would
    // need its own case.
    default:
        EXPECT_FALSE(w.ads->appOpenAd);
        w.ads->ShowAppOpenAd();
        EXPECT_EQ(texts(log), Lines{" Admob: AppOpen Ads not ready"});
        break;
    }
    EXPECT_EQ(w.showing(), "");
}

// The wording differs by format and is matched exactly. The interstitial error carries code,
// domain and message, the app-open error only the message, and the app-open lines start without
// the leading space the others have.
const FailCase kFailCases[] = {
    {"InterstitialError", AdFormat::Interstitial, LoadResult::Error,
     " Admob: Interstitial Ads Failed to load: Code: 3, Domain: house-ads, Message: No house ad for "
     "ca-app-pub-3940256099942544/1033173712"},
    // An answer with neither ad nor error is a failure with an empty reason.
    {"InterstitialNeither", AdFormat::Interstitial, LoadResult::Neither, " Admob: Interstitial Ads Failed to load: "},
    {"RewardedNeither", AdFormat::Rewarded, LoadResult::Neither, " Admob: Rewarded Ads Failed to load: "},
    {"AppOpenError", AdFormat::AppOpen, LoadResult::Error,
     "Admob: AppOpen ad failed to load with error: No house ad to fill the request."},
    {"AppOpenNeither", AdFormat::AppOpen, LoadResult::Neither, "Admob: AppOpen ad failed to load."},
};

// The row name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Formats, FailedLoad, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdmobFormats, ARequestThatFailsLeavesNoDestroyedAdBehind) {
    AdsWorld w(R"("SDK":"Admob")");
    w.settle();
    // A second owner keeps the ad object alive after the service lets go of it, so its state can
    // still be asked for below.
    std::shared_ptr<admob::InterstitialAd> old = w.ads->interstitialAd;
    ASSERT_TRUE(old);
    // Changed after start-up, so the first load succeeds and only the request below fails.
    w.admob().interstitial.load = LoadResult::Error;
    w.ads->RequestInterstitial();
    EXPECT_FALSE(w.ads->interstitialAd); // cleared at once, not kept as a destroyed ad
    // The old ad is unusable although this test still holds it: the request destroys it explicitly
    // and does not wait for the last owner to go.
    EXPECT_FALSE(old->canShow());
    frames(w.rt, 2);
    EXPECT_FALSE(w.ads->interstitialAd);
    w.ads->ShowInterAds();
    runFor(w.rt, 0.2f);
    EXPECT_EQ(w.showing(), "");
}

TEST(AdmobFormats, AFailedShowIsLoggedAndNotFollowedByALoad) {
    AdsWorld w(R"("SDK":"Admob")");
    w.admob().interstitial.failShow = true;
    w.settle();
    eng::LogCapture log;
    w.ads->ShowAdmobInterAds();
    frames(w.rt, 3);
    EXPECT_EQ(texts(log),
              (Lines{" Admob: Showing Admob Inter Ads",
                     " Admob: Interstitial ad failed to show with error: The house ad could not be played."}));
    // The 1 is the start-up load. A show that ends in a close would have made it 2, so after a
    // failed show the format stays empty until something requests it again.
    EXPECT_EQ(w.admob().loadRequests(AdFormat::Interstitial), 1);
}

TEST(AdmobFormats, RewardedClosedEarlyGrantsNothingAndReloads) {
    AdsWorld w(R"("SDK":"Admob")");
    w.settle();
    RewardTarget* t = w.target();
    w.ads->ShowRewardedAds(RewardCallback(t, &RewardTarget::Grant));
    runFor(w.rt, 3); // part of the countdown
    ASSERT_EQ(w.showing(), "Admob rewarded");
    eng::LogCapture log;
    ASSERT_TRUE(w.net->screen().close());
    frames(w.rt, 3);
    EXPECT_EQ(t->granted, 0);
    EXPECT_FALSE(log.contains("granted a reward"));
    // The start-up load plus one after the close: leaving early costs the reward but not the
    // reload.
    EXPECT_EQ(w.admob().loadRequests(AdFormat::Rewarded), 2);
    EXPECT_TRUE(w.ads->admobRewardedReady());
}

TEST(AdmobFormats, AppOpenExpiresAfterFourHoursAndIsNotReplaced) {
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
    // With the clock pinned, time moves only through advanceClock. The load happens at hour 1000,
    // so the expiry is exactly hour 1004 and can be compared for equality.
    w.net->pinClock(AdNetworks::Clock::time_point{} + std::chrono::hours(1000));
    w.settle();
    ASSERT_TRUE(w.ads->appOpenAd);
    EXPECT_EQ(w.ads->appOpenExpireTime, w.net->now() + std::chrono::hours(4));
    // This brings the clock to hour 1004, equal to the expiry and not past it. The ad is refused
    // already, so it is valid strictly before its expire time.
    w.net->advanceClock(std::chrono::hours(4));
    eng::LogCapture log;
    w.ads->ShowAppOpenAd();
    runFor(w.rt, 1);
    EXPECT_EQ(texts(log), Lines{" Admob: AppOpen Ads not ready"});
    EXPECT_EQ(w.showing(), "");
    // Refusing the expired ad does not request another, so the count stays at the start-up load.
    EXPECT_EQ(w.admob().loadRequests(AdFormat::AppOpen), 1);
}

TEST(AdmobFormats, AppOpenShownThenClosedClearsTheResumeSwitchAndLoadsTheNext) {
    AdsWorld w(R"("SDK":"Admob","RequestAppOpenAd":true)");
    w.settle();
    eng::LogCapture log;
    w.ads->ShowAppOpenAd();
    frames(w.rt, 1);
    ASSERT_TRUE(w.net->screen().close());
    frames(w.rt, 1);
    // The whole list is compared, order and repeats included, so the doubled line has to appear
    // twice. The request for the next ad comes last, after the close.
    EXPECT_EQ(texts(log), (Lines{" Admob: Showing AppOpen ads Ads", "Admob: App open ad opened.",
                                 "Show AppOpen Ads True False: False", "Show AppOpen Ads True False: False",
                                 "Admob: App open ad closed.",
                                 "Admob: Requesting AppOpen Ads with ID: ca-app-pub-3940256099942544/3419835294"}));
    // This is the switch the resume rule reads. It stays off although the next ad loads, so that
    // ad is reachable only through a direct ShowAppOpenAd.
    EXPECT_FALSE(w.ads->m_ShowAppOpenAd);
    frames(w.rt, 1);
    ASSERT_TRUE(w.ads->appOpenAd);
    EXPECT_TRUE(w.ads->appOpenAd->canShow());
    w.ads->DestroyAppOpenAd();
    EXPECT_FALSE(w.ads->appOpenAd);
    EXPECT_EQ(w.admob().destroyed(AdFormat::AppOpen), 2); // the shown one on reload, then this one
}

TEST(AdmobFormats, EachBannerRequestReplacesTheViewAndCloseHidesIt) {
    AdsWorld w(R"("SDK":"Admob")");
    w.settle();
    w.ads->ShowAdmobBanner();
    frames(w.rt, 1);
    ASSERT_TRUE(w.ads->isAdmobBanner);
    auto first = w.ads->bannerView;
    w.ads->ShowAdmobMedBanner();
    EXPECT_NE(w.ads->bannerView, first);
    // Counted before another frame runs: the old view is destroyed inside the new request, not
    // when the new view answers.
    EXPECT_EQ(w.admob().destroyed(AdFormat::Banner), 1);
    frames(w.rt, 1);
    // A single banner, 300 wide at the top right, shows that the second view took the place of the
    // first instead of joining it.
    ASSERT_EQ(w.net->screen().banners().size(), 1u);
    EXPECT_EQ(w.net->screen().banners()[0].position, "top right");
    EXPECT_EQ(w.net->screen().banners()[0].width, 300);
    w.ads->AdmobBannerCloseAction();
    EXPECT_FALSE(w.ads->isAdmobBanner);
    EXPECT_TRUE(w.net->screen().banners().empty());
    EXPECT_TRUE(w.ads->bannerView); // hidden, not destroyed
}

TEST(AdmobFormats, AnswerOfAReplacedBannerIsIgnored) {
    // The first view's load answer is still queued when the second view replaces it.
    AdsWorld w(R"("SDK":"Admob")");
    w.settle();
    w.admob().banner.load = LoadResult::Ad;
    w.ads->ShowAdmobBanner();
    // The result is switched between the two requests, so the first view has a success on its way
    // and the second an error. Only the error may count, which leaves isAdmobBanner false.
    w.admob().banner.load = LoadResult::Error;
    w.ads->ShowAdmobBanner();
    eng::LogCapture log;
    frames(w.rt, 1);
    EXPECT_FALSE(w.ads->isAdmobBanner);
    EXPECT_TRUE(log.contains(" Admob: Banner ads failed to load: No house ad to fill the request."));
}

TEST(AdmobFormats, WithoutAuthoredLiveIdsNothingLoads) {
    // Test ids are off and no live ids are given, so every id is empty. The requests are still
    // made, and the network turns them down with the message checked below.
    AdsWorld w(R"("SDK":"Admob","EnableTestIds":false)");
    eng::LogCapture log;
    w.settle();
    EXPECT_TRUE(log.contains(" Admob: Interstitial Ads Failed to load: Code: 1, Domain: house-ads, Message: "
                             "The ad unit id is empty."));
    w.ads->ShowBannerAds();
    frames(w.rt, 2);
    EXPECT_TRUE(log.contains(" Admob: Banner ads failed to load: The ad unit id is empty."));
    EXPECT_FALSE(w.ads->interstitialAd || w.ads->rewardedAd || w.ads->isAdmobBanner);
}

TEST(AdmobFormats, IosAsksToPauseInTheBackground) {
    for (const char* platform : {"Android", "IOS"}) {
        // The platform comes from the authored field, not from the machine the test runs on, so
        // both values can be checked in one run.
        AdsWorld w(std::string(R"("SDK":"Admob","m_Platform":")") + platform + "\"");
        w.settle();
        EXPECT_EQ(w.admob().iosPauseOnBackground, std::string(platform) == "IOS") << platform;
    }
}

} // namespace
