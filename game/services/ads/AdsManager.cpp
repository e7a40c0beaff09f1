/*
 * Runs the ad service from start-up to each show request. The first instance waits for a
 * connection, copies the ids for its platform and then initialises the networks that `SDK` names.
 * Banner, interstitial and rewarded requests gather readiness flags and go through serve(), which
 * picks a network, journals the request and calls that network's show method. App-open ads take a
 * separate path, driven by the game returning to the foreground. Answers from other threads are
 * meant to come back through a Post, which queues work for the main thread.
 */
#include "game/services/ads/AdsManager.h"

#include "engine/core/AppFocus.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/Application.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

using eng::Log;

void AdsManager::reflect(eng::Reflect<AdsManager>& r) {
    // Scene data refers to members by these strings, so the odd spellings are part of the data
    // format and must not be tidied on one side only.
    r.field("EnableTestIds", &AdsManager::EnableTestIds)
        .field("ShowDebugLogs", &AdsManager::ShowDebugLogs)
        .field("NeverSleepMode", &AdsManager::NeverSleepMode)
        .enumField("m_Platform", &AdsManager::m_Platform, platformNames())
        .enumField("SDK", &AdsManager::SDK, sdkNames())
        .enumField("priority", &AdsManager::priority, priorityNames())
        .field("RequestAppOpenAd", &AdsManager::RequestAppOpenAd)
        .field("m_ShowAppOpenAd", &AdsManager::m_ShowAppOpenAd)
        .field("AdmobAndroidTestingID", &AdsManager::AdmobAndroidTestingID)
        .field("AdmobIOSTestingID", &AdsManager::AdmobIOSTestingID)
        .field("AdmobAndroidLiveID", &AdsManager::AdmobAndroidLiveID)
        .field("AdmobIosLiveID", &AdsManager::AdmobIosLiveID)
        .field("AdmobInitialized", &AdsManager::AdmobInitialized)
        .field("EnableUnityBanner", &AdsManager::EnableUnityBanner)
        .field("UnityID_Adroid", &AdsManager::UnityID_Adroid)
        .field("UnityID_iOS", &AdsManager::UnityID_iOS)
        .enumField("bannerPositionUnity", &AdsManager::bannerPositionUnity, unityBannerPositionNames())
        .field("UnityAndroidPlacemenntIDs", &AdsManager::UnityAndroidPlacemenntIDs)
        .field("UnityIOSPlacemenntIDs", &AdsManager::UnityIOSPlacemenntIDs)
        .field("BannerAdsID", &AdsManager::BannerAdsID)
        .field("InterstitialAdsID", &AdsManager::InterstitialAdsID)
        .field("RewardedAdsID", &AdsManager::RewardedAdsID)
        .field("AppOpenAdsID", &AdsManager::AppOpenAdsID)
        .field("isAdmobBanner", &AdsManager::isAdmobBanner)
        .field("isUnityBanner", &AdsManager::isUnityBanner)
        .field("unityGameId", &AdsManager::unityGameId)
        .field("BannerPlacementID", &AdsManager::BannerPlacementID)
        .field("InterPlacementID", &AdsManager::InterPlacementID)
        .field("RewardedPlacementID", &AdsManager::RewardedPlacementID)
        .field("loadingPanel", &AdsManager::loadingPanel)
        .op("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .op("ShowBannerAds", &AdsManager::ShowBannerAds)
        .op("DestroyBanner", &AdsManager::DestroyBanner)
        .op("ShowInterAds", &AdsManager::ShowInterAds)
        .op("ShowInterAds1", &AdsManager::ShowInterAds1)
        .op<bool>("ShowAppOpenAdsTrueFalse", &AdsManager::ShowAppOpenAdsTrueFalse)
        .op<bool>("OnApplicationPause", &AdsManager::OnApplicationPause)
        .op("ShowAdmobMedBanner", &AdsManager::ShowAdmobMedBanner)
        .op("DestroyAppOpenAd", &AdsManager::DestroyAppOpenAd);
}

// ---- plumbing ----

void AdsManager::Post::operator()(std::function<void(AdsManager&)> work) const {
    // With no queue or no work the call does nothing, so a poster made before the networks exist
    // drops what it is given.
    if (!queue || !work) return;
    // Copied to a local so that the queued lambda holds its own handle and does not depend on this
    // Post still existing.
    eng::Handle<AdsManager> target = self;
    queue->post([target, work] {
        // The service may be gone by the time the answer is applied.
        if (AdsManager* m = target.get()) work(*m);
    });
}

// Carries a handle rather than a bare pointer, so an answer can outlive the service.
AdsManager::Post AdsManager::poster() { return Post{net_ ? net_->events() : nullptr, eng::Handle<AdsManager>(this)}; }

std::chrono::system_clock::time_point AdsManager::now() const {
    // The networks' clock comes first because tests can pin it or move it on; the system clock is
    // the fallback.
    return net_ ? net_->now() : std::chrono::system_clock::now();
}

// Through mobile data or a local network, as the device reports it.
bool AdsManager::internetReachable() {
    return eng::Application::internetReachability() != eng::Reachability::NotReachable;
}

// Only a stored 1 removes ads; a missing key reads as 0 and leaves them on.
bool AdsManager::adsRemoved() const { return eng::Prefs::getInt(keys::Removeads, 0) == 1; }

bool AdsManager::unityInitialized() const {
    unityads::UnityAdsSdk* u = unitySdk();
    // False both when there is no Unity SDK and while it has not finished initialising.
    return u && u->isInitialized();
}

void AdsManager::journal(const std::string& event, const std::string& network, const std::string& format,
                         nlohmann::json details) {
    // Without networks there is no journal, and the entry is dropped.
    if (net_) net_->journal().add(event, network, format, std::move(details));
}

// ---- life ----

void AdsManager::onCreate() {
    eng::Runtime* rt = eng::Runtime::current();
    if (rt) net_ = &AdNetworks::install(*rt);
    // A second service, for example from a scene loaded later, finds the handle already taken and
    // removes itself before it touches the log or sleep settings.
    if (Instance && Instance.get() != this) {
        object().destroy(); // the first service lives for the run and keeps its settings
        return;
    }
    Instance = this;
    Log::setEnabled(ShowDebugLogs);
    // Only switches the setting on; a false NeverSleepMode leaves the current value alone.
    if (NeverSleepMode && net_) net_->screenNeverSleeps = true;
}

void AdsManager::start() {
    if (Instance.get() != this) return; // a copy on its way out
    // Kept across loads from here rather than at creation: moving an object out of
    // its scene while the scene is still creating its objects makes the scene skip
    // the object after it. Start comes before any scene switch can happen.
    object().keepAcrossLoads();
    // The app-open rule on resume: the platform tells us when the game leaves the
    // foreground and comes back.
    eng::Handle<AdsManager> self(this);
    eng::AppFocus::listen(*this, [self](bool foreground) {
        // The platform reports foreground while the method expects pause, so the value is
        // inverted: coming back gives true here and false there.
        if (AdsManager* m = self.get()) m->OnApplicationPause(!foreground);
    });
    startRoutine(startUp());
}

eng::Routine AdsManager::startUp() {
    Log::info(" Waiting for internet connection");
    // There is no timeout: while the device stays offline, this routine goes no further and
    // initialises nothing.
    co_await eng::waitUntil(&AdsManager::internetReachable);
    Log::info(" Internet connected");
    // Must come before either network is initialised, since it fills the ids and the Unity game id
    // from the scene's settings.
    Set_Ads_IDs_Before_Initializing();
    co_await eng::nextFrame();
    // Initialise the networks `SDK` names; each reports readiness later, on its own.
    if (SDK == SDKs::None) {
        Log::error("No SDK selected.");
        co_return;
    }
    if (SDK != SDKs::Admob && SDK != SDKs::Unity && SDK != SDKs::Both) co_return; // not a value we know
    // With Both, AdMob is issued first and Unity a frame later; neither waits for the other to
    // report ready.
    if (SDK == SDKs::Admob || SDK == SDKs::Both) {
        issueAdmobInitialization();
        co_await eng::nextFrame();
    }
    if (SDK == SDKs::Unity || SDK == SDKs::Both) {
        issueUnityInitialization();
        co_await eng::nextFrame();
    }
    co_await eng::nextFrame();
}

eng::Routine AdsManager::oneFrameAfter(void (AdsManager::*issue)()) {
    (this->*issue)();
    // The work is already issued by now; the frame's wait only prolongs the routine.
    co_await eng::nextFrame();
}

void AdsManager::InitializeAdmob() { startRoutine(oneFrameAfter(&AdsManager::issueAdmobInitialization)); }
void AdsManager::InitializeUnity() { startRoutine(oneFrameAfter(&AdsManager::issueUnityInitialization)); }

const AdmobIds* AdsManager::admobIdSet() const {
    // Platform and EnableTestIds together pick one of four sets, for example IOS with test ids off
    // gives AdmobIosLiveID.
    switch (m_Platform) {
    case Platform::Android: return EnableTestIds ? &AdmobAndroidTestingID : &AdmobAndroidLiveID;
    case Platform::IOS: return EnableTestIds ? &AdmobIOSTestingID : &AdmobIosLiveID;
    }
    return nullptr; // a platform we do not know: no ids
}

void AdsManager::Set_Ads_IDs_Before_Initializing() {
    // For an unknown platform the pointer is null and the ids keep the values they had.
    if (const AdmobIds* ids = admobIdSet()) {
        BannerAdsID = trimmed(ids->BannerID);
        InterstitialAdsID = trimmed(ids->InterID);
        RewardedAdsID = trimmed(ids->RewardedID);
        AppOpenAdsID = trimmed(ids->AppOpenID);
    }
    const PlacementIDs* placements = nullptr;
    if (m_Platform == Platform::Android) {
        unityGameId = UnityID_Adroid;
        placements = &UnityAndroidPlacemenntIDs;
    } else if (m_Platform == Platform::IOS) {
        unityGameId = UnityID_iOS;
        placements = &UnityIOSPlacemenntIDs;
    }
    // Null for an unknown platform, in which case the placements also stay as they were.
    if (placements) {
        BannerPlacementID = trimmed(placements->BannerPlacementID);
        InterPlacementID = trimmed(placements->InterPlacementID);
        RewardedPlacementID = trimmed(placements->RewardedPlacementID);
    }
}

std::string AdsManager::Get_NativeAdsIDs() const {
    const AdmobIds* ids = admobIdSet();
    // Worked out on each call, unlike the other AdMob ids, which are copied once at start-up.
    return ids ? trimmed(ids->NativeID) : std::string();
}

// ---- which network serves a request ----

AdNetworkChoice chooseNetwork(SDKs sdk, Priority priority, NetworkReadiness ready) {
    // Depends only on its arguments. With Both, the priority network wins if it is ready and the
    // other is the fallback: Admob priority with AdMob not ready and Unity ready gives Unity.
    switch (sdk) {
    // AdMob has two readiness flags because callers may apply a different test when it is the only
    // network than when it is paired with Unity.
    case SDKs::Admob: return ready.admobAlone ? AdNetworkChoice::Admob : AdNetworkChoice::None;
    case SDKs::Unity: return ready.unity ? AdNetworkChoice::Unity : AdNetworkChoice::None;
    case SDKs::Both:
        if (priority == Priority::Admob)
            return ready.admobWithUnity ? AdNetworkChoice::Admob
                   : ready.unity        ? AdNetworkChoice::Unity
                                        : AdNetworkChoice::None;
        if (priority == Priority::Unity)
            return ready.unity            ? AdNetworkChoice::Unity
                   : ready.admobWithUnity ? AdNetworkChoice::Admob
                                          : AdNetworkChoice::None;
        // Both without a priority serves nobody, even when both networks are ready.
        return AdNetworkChoice::None;
    case SDKs::None: break;
    }
    return AdNetworkChoice::None; // also any value we do not know
}

void AdsManager::serve(AdFormat format, const char* via, NetworkReadiness ready, const char* admobPriorityLine) {
    // The priority is logged only where it can affect the choice. `admobPriorityLine` lets a
    // caller vary the AdMob text; the Unity text is fixed.
    if (SDK == SDKs::Both && (priority == Priority::Admob || priority == Priority::Unity))
        Log::info((priority == Priority::Admob ? admobPriorityLine : " Priority: ") + priorityName(priority));
    const AdNetworkChoice choice = chooseNetwork(SDK, priority, ready);
    // The empty name for no choice becomes null in the journal.
    const char* network = choice == AdNetworkChoice::Admob ? "Admob" : choice == AdNetworkChoice::Unity ? "Unity" : "";
    nlohmann::json details = {{"via", via}};
    if (choice == AdNetworkChoice::None) details["outcome"] = "no network ready";
    // Written before the show call, so the request comes ahead of anything the show itself adds to
    // the journal.
    journal("requested", network, formatName(format), std::move(details));
    if (choice == AdNetworkChoice::None) return;
    const bool admob = choice == AdNetworkChoice::Admob;
    switch (format) {
    case AdFormat::Banner: admob ? ShowAdmobBanner() : ShowUnityBanner(); break;
    case AdFormat::Interstitial: admob ? ShowAdmobInterAds() : ShowUnityInter(); break;
    case AdFormat::Rewarded: admob ? ShowAdmobRewardedAds() : ShowUnityRewarded(); break;
    // App-open ads have no show call here; a request for one would only be journalled.
    case AdFormat::AppOpen: break;
    }
}

// ---- banners ----

void AdsManager::ShowBannerAds() {
    // Unity needs both the setting and a finished initialisation. AdMob needs only its initialised
    // flag, as no loaded banner is checked for.
    const bool unity = EnableUnityBanner && unityInitialized();
    serve(AdFormat::Banner, "ShowBannerAds", {AdmobInitialized, AdmobInitialized, unity}, " Priority: ");
}

void AdsManager::DestroyBanner() {
    // Closes at most one banner, trying AdMob first; the Unity branch runs only if the AdMob test
    // fails.
    if (AdmobInitialized && isAdmobBanner)
        AdmobBannerCloseAction();
    else if (EnableUnityBanner && unityInitialized() && isUnityBanner)
        UnityBannerClose();
}

// ---- interstitials ----

void AdsManager::ShowInterAds() { startRoutine(showInterAdsRoutine()); }
// The variant that puts up the loading panel for two seconds before asking for the ad.
void AdsManager::ShowInterAds1() { startRoutine(ShowInterAds2()); }

void AdsManager::applyInterstitialChoice(const char* via) {
    // Read once so both AdMob flags describe the same moment; they differ only in that one also
    // requires AdmobInitialized.
    const bool ready = admobInterstitialReady();
    // This one line has no leading blank.
    serve(AdFormat::Interstitial, via, {AdmobInitialized && ready, ready, unityInitialized()}, "Priority: ");
}

eng::Routine AdsManager::showInterAdsRoutine() {
    // Checked before any wait, and still journalled, so the dump shows that an ad was asked for
    // and why none came.
    if (adsRemoved()) {
        journal("requested", "", "interstitial", {{"via", "ShowInterAds"}, {"outcome", "ads removed"}});
        co_return;
    }
    // On the real clock: the pause panel stops game time, and its ad belongs on it.
    co_await eng::realSeconds(0.01f);
    // Readiness is tested here, after the short wait, not when the button was pressed.
    applyInterstitialChoice("ShowInterAds");
    co_await eng::realSeconds(0.1f);
}

eng::Routine AdsManager::ShowInterAds2() {
    if (adsRemoved()) {
        journal("requested", "", "interstitial", {{"via", "ShowInterAds1"}, {"outcome", "ads removed"}});
        co_return;
    }
    // The panel is optional; without one the two-second wait still runs.
    if (eng::SceneObject* panel = loadingPanel.get()) panel->setActive(true);
    // Game time, unlike ShowInterAds: if the game is paused during the wait, the panel stays up
    // and the ad is held back.
    co_await eng::seconds(2.0f);
    // The handle is resolved again because the panel may have been destroyed during the wait.
    if (eng::SceneObject* panel = loadingPanel.get()) panel->setActive(false);
    applyInterstitialChoice("ShowInterAds1");
}

// ---- rewarded ----

void AdsManager::ShowRewardedAds(RewardCallback rewardedAction) {
    // Finished routines are dropped first, so the list doesn't grow with each request.
    if (eng::Runtime* rt = eng::Runtime::current())
        std::erase_if(pendingRewarded_, [rt](eng::RoutineId id) { return !rt->scheduler().running(id); });
    // The id is kept so that DropPendingRewarded() can cancel the request during its wait.
    pendingRewarded_.push_back(startRoutine(ShowRewardedAds0(rewardedAction)));
}

void AdsManager::DropPendingRewarded() {
    // This stops requests still in their 0.25 s wait. One past it has already gone through serve()
    // and stored its callback, and is not undone here.
    for (eng::RoutineId id : pendingRewarded_) stopRoutine(id);
    pendingRewarded_.clear();
}

eng::Routine AdsManager::ShowRewardedAds0(RewardCallback rewardedAction) {
    // Counted in game time, so a pause stretches it; this is the window in which the request can
    // be dropped.
    co_await eng::seconds(0.25f);
    // Taken after the wait, so an ad that finishes loading during it counts as ready.
    const bool ready = admobRewardedReady();
    serve(AdFormat::Rewarded, "ShowRewardedAds", {AdmobInitialized && ready, ready, unityInitialized()}, " Priority: ");
    // After the show request: the reward arrives only once the ad has played, and
    // goes to whatever is stored here by then.
    RewardAction = rewardedAction;
}

// ---- app-open ----

void AdsManager::ShowAppOpenAdsTrueFalse(bool IsTrue) {
    // Only sets the switch; OnApplicationPause() reads it at the next return to the foreground.
    m_ShowAppOpenAd = IsTrue;
    Log::info(std::string("Show AppOpen Ads True False: ") + (IsTrue ? "True" : "False"));
}

void AdsManager::OnApplicationPause(bool pause) {
    if (adsRemoved()) return;
    eng::Runtime* rt = eng::Runtime::current();
    const eng::Scene* scene = rt ? rt->activeScene() : nullptr;
    // With no active scene the name is empty, which matches neither scene name below and so does
    // not block the ad.
    const std::string name = scene ? scene->name() : std::string();
    if (name == "GameOnScene") return;
    // Leaving the foreground shows nothing. Coming back shows an ad only if the switch is on and
    // the scene is neither of the two named here.
    if (name != "MyPenalty" && m_ShowAppOpenAd && !pause) ShowAppOpenAd();
}

} // namespace game
