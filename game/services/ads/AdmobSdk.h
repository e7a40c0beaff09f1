#pragma once
// What the ad service needs from the AdMob side: initialisation with each adapter's
// state, banner views, and loadable full-screen ads (interstitial, rewarded,
// app-open). Any callback here may run on a thread other than the game's; the ad
// service only ever queues its effects for the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::admob {

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
};
// Every mediation adapter, in the order the network reports them.
using InitializationStatus = std::vector<AdapterStatus>;

struct AdError {
    std::string message; // what went wrong
    std::string text;    // the full form the network prints (code, domain, message)
};

struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* positionName(AdPosition p);

enum class Orientation { Portrait, Landscape };

struct Reward {
    std::string type;
    double amount = 0;
};

// A banner strip. The network draws it as soon as it has loaded.
class BannerView {
public:
    virtual ~BannerView() = default;
    std::function<void()> onLoaded, onOpened, onClicked;
    std::function<void(AdError)> onLoadFailed;

    virtual void load() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

// The part every full-screen format shares.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    std::function<void()> onOpened, onClosed, onClicked;
    std::function<void(AdError)> onShowFailed;

    virtual bool canShow() const = 0;
    virtual void destroy() = 0;
    // The network's description of the answer that filled this ad.
    virtual std::string responseInfo() const = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};
class RewardedAd : public FullScreenAd {
public:
    // `earned` runs once the player has earned the reward.
    virtual void show(std::function<void(Reward)> earned) = 0;
};
class AppOpenAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

// The load answer: an ad, an error, both or (from a misbehaving network) neither.
template <class Ad> using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class AdmobSdk {
public:
    virtual ~AdmobSdk() = default;
    // iOS only: pause the game while it is in the background.
    virtual void setIosPauseOnBackground(bool on) = 0;
    virtual void initialize(std::function<void(InitializationStatus)> done) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnit, AdSize size,
                                                         AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& adUnit, LoadCallback<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& adUnit, LoadCallback<RewardedAd> done) = 0;
    virtual void loadAppOpen(const std::string& adUnit, Orientation orientation, LoadCallback<AppOpenAd> done) = 0;
};

} // namespace game::admob
