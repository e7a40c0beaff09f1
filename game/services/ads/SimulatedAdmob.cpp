/*
 * Loads, shows and destroys house ads, with each format's outcome set by its Format. A full-screen
 * load is counted, waits out the load delay and ends in an ad, an error, an empty answer or
 * silence. Each ad carries its own AdState and passes it to show(), which reports a failure or
 * puts the ad on the screen. Banner views share the load delay but go up by themselves when
 * loaded. Ads and views keep a plain reference to the network, so it must outlive every call made
 * on them.
 */
#include "game/services/ads/SimulatedAdmob.h"

#include <utility>

namespace game {

using namespace admob;

const char* admob::positionName(AdPosition p) {
    switch (p) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top left";
    case AdPosition::TopRight: return "top right";
    case AdPosition::BottomLeft: return "bottom left";
    case AdPosition::BottomRight: return "bottom right";
    case AdPosition::Center: return "center";
    }
    return "?";
}

namespace {

AdError noFill(const std::string& unit) {
    return {"No house ad to fill the request.", "Code: 3, Domain: house-ads, Message: No house ad for " + unit};
}

// One house ad of a full-screen format. It lives as long as someone holds it; it only
// talks to its network while the game holds it, and the network outlives the game's ads.
template <class Base> class SimFullScreen : public Base {
public:
    SimFullScreen(SimulatedAdmob& net, AdFormat format, std::string unit, int serial)
        : net_(net), state_{format, std::move(unit), serial} {}

    // Speaks for the ad alone: show() can still fail on a busy screen or when failShow is set.
    bool canShow() const override { return !state_.shown && !state_.destroyed; }
    void destroy() override {
        // Repeated calls are ignored, so the network's total counts destroyed ads, not calls.
        if (state_.destroyed) return;
        state_.destroyed = true;
        net_.noteDestroyed(state_.format);
    }
    std::string responseInfo() const override {
        return "{ house ad #" + std::to_string(state_.serial) + " for " + state_.unit + " }";
    }

protected:
    SimulatedAdmob& net_;
    SimulatedAdmob::AdState state_;
};

class SimInterstitial : public SimFullScreen<InterstitialAd> {
public:
    using SimFullScreen::SimFullScreen;
    void show() override { net_.show(*this, state_, nullptr); }
};
class SimRewarded : public SimFullScreen<RewardedAd> {
public:
    using SimFullScreen::SimFullScreen;
    // The one format that passes an earned handler. The others pass nullptr, which leaves the
    // screen's earned callback empty.
    void show(std::function<void(Reward)> earned) override { net_.show(*this, state_, std::move(earned)); }
};
class SimAppOpen : public SimFullScreen<AppOpenAd> {
public:
    using SimFullScreen::SimFullScreen;
    void show() override { net_.show(*this, state_, nullptr); }
};

// A banner that shows itself once loaded, using the delay function given by createBannerView(). It
// must be owned by a shared_ptr: without one the weak reference in load() is empty and the load
// never finishes.
class SimBannerView : public BannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    SimBannerView(SimulatedAdmob& net, std::string unit, AdSize size, AdPosition position,
                  std::function<void(std::function<void()>)> later)
        : net_(net), unit_(std::move(unit)), size_(size), position_(position), later_(std::move(later)) {}

    void load() override {
        if (destroyed_) return;
        // A weak reference lets the game drop the view during the delay; the pending step then
        // does nothing instead of keeping it alive.
        std::weak_ptr<SimBannerView> self = weak_from_this();
        later_([self] {
            auto v = self.lock();
            if (!v || v->destroyed_) return; // destroyed while loading
            v->finishLoad();
        });
    }
    void hide() override { net_.hideBannerOf(this); }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        net_.hideBannerOf(this);
        net_.noteDestroyed(AdFormat::Banner);
    }

    void finishLoad();

private:
    SimulatedAdmob& net_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    std::function<void(std::function<void()>)> later_;
    bool destroyed_ = false;
};

} // namespace

SimulatedAdmob::Format& SimulatedAdmob::format(AdFormat f) {
    switch (f) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
    }
    return interstitial;
}

int SimulatedAdmob::loadRequests(AdFormat f) const {
    auto it = loads_.find(f);
    return it == loads_.end() ? 0 : it->second;
}

int SimulatedAdmob::destroyed(AdFormat f) const {
    auto it = destroyed_.find(f);
    return it == destroyed_.end() ? 0 : it->second;
}

void SimulatedAdmob::initialize(std::function<void(InitializationStatus)> done) {
    ++initializeCalls;
    if (offline() || !done) return;
    // Copied at the call, so changing adapters afterwards does not alter an answer already on its
    // way.
    InitializationStatus status = adapters;
    answer([done, status] { done(status); });
}

