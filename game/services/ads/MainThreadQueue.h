#pragma once
// Hands work from any thread to the game's main thread. Ad networks answer on their
// own threads; nothing they report touches game state until the main thread drains
// this queue, in the order the answers arrived.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace game {

class MainThreadQueue {
public:
    // Any thread.
    void post(std::function<void()> work);
    // Main thread: runs what was queued before this call, oldest first. Work posted
    // while draining waits for the next drain, so one answer cannot starve a frame.
    size_t drain();
    size_t pending() const;
    // Drops what is queued without running it (teardown).
    void discard();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

} // namespace game
