#pragma once
// The run's ad networks and what the ad service needs around them: the queue that
// carries every network answer to the main thread, the house-ad screen, the journal
// of requests and shows, and the bits of the device it asks about (the screen-sleep
// switch, the local clock; reachability is the platform's). One per runtime; the
// desktop game gets house ads from both networks, tests build their own.
#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/Runtime.h"
#include "game/services/ads/AdJournal.h"
#include "game/services/ads/HouseAdScreen.h"
#include "game/services/ads/MainThreadQueue.h"
#include "game/services/ads/SimulatedAdmob.h"
#include "game/services/ads/SimulatedUnityAds.h"

namespace game {

class AdNetworks : public eng::Service {
public:
    using Clock = std::chrono::system_clock;

    struct Setup {
        // A network that is not present never reports itself initialised.
        bool admobPresent = true, unityPresent = true;
        NetworkMode admob = NetworkMode::HouseAds, unity = NetworkMode::HouseAds;
        Delivery delivery = Delivery::Inline;
        float loadDelay = 0.5f;
    };

    AdNetworks() : AdNetworks(Setup{}) {}
    explicit AdNetworks(Setup setup);
    ~AdNetworks() override;

    // The runtime's networks; a default set is added the first time they are asked for.
    static AdNetworks& install(eng::Runtime& rt);

    admob::AdmobSdk* admob() { return admob_.get(); }
    unityads::UnityAdsSdk* unity() { return unity_.get(); }
    // The same networks with their test knobs (null when not present).
    SimulatedAdmob* simulatedAdmob() { return admob_.get(); }
    SimulatedUnityAds* simulatedUnity() { return unity_.get(); }
    void setDelivery(Delivery d);
    // OnDemand delivery: hands over every held answer (they still wait in the queue).
    void deliverHeld();
    // OtherThread delivery: waits until the networks' threads have answered.
    void waitUntilDelivered();

    const std::shared_ptr<MainThreadQueue>& events() const { return events_; }
    HouseAdScreen& screen() { return screen_; }
    AdJournal& journal() { return journal_; }

    // ---- the device ----
    bool screenNeverSleeps = false;
    // The local clock; tests pin it and move it on.
    Clock::time_point now() const { return (pinned_ ? *pinned_ : Clock::now()) + offset_; }
    void pinClock(Clock::time_point t) { pinned_ = t; }
    void advanceClock(Clock::duration d) { offset_ += d; }

    // Networks first (due loads, the house-ad screen), then every queued answer.
    void beginFrame() override;

private:
    // Declared first so it goes last: the networks' callbacks hold it.
    std::shared_ptr<MainThreadQueue> events_ = std::make_shared<MainThreadQueue>();
    AdJournal journal_;
    HouseAdScreen screen_{&journal_};
    std::optional<Clock::time_point> pinned_;
    Clock::duration offset_{0};
    std::unique_ptr<SimulatedAdmob> admob_;
    std::unique_ptr<SimulatedUnityAds> unity_;
};

} // namespace game
