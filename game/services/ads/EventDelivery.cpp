/*
 * Runs each answer handed to deliver() in one of three ways: inside the call, from held_ when
 * deliverHeld() is called, or from toThread_ on a worker thread that the first such answer starts.
 * One mutex guards both queues and the busy and stopping flags. Answers run with it released, so
 * an answer may itself call deliver().
 */
#include "game/services/ads/EventDelivery.h"

#include <utility>

namespace game {

EventDelivery::~EventDelivery() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker leaves only once toThread_ is empty, so this join waits until the answers still
    // queued there have run. Answers left in held_ are dropped unrun.
    if (thread_.joinable()) thread_.join();
}

void EventDelivery::deliver(std::function<void()> answer) {
    if (!answer) return;
    switch (mode_) {
    case Delivery::Inline: answer(); return;
    case Delivery::OnDemand: {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.push_back(std::move(answer));
        return;
    }
    case Delivery::OtherThread: {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            toThread_.push_back(std::move(answer));
            if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
        }
        wake_.notify_one();
        return;
    }
    }
}

size_t EventDelivery::deliverHeld() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(held_);
    }
    for (auto& a : batch) a();
    return batch.size();
}

size_t EventDelivery::held() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_.size();
}

void EventDelivery::waitUntilDelivered() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: work() pops an answer before running it, and busy_ covers the
    // one in progress.
    idle_.wait(lock, [this] { return toThread_.empty() && !busy_; });
}

void EventDelivery::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !toThread_.empty(); });
        if (toThread_.empty()) return; // stopping, nothing left
        std::function<void()> answer = std::move(toThread_.front());
        toThread_.pop_front();
        busy_ = true;
        lock.unlock();
        answer();
        lock.lock();
        busy_ = false;
        if (toThread_.empty()) idle_.notify_all();
    }
}

} // namespace game
