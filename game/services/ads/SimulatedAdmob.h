#pragma once
// Our stand-in for the AdMob network: house ads (or nothing, offline) behind the
// interface the ad service uses, with the knobs tests turn: which adapters report
// ready, what each format's loads end in, failing shows, and how answers travel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ads/AdmobSdk.h"
#include "game/services/ads/SimulatedNetwork.h"

namespace game {

class SimulatedAdmob : public SimulatedNetwork, public admob::AdmobSdk {
public:
    struct Format {
        LoadResult load = LoadResult::Ad;
        bool failShow = false; // every show of this format fails
    };

    SimulatedAdmob(HouseAdScreen& screen, AdJournal& journal) : SimulatedNetwork("Admob", screen, journal) {}

    // The initialisation answer, in order.
    admob::InitializationStatus adapters = {{"HouseAds", admob::AdapterState::Ready}};
    Format banner, interstitial, rewarded, appOpen;
    Format& format(AdFormat f);

    // What the game asked for.
    bool iosPauseOnBackground = false;
    int initializeCalls = 0;
    int loadRequests(AdFormat f) const;
    // Ads (and banner views) the game destroyed.
    int destroyed(AdFormat f) const;

    void setIosPauseOnBackground(bool on) override { iosPauseOnBackground = on; }
    void initialize(std::function<void(admob::InitializationStatus)> done) override;
    std::shared_ptr<admob::BannerView> createBannerView(const std::string& adUnit, admob::AdSize size,
                                                        admob::AdPosition position) override;
    void loadInterstitial(const std::string& adUnit, admob::LoadCallback<admob::InterstitialAd> done) override;
    void loadRewarded(const std::string& adUnit, admob::LoadCallback<admob::RewardedAd> done) override;
    void loadAppOpen(const std::string& adUnit, admob::Orientation orientation,
                     admob::LoadCallback<admob::AppOpenAd> done) override;

    // Used by the simulated ads themselves.
    struct AdState {
        AdFormat format;
        std::string unit;
        int serial = 0;
        bool shown = false, destroyed = false;
    };
    void show(admob::FullScreenAd& ad, AdState& state, std::function<void(admob::Reward)> earned);
    void noteDestroyed(AdFormat f) { ++destroyed_[f]; }
    void send(std::function<void()> callback) { answer(std::move(callback)); }
    void showBannerOf(const void* view, const std::string& unit, admob::AdSize size, admob::AdPosition position);
    void hideBannerOf(const void* view);

private:
    template <class Ad, class Sim>
    void loadFullScreen(AdFormat f, const std::string& unit, admob::LoadCallback<Ad> done);

    std::map<AdFormat, int> loads_, destroyed_;
    int serial_ = 0;
    const void* bannerShown_ = nullptr;
};

} // namespace game
