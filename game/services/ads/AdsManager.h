#pragma once
// The game's one ad service. It lives for the whole run (the first instance wins,
// later copies destroy themselves) and the screens reach it through `Instance`:
//   ShowAppOpenAd     at the splash
//   ShowBannerAds     when the main menu starts
//   ShowInterAds      at menu transitions, pause, win and lose
//   ShowRewardedAds   when the player chooses to watch an ad for a benefit
// Behind it stand two networks, AdMob and Unity Ads; `SDK` says which are used and
// `priority` which is tried first. Every answer from a network is queued and acted on
// by the main thread in arrival order, never inside the call that caused it. Nothing
// here is ever shown to the player when an ad cannot be shown; it all goes to the log.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "game/services/ads/AdNetworks.h"
#include "game/services/ads/AdTypes.h"
#include "game/services/ads/AdmobSdk.h"
#include "game/services/ads/RewardCallback.h"
#include "game/services/ads/UnityAdsSdk.h"

namespace game {

enum class AdNetworkChoice { None, Admob, Unity };
// Whether each network could serve the request now. AdMob has two tests: the one used
// when it is the only network, and the one used when Unity Ads is configured too.
struct NetworkReadiness {
    bool admobAlone = false, admobWithUnity = false, unity = false;
};
// The network that serves a banner, interstitial or rewarded request.
AdNetworkChoice chooseNetwork(SDKs sdk, Priority priority, NetworkReadiness ready);

class AdsManager : public eng::Component {
public:
    static inline eng::Handle<AdsManager> Instance;

    // ---- configuration (authored) ----
    bool EnableTestIds = false; // the test ad units for AdMob, test mode for Unity Ads
    bool ShowDebugLogs = false; // the whole application log on or off
    bool NeverSleepMode = true; // keep the screen awake
    Platform m_Platform = Platform::Android;
    SDKs SDK = SDKs::Admob;
    Priority priority = Priority::Admob; // tried first when SDK is Both
    bool RequestAppOpenAd = false;       // load app-open ads once AdMob is ready
    bool m_ShowAppOpenAd = true;         // app-open ads may show when the game resumes

    AdmobIds AdmobAndroidTestingID{"ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
                                   "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/3419835294",
                                   "ca-app-pub-3940256099942544/2247696110"};
    AdmobIds AdmobIOSTestingID{"ca-app-pub-3940256099942544/2934735716", "ca-app-pub-3940256099942544/4411468910",
                               "ca-app-pub-3940256099942544/1712485313", "ca-app-pub-3940256099942544/5662855259",
                               "ca-app-pub-3940256099942544/3986624511"};
    AdmobIds AdmobAndroidLiveID; // the game's own ad units, authored
    AdmobIds AdmobIosLiveID;

    // ---- AdMob state ----
    bool AdmobInitialized = false; // an adapter reported ready (the last one reported decides)
    std::shared_ptr<admob::BannerView> bannerView;
    std::shared_ptr<admob::InterstitialAd> interstitialAd;
    std::shared_ptr<admob::RewardedAd> rewardedAd;
    std::shared_ptr<admob::AppOpenAd> appOpenAd;

    // ---- Unity Ads configuration ----
    bool EnableUnityBanner = false;
    std::string UnityID_Adroid; // game ids, authored
    std::string UnityID_iOS;
    UnityBannerPosition bannerPositionUnity = UnityBannerPosition::TopCenter;
    PlacementIDs UnityAndroidPlacemenntIDs{"Banner_Android", "Interstitial_Android", "Rewarded_Android"};
    PlacementIDs UnityIOSPlacemenntIDs{"Banner_iOS", "Interstitial_iOS", "Rewarded_iOS"};

    // ---- chosen at start-up ----
    std::string BannerAdsID, InterstitialAdsID, RewardedAdsID, AppOpenAdsID;
    bool isAdmobBanner = false; // an AdMob banner has loaded and not been hidden since
    bool isUnityBanner = false; // a Unity Ads banner is on screen
    std::string unityGameId;
    std::string BannerPlacementID, InterPlacementID, RewardedPlacementID;

    std::chrono::system_clock::time_point appOpenExpireTime{};
    std::chrono::seconds APPOPEN_TIMEOUT = std::chrono::hours(4);
    // The reward of the latest rewarded request; replaced by the next request.
    RewardCallback RewardAction;
    // Shown for 2 s before the interstitial of ShowInterAds1.
    eng::Handle<eng::SceneObject> loadingPanel;

