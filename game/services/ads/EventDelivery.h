#pragma once
// How a simulated ad network hands its answers back: at once inside the call that
// caused them, held until asked for, or from a thread of its own (as real networks
// do). Tests pick the way per case; the game does not care which.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace game {

enum class Delivery { Inline, OnDemand, OtherThread };

class EventDelivery {
public:
    explicit EventDelivery(Delivery mode = Delivery::Inline) : mode_(mode) {}
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    Delivery mode() const { return mode_; }
    void setMode(Delivery mode) { mode_ = mode; }

    void deliver(std::function<void()> answer);
    // OnDemand: runs the held answers, oldest first, on the caller's thread.
    size_t deliverHeld();
    size_t held() const;
    // OtherThread: returns once the network's thread has run every answer handed to it.
    void waitUntilDelivered();

private:
    void work();

    Delivery mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> held_, toThread_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

} // namespace game
