/*
 * Keeps the one full-screen ad and the banner strips, and journals what is shown, closed and
 * hidden. present() puts an ad up with its callbacks, tick() ages it until it may close or pays
 * its reward, and close() takes it down and reports whether it was watched. Callbacks run inside
 * these calls and may call back into the screen, so state is updated before they run.
 */
#include "game/services/ads/HouseAdScreen.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// Frame times add up in floats: 120 frames of 1/60 s must count as 2 s.
constexpr float kSlack = 1e-4f;
} // namespace

const char* formatName(AdFormat f) {
    switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
    }
    return "?";
}

void HouseAdScreen::journal(const std::string& event, const std::string& network, AdFormat format,
                            nlohmann::json details) {
    if (journal_) journal_->add(event, network, formatName(format), std::move(details));
}

bool HouseAdScreen::present(const std::string& network, AdFormat format, const std::string& unit, Callbacks callbacks) {
    if (showing_ || format == AdFormat::Banner) return false;
    Showing s;
    s.network = network;
    s.unit = unit;
    s.format = format;
    s.closable = format != AdFormat::Interstitial;
    s.countdown = format == AdFormat::Rewarded ? rewardedLength : 0;
    showing_ = s;
    callbacks_ = std::move(callbacks);
    journal("shown", network, format, {{"unit", unit}});
    // With autoClose on as well, this tick also closes such an ad, so its closed callback runs
    // before present() returns true.
    tick(0); // a zero-length rewarded ad pays at once
    return true;
}

bool HouseAdScreen::close() {
    if (!showing_ || !showing_->closable) return false;
    // State and callbacks are taken out and the slot is cleared before the closed callback runs.
    // Otherwise a present() made from it would be refused as busy.
    Showing s = *showing_;
    Callbacks cb = std::move(callbacks_);
    showing_.reset();
    callbacks_ = {};
    // Only a rewarded ad can count as unwatched: closed at 3 s of 5 it has no reward yet and
    // passes false.
    bool watched = s.format != AdFormat::Rewarded || s.rewardEarned;
    nlohmann::json details = {{"unit", s.unit}};
    if (s.format == AdFormat::Rewarded) details["rewardEarned"] = s.rewardEarned;
    journal("closed", s.network, s.format, std::move(details));
    // Last: the closed answer may put the next ad up at once.
    if (cb.closed) cb.closed(watched);
    return true;
}

void HouseAdScreen::click() {
    if (showing_ && callbacks_.clicked) callbacks_.clicked();
}

void HouseAdScreen::tick(float dt) {
    if (!showing_) return;
    Showing& s = *showing_;
    s.elapsed += std::max(0.0f, dt);
    bool fullValue = false;
    switch (s.format) {
    case AdFormat::Interstitial:
        if (s.elapsed + kSlack >= kInterstitialClosableAfter) s.closable = true;
        fullValue = s.closable;
        break;
    case AdFormat::Rewarded:
        if (s.elapsed + kSlack < rewardedLength) {
            s.countdown = rewardedLength - s.elapsed;
            break;
        }
        s.countdown = 0;
        // This branch is reached again on later ticks while the ad stays up, so the flag, set
        // before the callback, keeps the reward to one per ad.
        if (!s.rewardEarned) {
            s.rewardEarned = true;
            if (callbacks_.earned) callbacks_.earned();
            if (!showing_) return; // the answer closed it
        }
        fullValue = true;
        break;
    case AdFormat::AppOpen: fullValue = s.elapsed + kSlack >= kAppOpenAutoCloseAfter; break;
    case AdFormat::Banner: break;
    }
    if (autoClose && fullValue) close();
}

void HouseAdScreen::showBanner(Banner banner) {
    // Keeps one strip per network, and journals the old one as hidden before the new one is shown.
    // The new strip goes to the end of the list.
    hideBanner(banner.network);
    journal("shown", banner.network, AdFormat::Banner,
            {{"unit", banner.unit}, {"position", banner.position}, {"size", {banner.width, banner.height}}});
    banners_.push_back(std::move(banner));
}

void HouseAdScreen::hideBanner(const std::string& network) {
    for (size_t i = 0; i < banners_.size(); ++i)
        if (banners_[i].network == network) {
            journal("hidden", network, AdFormat::Banner, {{"unit", banners_[i].unit}});
            banners_.erase(banners_.begin() + static_cast<long>(i));
            return;
        }
}

} // namespace game
