#pragma once
// What the two simulated ad networks share: house ads or offline, the load delay,
// the way answers are handed back, and the screen the house ads appear on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/services/ads/AdJournal.h"
#include "game/services/ads/EventDelivery.h"
#include "game/services/ads/HouseAdScreen.h"

namespace game {

// HouseAds: initialises at once, loads after `loadDelay`, shows on the house-ad
// screen. Offline: never initialises and nothing ever loads.
enum class NetworkMode { HouseAds, Offline };
// What a load request ends in. Neither: an answer with no ad and no error (some
// networks do that); NoAnswer: the request is never answered.
enum class LoadResult { Ad, Error, Neither, NoAnswer };

class SimulatedNetwork {
public:
    SimulatedNetwork(std::string name, HouseAdScreen& screen, AdJournal& journal)
        : name_(std::move(name)), screen_(screen), journal_(journal) {}
    virtual ~SimulatedNetwork() = default;
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    NetworkMode mode = NetworkMode::HouseAds;
    // Unscaled seconds from a load request to its answer; 0 answers inside the request.
    float loadDelay = 0.5f;

    const std::string& name() const { return name_; }
    EventDelivery& delivery() { return delivery_; }
    // Main thread, once per frame: answers the loads that are due.
    void tick(float unscaledSeconds);
    size_t loadsInFlight() const { return timers_.size(); }

protected:
    bool offline() const { return mode == NetworkMode::Offline; }
    // Runs `finish` once the load delay has passed (at once with no delay).
    void afterLoadDelay(std::function<void()> finish);
    void answer(std::function<void()> callback) { delivery_.deliver(std::move(callback)); }
    void journal(const std::string& event, AdFormat format, nlohmann::json details) {
        journal_.add(event, name_, formatName(format), std::move(details));
    }

    std::string name_;
    HouseAdScreen& screen_;
    AdJournal& journal_;

private:
    struct Timer {
        float remaining;
        std::function<void()> finish;
    };
    std::vector<Timer> timers_;
    // Declared last: its thread stops before the rest of the network goes.
    EventDelivery delivery_;
};

} // namespace game
