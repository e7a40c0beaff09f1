/*
 * Plays house ads through the Unity Ads interface by tracking which placement ids are loaded and
 * letting show() and showBanner() work only on those. An id must pass initialize(), then load(),
 * before it can appear; loaded_ carries that state between calls. A full-screen show uses up its
 * load, while a banner keeps it until it is hidden with destroy. Listener callbacks go through
 * answer() rather than being called directly, so each lambda captures its own copies of the id and
 * text.
 */
#include "game/services/ads/SimulatedUnityAds.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace game {

using namespace unityads;

// No default case, so a compiler can warn when an enumerator is added without a name; "?" is left
// for values outside the enum. The two overloads below work the same way.
const char* unityads::errorName(InitializationError e) {
    switch (e) {
    case InitializationError::Unknown: return "UNKNOWN";
    case InitializationError::InternalError: return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    }
    return "?";
}

const char* unityads::errorName(LoadError e) {
    switch (e) {
    case LoadError::Unknown: return "UNKNOWN";
    case LoadError::InitializeFailed: return "INITIALIZE_FAILED";
    case LoadError::Internal: return "INTERNAL_ERROR";
    case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case LoadError::NoFill: return "NO_FILL";
    case LoadError::Timeout: return "TIMEOUT";
    }
    return "?";
}

const char* unityads::errorName(ShowError e) {
    switch (e) {
    case ShowError::Unknown: return "UNKNOWN";
    case ShowError::NotInitialized: return "NOT_INITIALIZED";
    case ShowError::NotReady: return "NOT_READY";
    case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case ShowError::NoConnection: return "NO_CONNECTION";
    case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case ShowError::InternalError: return "INTERNAL_ERROR";
    case ShowError::Timeout: return "TIMEOUT";
    }
    return "?";
}

// The match ignores case and position: "Main_Rewarded_1" becomes "main_rewarded_1" and counts as
// rewarded.
bool SimulatedUnityAds::rewardedPlacement(const std::string& id) {
    std::string lower(id);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char holding a non-ASCII byte can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("rewarded") != std::string::npos;
}

// Returns a reference into `placements` or to `defaults`, so use it at once and don't keep it
// across changes to the map.
const SimulatedUnityAds::Placement& SimulatedUnityAds::placement(const std::string& id) const {
    auto it = placements.find(id);
    return it == placements.end() ? defaults : it->second;
}

// Each call is counted and its id and test flag are recorded, even when nothing else happens.
// Offline, or once initialised, the listener hears nothing. A refusal leaves initialized_ false,
// so a later call can still succeed.
void SimulatedUnityAds::initialize(const std::string& id, bool test, InitializationListener listener) {
    ++initializeCalls;
    gameId = id;
    testMode = test;
    if (offline() || initialized_) return;
    if (initializationFails || id.empty()) {
        std::string why = id.empty() ? "The game id is empty." : "The house ads refused the game id.";
        if (auto failed = listener.failed) answer([failed, why] { failed(InitializationError::InvalidArgument, why); });
        return;
    }
    // Set before the answer is handed over, so isInitialized() is already true when `complete`
    // runs.
    initialized_ = true;
    if (auto complete = listener.complete) answer(complete);
}

void SimulatedUnityAds::load(const std::string& id, LoadListener listener) {
    loadRequests.push_back(id);
    if (!initialized_) {
        if (auto failed = listener.failed)
            answer([failed, id] { failed(id, LoadError::InitializeFailed, "Unity Ads is not initialised."); });
        return;
    }
    // The result is fixed when the load is requested; changing `placements` during the delay
    // affects later requests only.
    LoadResult result = placement(id).load;
    // LoadListener can report only an ad or an error, so Neither ends like NoAnswer and offline:
    // no callback runs and the id does not become loaded.
    if (offline() || result == LoadResult::NoAnswer || result == LoadResult::Neither) return;
    afterLoadDelay([this, id, listener, result] {
        if (result == LoadResult::Ad) {
            // Marked loaded before the listener is told, so a show() made from `loaded` finds the
            // placement ready. This is a set: two loads of one id still give one show.
            loaded_.insert(id);
            if (auto loaded = listener.loaded) answer([loaded, id] { loaded(id); });
        } else if (auto failed = listener.failed) {
            answer([failed, id] { failed(id, LoadError::NoFill, "No house ad for " + id + "."); });
        }
    });
}

void SimulatedUnityAds::show(const std::string& id, ShowListener listener) {
    AdFormat format = rewardedPlacement(id) ? AdFormat::Rewarded : AdFormat::Interstitial;
    // A non-empty `why`, not `error`, marks a failure below; Unknown is just the starting value.
    // The first check that fails decides the answer, and a refused show keeps the placement loaded
    // for another try.
    ShowError error = ShowError::Unknown;
    std::string why;
    if (!initialized_) {
        error = ShowError::NotInitialized;
        why = "Unity Ads is not initialised.";
    } else if (!loaded_.count(id)) {
        error = ShowError::NotReady;
        why = "Placement " + id + " is not ready.";
    } else if (placement(id).failShow) {
        error = ShowError::VideoPlayerError;
        why = "The house ad could not be played.";
    } else if (screen_.busy()) {
        error = ShowError::AlreadyShowing;
        why = "Another ad is showing.";
    }
    if (!why.empty()) {
        journal("failed", format, {{"unit", id}, {"error", why}});
        if (auto failed = listener.failed) answer([failed, id, error, why] { failed(id, error, why); });
        return;
    }
    loaded_.erase(id); // one show per load
    HouseAdScreen::Callbacks cb;
    auto completed = listener.completed;
    // Copied now, so changing completionOverride while the ad is up affects later shows only. When
    // set it wins over `watched`: an override of Unknown is reported even for an ad watched to the
    // end.
    auto override = completionOverride;
    cb.closed = [this, completed, id, override](bool watched) {
        if (!completed) return;
        ShowCompletionState state = override  ? *override
                                    : watched ? ShowCompletionState::Completed
                                              : ShowCompletionState::Skipped;
        answer([completed, id, state] { completed(id, state); });
    };
    if (auto clicked = listener.clicked) cb.clicked = [this, clicked, id] { answer([clicked, id] { clicked(id); }); };
    // Handed over before present() receives its callbacks, so `started` is submitted ahead of any
    // click or close.
    if (auto started = listener.started) answer([started, id] { started(id); });
    screen_.present(name_, format, id, std::move(cb));
}

// A banner that cannot be shown is dropped silently, with no callback. The id stays in loaded_,
// which is what lets hideBanner(false) be followed by another showBanner() without a reload.
void SimulatedUnityAds::showBanner(const std::string& id, BannerOptions options) {
    if (!initialized_ || offline() || !loaded_.count(id)) return;
    bannerShown_ = id;
    // Kept because `hidden` is needed later, in hideBanner().
    bannerOptions_ = options;
    screen_.showBanner({name_, id, positionName(bannerPosition), 320, 50});
    if (auto shown = options.shown) answer(shown);
}

// An empty bannerShown_ means no banner is up, so a second hide does nothing and `hidden` is not
// reported twice.
void SimulatedUnityAds::hideBanner(bool destroy) {
    if (bannerShown_.empty()) return;
    screen_.hideBanner(name_);
    // Must come before the clear below, which loses the id.
    if (destroy) loaded_.erase(bannerShown_);
    bannerShown_.clear();
    if (auto hidden = bannerOptions_.hidden) answer(hidden);
}

} // namespace game
