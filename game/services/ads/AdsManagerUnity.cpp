// The Unity Ads side of the ad service: initialisation, then the banner, interstitial
// and rewarded placements, each reloaded after a completed show.
#include "engine/core/Log.h"
#include "game/services/ads/AdsManager.h"

namespace game {

using eng::Log;
using namespace unityads;

// unityGameId must be chosen before this runs. EnableTestIds is passed on as the test mode, so for
// Unity Ads it switches a mode and does not swap ids.
void AdsManager::issueUnityInitialization() {
    Log::info(" Unity Ads IDs: " + unityGameId);
    UnityAdsSdk* sdk = unitySdk();
    if (!sdk) return;
    InitializationListener listener;
    listener.complete = onMain(&AdsManager::onUnityInitialized);
    listener.failed = onMain(&AdsManager::onUnityInitializationFailed);
    sdk->initialize(unityGameId, EnableTestIds, std::move(listener));
}

void AdsManager::onUnityInitialized() {
    Log::info(" Unity Ads initialization complete.");
    // This handler runs from the queue, some time after the SDK reported, so the state is asked
    // again before any placement is loaded.
    if (!unityInitialized()) return;
    Log::info(" Loading Unity Ads");
    if (EnableUnityBanner) LoadUnityBanner();
    LoadUnityInter();
    LoadUnityRewarded();
}

// Only logs; no placement is loaded from here.
void AdsManager::onUnityInitializationFailed(InitializationError error, std::string message) {
    Log::error(std::string(" Unity Ads Initialization Failed. \nError: ") + errorName(error) +
               "\n Message: " + message);
}

// One kind of listener serves the banner, interstitial and rewarded loads; the handlers tell them
// apart only by the placement id they receive.
LoadListener AdsManager::unityLoadListener() {
    LoadListener l;
    l.loaded = onMain(&AdsManager::onUnityLoaded);
    l.failed = onMain(&AdsManager::onUnityFailedToLoad);
    return l;
}

ShowListener AdsManager::unityShowListener() {
    ShowListener l;
    l.failed = onMain(&AdsManager::onUnityShowFailed);
    l.started = onMain(&AdsManager::onUnityShowStart);
    l.clicked = onMain(&AdsManager::onUnityShowClick);
    l.completed = onMain(&AdsManager::onUnityShowComplete);
    return l;
}

void AdsManager::LoadUnityBanner() {
    Log::info(" Unity banner Loading");
    if (UnityAdsSdk* sdk = unitySdk()) sdk->load(BannerPlacementID, unityLoadListener());
}

void AdsManager::LoadUnityInter() {
    Log::info(" Unity inter Loading");
    if (UnityAdsSdk* sdk = unitySdk()) sdk->load(InterPlacementID, unityLoadListener());
}

void AdsManager::LoadUnityRewarded() {
    Log::info(" Unity rewarded Loading");
    if (UnityAdsSdk* sdk = unitySdk()) sdk->load(RewardedPlacementID, unityLoadListener());
}

void AdsManager::onUnityLoaded(std::string placementId) { Log::info(" Unity Ads Loaded: " + placementId); }

void AdsManager::onUnityFailedToLoad(std::string placementId, LoadError, std::string) {
    Log::error(" Unity Ads failed to Load: " + placementId);
}

// Returns without a log line when Unity Ads is not initialised. isUnityBanner is not set here: it
// changes when the queued shown or hidden callback is processed, so it lags behind this call.
void AdsManager::ShowUnityBanner() {
    if (!unityInitialized()) return;
    Log::info(" Unity banner show");
    Post post = poster();
    BannerOptions options;
    options.shown = [post] { post([](AdsManager& m) { m.isUnityBanner = true; }); };
    options.hidden = [post] { post([](AdsManager& m) { m.isUnityBanner = false; }); };
    UnityAdsSdk* sdk = unitySdk();
    // The position is given before the banner is shown, so that this show already uses it.
    sdk->setBannerPosition(bannerPositionUnity);
    sdk->showBanner(BannerPlacementID, std::move(options));
}

// isUnityBanner is left alone here; the hidden callback registered in ShowUnityBanner clears it.
void AdsManager::UnityBannerClose() {
    Log::info(" Unity banner hiding");
    if (UnityAdsSdk* sdk = unitySdk()) sdk->hideBanner(false);
}

// There is no test that an ad is loaded, only that the SDK is initialised. A show that cannot go
// ahead is reported through onUnityShowFailed.
void AdsManager::ShowUnityInter() {
    Log::info(" Unity inter show");
    if (unityInitialized()) unitySdk()->show(InterPlacementID, unityShowListener());
}

void AdsManager::ShowUnityRewarded() {
    Log::info(" Unity rewarded show");
    if (unityInitialized()) unitySdk()->show(RewardedPlacementID, unityShowListener());
}

void AdsManager::onUnityShowFailed(std::string placementId, ShowError, std::string) {
    Log::info(" Unity Ads failed to show: " + placementId);
}

void AdsManager::onUnityShowStart(std::string placementId) { Log::info(" Unity Ads show start: " + placementId); }

void AdsManager::onUnityShowClick(std::string placementId) { Log::info(" Unity Ads show clicked: " + placementId); }

// The placement id decides what follows. With the Android ids, Interstitial_Android only loads the
// next interstitial, whatever the state. Rewarded_Android with Completed invokes RewardAction and
// then reloads; with Skipped it reloads without a reward. Any other id is just logged.
void AdsManager::onUnityShowComplete(std::string placementId, ShowCompletionState state) {
    Log::info(" Unity Ads show Completed: " + placementId);
    if (placementId == InterPlacementID) {
        LoadUnityInter();
        return;
    }
    if (placementId != RewardedPlacementID) return;
    // Written before the state is examined, so this line also appears for a skipped video and does
    // not prove that a reward was given.
    Log::info(" Rewarded ads completed: Assigning reward.");
    // Skipped or unknown earns nothing; a callback whose screen has gone counts as missing.
    if (state == ShowCompletionState::Completed && !RewardAction.invoke()) Log::error(" Rewarded Action missing");
    // Reached for every final state and also when the callback is missing, so the next video is
    // requested in each case.
    LoadUnityRewarded();
}

} // namespace game
