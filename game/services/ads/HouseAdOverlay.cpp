/*
 * Copies the state of the house-ad screen into the overlay's fields, then sets the authored
 * objects and texts from those fields. Without a runtime or ad service the screen is null, and
 * everything falls back to empty, zero or inactive.
 */
#include "game/services/ads/HouseAdOverlay.h"

#include <cmath>

#include "game/services/ads/AdNetworks.h"

namespace game {

HouseAdScreen* HouseAdOverlay::screen() const {
    eng::Runtime* rt = eng::Runtime::current();
    AdNetworks* n = rt ? rt->service<AdNetworks>() : nullptr;
    return n ? &n->screen() : nullptr;
}

void HouseAdOverlay::Close() {
    if (HouseAdScreen* s = screen()) s->close();
    // Without this the closed ad would stay visible until the next lateUpdate(). The closed
    // callback may already have put up another ad, which then shows here.
    refresh();
}

void HouseAdOverlay::Click() {
    if (HouseAdScreen* s = screen()) s->click();
}

void HouseAdOverlay::refresh() {
    HouseAdScreen* s = screen();
    // Written on each refresh, so the overlay's setting overrides a value set directly on the
    // screen.
    if (s) s->autoClose = AutoClose;
    const auto* ad = s && s->showing() ? &*s->showing() : nullptr;
    Showing = ad != nullptr;
    Network = ad ? ad->network : std::string();
    Format = ad ? formatName(ad->format) : std::string();
    AdUnit = ad ? ad->unit : std::string();
    Elapsed = ad ? ad->elapsed : 0;
    Closable = ad && ad->closable;
    Countdown = ad ? ad->countdown : 0;
    RewardEarned = ad && ad->rewardEarned;
    Banners.clear();
    bool admobBanner = false, unityBanner = false;
    if (s)
        for (const HouseAdScreen::Banner& b : s->banners()) {
            Banners.push_back(b.network + " " + b.position + " " + b.unit);
            admobBanner = admobBanner || b.network == "Admob";
            unityBanner = unityBanner || b.network == "Unity";
        }

    eng::setActive(Panel, Showing);
    eng::setActive(CloseButton, Closable);
    eng::setActive(AdmobBanner, admobBanner);
    eng::setActive(UnityBanner, unityBanner);
    if (eng::Text* t = Title.get()) t->text = Showing ? Network + " " + Format : std::string();
    // Rounds up, so 4.2 s left reads 5. Taking off 1e-4 first keeps a float remainder such as
    // 3.00005 from reading 4.
    if (eng::Text* t = CountdownText.get())
        t->text = Showing && Format == "rewarded" && Countdown > 0
                      ? std::to_string(static_cast<int>(std::ceil(Countdown - 1e-4f)))
                      : std::string();
}

} // namespace game