// Ad is the interface the callback receives and Sim the class created for it. Each call is
// counted, even one that gets no answer. An empty unit fails without waiting for the load delay;
// other results come after it.
template <class Ad, class Sim>
void SimulatedAdmob::loadFullScreen(AdFormat f, const std::string& unit, LoadCallback<Ad> done) {
    ++loads_[f];
    // The outcome is fixed when the load is requested, so changing the setting during the delay
    // affects later loads only. Banners differ: finishLoad() reads theirs at the end.
    LoadResult result = format(f).load;
    if (offline() || !done || result == LoadResult::NoAnswer) return;
    if (unit.empty()) {
        // Live ids are authored; a build without them gets no ads at all.
        answer([done] {
            done(nullptr, AdError{"The ad unit id is empty.", "Code: 1, Domain: house-ads, Message: "
                                                              "The ad unit id is empty."});
        });
        return;
    }
    afterLoadDelay([this, f, unit, done, result] {
        switch (result) {
        case LoadResult::Ad: {
            // Numbers are used up only by ads that load: an ad, an error and another ad give #1
            // and #2.
            std::shared_ptr<Ad> ad = std::make_shared<Sim>(*this, f, unit, ++serial_);
            answer([done, ad] { done(ad, std::nullopt); });
            break;
        }
        case LoadResult::Error: {
            AdError e = noFill(unit);
            answer([done, e] { done(nullptr, e); });
            break;
        }
        case LoadResult::Neither: answer([done] { done(nullptr, std::nullopt); }); break;
        // Already returned above; listed to cover the whole enum.
        case LoadResult::NoAnswer: break;
        }
    });
}

void SimulatedAdmob::loadInterstitial(const std::string& adUnit, LoadCallback<InterstitialAd> done) {
    loadFullScreen<InterstitialAd, SimInterstitial>(AdFormat::Interstitial, adUnit, std::move(done));
}
void SimulatedAdmob::loadRewarded(const std::string& adUnit, LoadCallback<RewardedAd> done) {
    loadFullScreen<RewardedAd, SimRewarded>(AdFormat::Rewarded, adUnit, std::move(done));
}
void SimulatedAdmob::loadAppOpen(const std::string& adUnit, Orientation, LoadCallback<AppOpenAd> done) {
    loadFullScreen<AppOpenAd, SimAppOpen>(AdFormat::AppOpen, adUnit, std::move(done));
}

// The first matching reason is reported, so an ad both shown and destroyed reports the
// destruction. A refused show does not set state.shown, so an ad turned away by a busy screen can
// be shown later.
void SimulatedAdmob::show(FullScreenAd& ad, AdState& state, std::function<void(Reward)> earned) {
    std::string why;
    if (state.destroyed)
        why = "The ad has been destroyed.";
    else if (state.shown)
        why = "The ad has already been shown.";
    else if (format(state.format).failShow)
        why = "The house ad could not be played.";
    else if (screen_.busy())
        why = "Another ad is showing.";
    if (!why.empty()) {
        journal("failed", state.format, {{"unit", state.unit}, {"error", why}});
        if (ad.onShowFailed) {
            // Copied so that the answer does not depend on the ad still existing when it runs.
            auto failed = ad.onShowFailed;
            answer([failed, why] { failed(AdError{why, why}); });
        }
        return;
    }
    state.shown = true;
    // The handlers as they are now: later changes to the ad do not reach this show.
    auto opened = ad.onOpened, closed = ad.onClosed, clicked = ad.onClicked;
    // The screen calls these from its own tick, close and click. Wrapping them in answer() sends
    // them to the game the same way as load results.
    HouseAdScreen::Callbacks cb;
    if (earned) cb.earned = [this, earned] { answer([earned] { earned(Reward{"house", 1}); }); };
    // The watched flag is dropped here, so the game learns of a rewarded ad closed early only by
    // getting no earned call.
    if (closed) cb.closed = [this, closed](bool) { answer(closed); };
    if (clicked) cb.clicked = [this, clicked] { answer(clicked); };
    // Handed over before present(), because a zero-length rewarded ad pays inside present() and
    // its reward must not come ahead of the opening.
    if (opened) answer(opened);
    screen_.present(name_, state.format, state.unit, std::move(cb));
}

std::shared_ptr<BannerView> SimulatedAdmob::createBannerView(const std::string& adUnit, AdSize size,
                                                             AdPosition position) {
    auto later = [this](std::function<void()> finish) {
        // Counted per load() and not per view, so loading one view twice adds two. When offline or
        // set to NoAnswer, finish is dropped and the view hears nothing.
        ++loads_[AdFormat::Banner];
        if (offline() || banner.load == LoadResult::NoAnswer) return;
        afterLoadDelay(std::move(finish));
    };
    return std::make_shared<SimBannerView>(*this, adUnit, size, position, later);
}

// Handlers are read here, so one assigned during the delay still counts. With no delay this runs
// inside load(), and they must be set before that call.
void SimBannerView::finishLoad() {
    if (unit_.empty()) {
        if (auto failed = onLoadFailed) net_.send([failed] { failed(AdError{"The ad unit id is empty.", ""}); });
        return;
    }
    switch (net_.banner.load) {
    case LoadResult::Ad:
        // The strip goes up before the loaded handler is sent, so a handler that calls hide()
        // finds it there to remove.
        net_.showBannerOf(this, unit_, size_, position_);
        if (auto loaded = onLoaded) net_.send(loaded);
        break;
    case LoadResult::Error:
        if (auto failed = onLoadFailed) net_.send([failed, e = noFill(unit_)] { failed(e); });
        break;
    case LoadResult::Neither:
    case LoadResult::NoAnswer: break;
    }
}

void SimulatedAdmob::showBannerOf(const void* view, const std::string& unit, AdSize size, AdPosition position) {
    // Remembers which view owns the network's single strip. The pointer is only compared, never
    // followed, so it may outlast the view.
    bannerShown_ = view;
    screen_.showBanner({name_, unit, positionName(position), size.width, size.height});
}

void SimulatedAdmob::hideBannerOf(const void* view) {
    // A replaced view must not remove its successor: if A loads and then B, destroying A leaves
    // B's strip up.
    if (bannerShown_ != view) return;
    bannerShown_ = nullptr;
    screen_.hideBanner(name_);
}

} // namespace game
