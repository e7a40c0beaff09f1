#pragma once
// The house ads on screen. It mirrors the house-ad screen into its fields (so the
// runner's dump shows what the player sees), shows the authored panel while a
// full-screen ad is up, the close button once the ad may be closed and the countdown
// of a rewarded ad, and passes the close button and taps on the ad to the networks.
// Put it under the AdsManager object so that it lives as long as the ad service; all
// references are optional.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace game {

class HouseAdScreen;

class HouseAdOverlay : public eng::Component {
public:
    // Close each ad as soon as it has given its full value (headless runs).
    bool AutoClose = false;

    eng::Handle<eng::SceneObject> Panel;       // active while a full-screen ad is up
    eng::Handle<eng::SceneObject> CloseButton; // active once it may be closed
    eng::Handle<eng::Text> Title;              // "<network> <format>"
    eng::Handle<eng::Text> CountdownText;      // whole seconds left of a rewarded ad
    eng::Handle<eng::SceneObject> AdmobBanner; // active while that network's banner is up
    eng::Handle<eng::SceneObject> UnityBanner;

    // ---- what is on screen (written every frame) ----
    bool Showing = false;
    std::string Network, Format, AdUnit;
    float Elapsed = 0;
    bool Closable = false;
    float Countdown = 0;
    bool RewardEarned = false;
    std::vector<std::string> Banners; // "<network> <position> <unit>"

    // The close button. Refused until the ad may be closed.
    void Close();
    // A tap on the ad.
    void Click();

    void lateUpdate() override { refresh(); }
    void onEnable() override { refresh(); }

    static void reflect(eng::Reflect<HouseAdOverlay>& r) {
        r.field("AutoClose", &HouseAdOverlay::AutoClose)
            .field("Panel", &HouseAdOverlay::Panel)
            .field("CloseButton", &HouseAdOverlay::CloseButton)
            .field("Title", &HouseAdOverlay::Title)
            .field("CountdownText", &HouseAdOverlay::CountdownText)
            .field("AdmobBanner", &HouseAdOverlay::AdmobBanner)
            .field("UnityBanner", &HouseAdOverlay::UnityBanner)
            .field("Showing", &HouseAdOverlay::Showing)
            .field("Network", &HouseAdOverlay::Network)
            .field("Format", &HouseAdOverlay::Format)
            .field("AdUnit", &HouseAdOverlay::AdUnit)
            .field("Elapsed", &HouseAdOverlay::Elapsed)
            .field("Closable", &HouseAdOverlay::Closable)
            .field("Countdown", &HouseAdOverlay::Countdown)
            .field("RewardEarned", &HouseAdOverlay::RewardEarned)
            .field("Banners", &HouseAdOverlay::Banners)
            .op("Close", &HouseAdOverlay::Close)
            .op("Click", &HouseAdOverlay::Click);
    }

private:
    HouseAdScreen* screen() const;
    void refresh();
};

} // namespace game
