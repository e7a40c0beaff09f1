#pragma once
// The house ads as the player sees them: one full-screen ad at a time over the game,
// and banner strips. Interstitials can be closed after 2 s; a rewarded ad counts
// down 5 s and earns its reward only when watched to the end (closing it earlier
// skips it); an app-open ad can be closed at once. Driven by unscaled time, since ads
// play over a paused game. Pure state: whatever draws it reads this.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/ads/AdJournal.h"

namespace game {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "appOpen".
const char* formatName(AdFormat f);

class HouseAdScreen {
public:
    static constexpr float kInterstitialClosableAfter = 2.0f;
    static constexpr float kRewardedLength = 5.0f;
    // An app-open ad closes itself this long after it opened when auto-close is on.
    static constexpr float kAppOpenAutoCloseAfter = 2.0f;

    struct Showing {
        std::string network, unit;
        AdFormat format = AdFormat::Interstitial;
        float elapsed = 0;     // unscaled seconds on screen
        bool closable = false; // the close button works
        float countdown = 0;   // rewarded: seconds left to the reward
        bool rewardEarned = false;
    };
    struct Callbacks {
        std::function<void()> earned; // rewarded, at the end of the countdown
        std::function<void(bool watchedToEnd)> closed;
        std::function<void()> clicked;
    };
    struct Banner {
        std::string network, unit, position;
        int width = 0, height = 0;
    };

    explicit HouseAdScreen(AdJournal* journal = nullptr) : journal_(journal) {}

    // Close every ad as soon as it has given its full value (headless runs with no
    // player to press the button).
    bool autoClose = false;
    // Length of a rewarded ad; 0 earns the reward the moment it shows.
    float rewardedLength = kRewardedLength;

    bool busy() const { return showing_.has_value(); }
    const std::optional<Showing>& showing() const { return showing_; }
    // False when another full-screen ad is already up.
    bool present(const std::string& network, AdFormat format, const std::string& unit, Callbacks callbacks);
    // The close button; refused (false) until the ad is closable.
    bool close();
    // A tap on the ad itself.
    void click();
    void tick(float unscaledSeconds);

    // Replaces the banner of that network.
    void showBanner(Banner banner);
    void hideBanner(const std::string& network);
    const std::vector<Banner>& banners() const { return banners_; }

private:
    void journal(const std::string& event, const std::string& network, AdFormat format, nlohmann::json details);

    AdJournal* journal_;
    std::optional<Showing> showing_;
    Callbacks callbacks_;
    std::vector<Banner> banners_;
};

} // namespace game