    // ---- the facade ----
    void ShowAppOpenAd();
    void ShowBannerAds();
    void DestroyBanner();
    void ShowInterAds();
    void ShowInterAds1();
    void ShowRewardedAds(RewardCallback rewardedAction);
    // Drops the rewarded requests still waiting to be served (an offer that ended
    // before its video came up); a video already on screen plays on.
    void DropPendingRewarded();
    void ShowAppOpenAdsTrueFalse(bool IsTrue);
    std::string Get_NativeAdsIDs() const;
    // The platform tells us the game went to the background (true) or came back.
    void OnApplicationPause(bool pause);

    // ---- AdMob ----
    void InitializeAdmob();
    void ShowAdmobBanner();
    void ShowAdmobMedBanner();
    void RequestAdmobBanner(admob::AdSize adSize, admob::AdPosition bannerPosition);
    void AdmobBannerCloseAction();
    void RequestInterstitial();
    void ShowAdmobInterAds();
    void RequestAdmobRewardedAds();
    void ShowAdmobRewardedAds();
    void RequestAdmobAppOpenAds();
    void DestroyAppOpenAd();

    // ---- Unity Ads ----
    void InitializeUnity();
    void LoadUnityBanner();
    void LoadUnityInter();
    void LoadUnityRewarded();
    void ShowUnityBanner();
    void UnityBannerClose();
    void ShowUnityInter();
    void ShowUnityRewarded();

    // Readiness as the choice rules see it.
    bool admobInterstitialReady() const { return interstitialAd && interstitialAd->canShow(); }
    bool admobRewardedReady() const { return rewardedAd && rewardedAd->canShow(); }
    bool unityInitialized() const;

    void onCreate() override;
    void start() override;

    static void reflect(eng::Reflect<AdsManager>& r);

private:
    // Posts work for this service to the main-thread queue; dropped if the service is gone.
    struct Post {
        std::shared_ptr<MainThreadQueue> queue;
        eng::Handle<AdsManager> self;
        void operator()(std::function<void(AdsManager&)> work) const;
    };
    Post poster();
    // A network callback whose arguments are handed to `handler` on the main thread.
    template <class... A> std::function<void(A...)> onMain(void (AdsManager::*handler)(A...)) {
        Post post = poster();
        return [post, handler](A... args) { post([handler, args...](AdsManager& m) { (m.*handler)(args...); }); };
    }

    admob::AdmobSdk* admobSdk() const { return net_ ? net_->admob() : nullptr; }
    unityads::UnityAdsSdk* unitySdk() const { return net_ ? net_->unity() : nullptr; }
    std::chrono::system_clock::time_point now() const;
    static bool internetReachable();
    bool adsRemoved() const;
    void journal(const std::string& event, const std::string& network, const std::string& format,
                 nlohmann::json details = nlohmann::json::object());

    eng::Routine startUp();
    void Set_Ads_IDs_Before_Initializing();
    const AdmobIds* admobIdSet() const;
    void issueAdmobInitialization();
    void issueUnityInitialization();
    eng::Routine oneFrameAfter(void (AdsManager::*issue)());

    // Logs the priority line, picks the network and asks it; `via` names the request
    // for the journal.
    void serve(AdFormat format, const char* via, NetworkReadiness ready, const char* admobPriorityLine);
    void applyInterstitialChoice(const char* via);
    eng::Routine showInterAdsRoutine(); // the routine ShowInterAds starts
    eng::Routine ShowInterAds2();
    eng::Routine ShowRewardedAds0(RewardCallback rewardedAction);
    std::vector<eng::RoutineId> pendingRewarded_;

    // AdMob answers.
    void onAdmobInitialized(admob::InitializationStatus status);
    void onBannerLoaded(int serial);
    void onBannerLoadFailed(int serial, admob::AdError error);
    void onInterstitialLoaded(std::shared_ptr<admob::InterstitialAd> ad, std::optional<admob::AdError> error);
    void onRewardedLoaded(std::shared_ptr<admob::RewardedAd> ad, std::optional<admob::AdError> error);
    void onAppOpenLoaded(std::shared_ptr<admob::AppOpenAd> ad, std::optional<admob::AdError> error);
    void onRewardEarned(admob::Reward reward);

    // Unity Ads answers.
    void onUnityInitialized();
    void onUnityInitializationFailed(unityads::InitializationError error, std::string message);
    void onUnityLoaded(std::string placementId);
    void onUnityFailedToLoad(std::string placementId, unityads::LoadError error, std::string message);
    void onUnityShowFailed(std::string placementId, unityads::ShowError error, std::string message);
    void onUnityShowStart(std::string placementId);
    void onUnityShowClick(std::string placementId);
    void onUnityShowComplete(std::string placementId, unityads::ShowCompletionState state);
    unityads::LoadListener unityLoadListener();
    unityads::ShowListener unityShowListener();

    AdNetworks* net_ = nullptr;
    int bannerSerial_ = 0;
};

} // namespace game
