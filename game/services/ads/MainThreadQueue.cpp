/*
 * Collects work under a mutex and takes it out a whole batch at a time, so work runs unlocked and
 * may post more.
 */
#include "game/services/ads/MainThreadQueue.h"

#include <utility>

namespace game {

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::discard() {
    // Declared outside the locked block so the dropped functions are destroyed after the mutex is
    // released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(queue_);
    }
}

} // namespace game
