/*
 * Builds the simulated networks, passes delivery settings to them and advances them once a frame.
 * The networks share one screen and one journal, and a network that is not present stays a null
 * pointer, which the methods here test before use.
 */
#include "game/services/ads/AdNetworks.h"

#include "engine/core/Time.h"

namespace game {

AdNetworks::AdNetworks(Setup setup) {
    if (setup.admobPresent) {
        admob_ = std::make_unique<SimulatedAdmob>(screen_, journal_);
        admob_->mode = setup.admob;
        admob_->loadDelay = setup.loadDelay;
    }
    if (setup.unityPresent) {
        unity_ = std::make_unique<SimulatedUnityAds>(screen_, journal_);
        unity_->mode = setup.unity;
        unity_->loadDelay = setup.loadDelay;
    }
    // Comes last because setDelivery only reaches networks that already exist.
    setDelivery(setup.delivery);
}

AdNetworks::~AdNetworks() {
    // Stop the networks' threads, then drop unrun answers: they hold ads whose
    // handlers hold the queue.
    admob_.reset();
    unity_.reset();
    events_->discard();
}

AdNetworks& AdNetworks::install(eng::Runtime& rt) {
    // An existing service is returned with its own setup, so tests must add theirs before anything
    // asks for the default.
    if (AdNetworks* n = rt.service<AdNetworks>()) return *n;
    return *rt.addService(std::make_unique<AdNetworks>());
}

void AdNetworks::setDelivery(Delivery d) {
    if (admob_) admob_->delivery().setMode(d);
    if (unity_) unity_->delivery().setMode(d);
}

void AdNetworks::deliverHeld() {
    if (admob_) admob_->delivery().deliverHeld();
    if (unity_) unity_->delivery().deliverHeld();
}

void AdNetworks::waitUntilDelivered() {
    if (admob_) admob_->delivery().waitUntilDelivered();
    if (unity_) unity_->delivery().waitUntilDelivered();
}

void AdNetworks::beginFrame() {
    // Unscaled time keeps loads and the house-ad screen moving while game time is stopped.
    const float dt = eng::Time::unscaledDeltaTime();
    if (admob_) admob_->tick(dt);
    if (unity_) unity_->tick(dt);
    screen_.tick(dt);
    events_->drain();
}

} // namespace game
