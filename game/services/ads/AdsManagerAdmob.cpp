// The AdMob side of the ad service: initialisation, the banner, and one loaded ad of
// each full-screen format kept ready and reloaded after it has been shown.
#include "engine/core/Log.h"
#include "game/services/ads/AdsManager.h"

namespace game {

using eng::Log;
using namespace admob;

// Runs once the caller has set the ids and platform. The answer comes back through onMain, so the
// adapter statuses are handled later on the main thread and not inside initialize. Without an SDK
// nothing is asked, and AdmobInitialized keeps its value.
void AdsManager::issueAdmobInitialization() {
    AdmobSdk* sdk = admobSdk();
    if (!sdk) return;
    // Set before initialize, so the setting is already in force when the SDK starts; other
    // platforms never receive the call.
    if (m_Platform == Platform::IOS) sdk->setIosPauseOnBackground(true);
    sdk->initialize(onMain(&AdsManager::onAdmobInitialized));
}

// Handles the adapters in the order reported, and the flag follows the last one: ready then not
// ready leaves it false, although the ready adapter has already started the loads. An empty status
// changes nothing.
void AdsManager::onAdmobInitialized(InitializationStatus status) {
    for (const AdapterStatus& a : status) {
        if (a.state != AdapterState::Ready) {
            AdmobInitialized = false;
            Log::error(" Admob: Adapter: " + a.name + " not ready.");
            continue;
        }
        Log::info(" Admob: Adapter: " + a.name + " is initialized.");
        AdmobInitialized = true;
        // These requests are issued once per ready adapter, so two ready adapters start two loads
        // of each format. When both answers can be shown, the load handlers keep the later ad and
        // destroy the earlier one.
        if (RequestAppOpenAd) RequestAdmobAppOpenAds();
        RequestInterstitial();
        RequestAdmobRewardedAds();
    }
}

// ---- banner ----

void AdsManager::ShowAdmobBanner() {
    Log::info(" Admob: Rectangle Banner show");
    RequestAdmobBanner(AdSize::Banner(), AdPosition::Top);
}

// Shares bannerView with ShowAdmobBanner, so asking for this size replaces a banner of the other
// size rather than adding a second one.
void AdsManager::ShowAdmobMedBanner() {
    Log::info(" Admob: MediumRectangle Banner show");
    RequestAdmobBanner(AdSize::MediumRectangle(), AdPosition::TopRight);
}

// Replaces the current banner view with a new one and starts loading it. The old view is destroyed
// first, even when no SDK is there to create its successor. In that case bannerView stays null,
// which the later handlers must allow for.
void AdsManager::RequestAdmobBanner(AdSize adSize, AdPosition bannerPosition) {
    Log::info(" Admob: Requesting Banner with ID: " + BannerAdsID);
    if (bannerView) {
        bannerView->destroy();
        bannerView.reset();
    }
    AdmobSdk* sdk = admobSdk();
    if (!sdk) return;
    bannerView = sdk->createBannerView(BannerAdsID, adSize, bannerPosition);
    if (!bannerView) return;
    // Answers of a view that has since been replaced are ignored.
    const int serial = ++bannerSerial_;
    // The callbacks capture this poster by value, not the service itself, so one that fires after
    // the service has gone has its work dropped instead of reaching a dead object.
    Post post = poster();
    bannerView->onLoaded = [post, serial] { post([serial](AdsManager& m) { m.onBannerLoaded(serial); }); };
    bannerView->onLoadFailed = [post, serial](AdError e) {
        post([serial, e](AdsManager& m) { m.onBannerLoadFailed(serial, e); });
    };
    bannerView->onOpened = [post] { post([](AdsManager&) { Log::info(" Admob: Banner Ads Opening"); }); };
    bannerView->onClicked = [post] { post([](AdsManager&) { Log::info(" Admob: Banner Ads Clicked"); }); };
    // Comes last, so that the callbacks are in place before any answer to the load can arrive.
    bannerView->load();
}

void AdsManager::onBannerLoaded(int serial) {
    // The serial alone is not enough: when a request destroys the old view but gets no new one,
    // the serial has not moved, and a late answer from the old view would still match. With
    // serials 1 and 2 issued, an answer carrying 1 is dropped here.
    if (serial != bannerSerial_ || !bannerView) return;
    isAdmobBanner = true;
    Log::info(" Admob: Banner add loaded.");
}

void AdsManager::onBannerLoadFailed(int serial, AdError error) {
    if (serial != bannerSerial_) return;
    Log::info(" Admob: Banner ads failed to load: " + error.message);
}

// The view is hidden but kept in bannerView; it is destroyed when the next banner request replaces
// it.
void AdsManager::AdmobBannerCloseAction() {
    Log::info(" Admob: Banner closing");
    if (bannerView) bannerView->hide();
    isAdmobBanner = false;
}

// ---- interstitial ----

void AdsManager::RequestInterstitial() {
    Log::info(" Admob: Requesting Interstitial Ads with ID: " + InterstitialAdsID);
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset(); // a destroyed ad is not kept as if it were ready
    }
    if (AdmobSdk* sdk = admobSdk()) sdk->loadInterstitial(InterstitialAdsID, onMain(&AdsManager::onInterstitialLoaded));
}

