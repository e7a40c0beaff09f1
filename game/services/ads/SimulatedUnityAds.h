#pragma once
// Our stand-in for the Unity Ads network: house-ad placements (or nothing, offline)
// behind the interface the ad service uses. A placement whose id mentions
// "rewarded" plays as a rewarded ad, any other as an interstitial.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/services/ads/SimulatedNetwork.h"
#include "game/services/ads/UnityAdsSdk.h"

namespace game {

class SimulatedUnityAds : public SimulatedNetwork, public unityads::UnityAdsSdk {
public:
    struct Placement {
        LoadResult load = LoadResult::Ad;
        bool failShow = false;
    };

    SimulatedUnityAds(HouseAdScreen& screen, AdJournal& journal) : SimulatedNetwork("Unity", screen, journal) {}

    // Initialisation fails (an empty game id always does).
    bool initializationFails = false;
    // Per placement id; any other placement behaves as `defaults`.
    std::map<std::string, Placement> placements;
    Placement defaults;
    // Reported instead of completed/skipped when a show ends (e.g. Unknown).
    std::optional<unityads::ShowCompletionState> completionOverride;

    // What the game asked for.
    std::string gameId;
    bool testMode = false;
    int initializeCalls = 0;
    std::vector<std::string> loadRequests;
    UnityBannerPosition bannerPosition = UnityBannerPosition::TopCenter;
    bool loaded(const std::string& placementId) const { return loaded_.count(placementId) != 0; }
    static bool rewardedPlacement(const std::string& placementId);

    void initialize(const std::string& gameId, bool testMode, unityads::InitializationListener listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placementId, unityads::LoadListener listener) override;
    void show(const std::string& placementId, unityads::ShowListener listener) override;
    void setBannerPosition(UnityBannerPosition position) override { bannerPosition = position; }
    void showBanner(const std::string& placementId, unityads::BannerOptions options) override;
    void hideBanner(bool destroy) override;

private:
    const Placement& placement(const std::string& id) const;

    bool initialized_ = false;
    std::set<std::string> loaded_;
    std::string bannerShown_;
    unityads::BannerOptions bannerOptions_;
};

} // namespace game