void AdsManager::onInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        // An answer with neither ad nor error still says it failed, with an empty reason.
        Log::error(" Admob: Interstitial Ads Failed to load: " + (error ? error->text : std::string()));
        return;
    }
    // Only an ad that can be shown takes the slot; otherwise the held ad, if there is one, stays.
    // The pointer comparison keeps an ad that is delivered twice from being destroyed and then
    // stored.
    if (ad->canShow()) {
        Log::info(" Admob: Interstitial Ads loaded with response: " + ad->responseInfo());
        if (interstitialAd && interstitialAd != ad) interstitialAd->destroy();
        interstitialAd = ad;
    }
    Post post = poster();
    ad->onOpened = [post] { post([](AdsManager&) { Log::info(" Admob: Interstitial ad opening."); }); };
    // Closing is what keeps the cycle going: the new request destroys the ad just shown and loads
    // its successor. It runs from the queue, so the ad is not destroyed inside its own callback.
    ad->onClosed = [post] {
        post([](AdsManager& m) {
            Log::info(" Admob: Interstitial ad closed.");
            m.RequestInterstitial();
        });
    };
    ad->onClicked = [post] { post([](AdsManager&) { Log::info(" Admob: Interstitial ad recorded a click."); }); };
    ad->onShowFailed = [post](AdError e) {
        post([e](AdsManager&) { Log::info(" Admob: Interstitial ad failed to show with error: " + e.message); });
    };
}

void AdsManager::ShowAdmobInterAds() {
    Log::info(" Admob: Showing Admob Inter Ads");
    if (!admobInterstitialReady()) {
        Log::error(" Admob: Interstitial Ads not ready");
        journal("not ready", "Admob", "interstitial");
        return;
    }
    interstitialAd->show();
}

// ---- rewarded ----

void AdsManager::RequestAdmobRewardedAds() {
    Log::info(" Admob: Requesting Rewarded Ads with ID: " + RewardedAdsID);
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    if (AdmobSdk* sdk = admobSdk()) sdk->loadRewarded(RewardedAdsID, onMain(&AdsManager::onRewardedLoaded));
}

// Follows the same rules as onInterstitialLoaded. The callbacks set here only log and reload; the
// reward itself travels through the handler given to show.
void AdsManager::onRewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        Log::error(" Admob: Rewarded Ads Failed to load: " + (error ? error->text : std::string()));
        return;
    }
    if (ad->canShow()) {
        Log::info(" Admob: Rewarded Ads loaded with response: " + ad->responseInfo());
        if (rewardedAd && rewardedAd != ad) rewardedAd->destroy();
        rewardedAd = ad;
    }
    Post post = poster();
    ad->onOpened = [post] { post([](AdsManager&) { Log::info(" Admob: Rewarded ad opening."); }); };
    ad->onClosed = [post] {
        post([](AdsManager& m) {
            Log::info(" Admob: Rewarded ad closed.");
            m.RequestAdmobRewardedAds();
        });
    };
    ad->onClicked = [post] { post([](AdsManager&) { Log::info(" Admob: Rewarded ad recorded a click."); }); };
    ad->onShowFailed = [post](AdError e) {
        post([e](AdsManager&) { Log::info(" Admob: Rewarded ad failed to show with error: " + e.message); });
    };
}

void AdsManager::ShowAdmobRewardedAds() {
    Log::info(" Admob: Showing Admob Rewarded Video Ads");
    if (!admobRewardedReady()) {
        Log::error(" Admob: Rewarded ad is not ready yet.");
        journal("not ready", "Admob", "rewarded");
        return;
    }
    // The reward handler is passed for this one show. It reads RewardAction when the answer is
    // processed, not now, so the callback must already be stored before this call.
    rewardedAd->show(onMain(&AdsManager::onRewardEarned));
}

// The type and amount that AdMob reports are ignored; what the player gets is decided entirely by
// RewardAction.
void AdsManager::onRewardEarned(Reward) {
    Log::info(" Admob: Rewarded ad granted a reward.");
    // A callback whose screen has gone counts as missing.
    if (!RewardAction.invoke()) Log::error(" Admob: Rewarded Action missing");
}

// ---- app-open ----

void AdsManager::RequestAdmobAppOpenAds() {
    Log::info("Admob: Requesting AppOpen Ads with ID: " + AppOpenAdsID);
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd.reset();
    }
    if (AdmobSdk* sdk = admobSdk())
        sdk->loadAppOpen(AppOpenAdsID, Orientation::Portrait, onMain(&AdsManager::onAppOpenLoaded));
}

// Unlike the other two formats, the ad is stored without asking canShow; ShowAppOpenAd makes that
// test at the moment of showing.
void AdsManager::onAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    if (error) {
        Log::error("Admob: AppOpen ad failed to load with error: " + error->message);
        return;
    }
    if (!ad) {
        Log::error("Admob: AppOpen ad failed to load.");
        return;
    }
    Log::info("Admob: AppOpen ad loaded.");
    if (appOpenAd && appOpenAd != ad) appOpenAd->destroy();
    appOpenAd = ad;
    // The lifetime counts from the moment the answer is handled, not from the request. With the
    // default four hours, an ad handled at 10:00 can be shown until just before 14:00, and at
    // 14:00 exactly it is refused.
    appOpenExpireTime = now() + APPOPEN_TIMEOUT;
    Post post = poster();
    ad->onOpened = [post] {
        post([](AdsManager& m) {
            Log::info("Admob: App open ad opened.");
            m.ShowAppOpenAdsTrueFalse(false);
        });
    };
    ad->onClosed = [post] {
        post([](AdsManager& m) {
            m.ShowAppOpenAdsTrueFalse(false);
            Log::info("Admob: App open ad closed.");
            m.RequestAdmobAppOpenAds();
        });
    };
    ad->onShowFailed = [post](AdError e) {
        post([e](AdsManager&) { Log::error("Admob: App open ad failed to show with error: " + e.message); });
    };
}

void AdsManager::ShowAppOpenAd() {
    // The null test must come first, since the other tests rely on an ad being there. It also
    // makes a leftover expiry time harmless after the ad has been destroyed.
    if (appOpenAd && appOpenAd->canShow() && now() < appOpenExpireTime) {
        Log::info(" Admob: Showing AppOpen ads Ads");
        journal("requested", "Admob", "appOpen", {{"via", "ShowAppOpenAd"}});
        appOpenAd->show();
        return;
    }
    Log::error(" Admob: AppOpen Ads not ready");
    journal("not ready", "Admob", "appOpen", {{"via", "ShowAppOpenAd"}});
}

void AdsManager::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->destroy();
    // Clearing the pointer makes later calls see no ad, so a second call does nothing and
    // ShowAppOpenAd reports not ready.
    appOpenAd.reset();
}

} // namespace game
