#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine fadeIn(float t) { show(); co_await seconds(t); hide(); }
//   startRoutine(fadeIn(0.5f));
//
// A routine is created suspended; starting it runs its first step at once, up to its
// first wait. Waits: scaled seconds, unscaled seconds, one frame, the next fixed step,
// or a condition tested once per frame. The scheduler owns every started frame and
// destroys it when it ends or is stopped, never while it is being resumed.
// Take parameters by value: a routine outlives the call that made it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Component;

struct RoutineId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

class Routine {
public:
    struct promise_type {
        uint32_t slot = 0; // scheduler slot once started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from free lists kept by size, so starting a routine in play (a
        // spider's step) costs no trip to the heap once the game has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy(); // never started
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frame, FixedStep, Condition };

// Awaitables. Each registers the suspended routine with the scheduler.
struct WaitSeconds {
    float duration;
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Scaled game seconds: held while the time scale is 0.
inline WaitSeconds seconds(float s) { return {s, WaitKind::Seconds}; }
// Unscaled seconds: run on through pause.
inline WaitSeconds realSeconds(float s) { return {s, WaitKind::RealSeconds}; }
inline WaitFrame nextFrame() { return {WaitKind::Frame}; }
inline WaitFrame nextFixedStep() { return {WaitKind::FixedStep}; }
// Tested once per frame; ready at once if already true.
inline WaitCondition waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& current();

    // Takes the routine, runs its first step. Returns an empty id for an empty routine.
    RoutineId start(Routine routine, Component* owner);
    // The same in two steps, so the owner can record the id before the first step.
    RoutineId adopt(Routine routine, Component* owner);
    void run(RoutineId id);
    void stop(RoutineId id);
    bool running(RoutineId id) const;
    Component* owner(RoutineId id) const;

    // Frame phases.
    void resumeFixedStep();
    void resumeFrame(double scaledTime, double unscaledTime);

    // Called by the awaitables.
    void waitSeconds(uint32_t slot, float duration, bool scaled);
    void waitFrame(uint32_t slot);
    void waitFixed(uint32_t slot);
    void waitCondition(uint32_t slot, std::function<bool()> condition);

    size_t liveCount() const { return live_; }
    // Destroys every routine (scene teardown, tests).
    void clear();

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool inUse = false;
        bool resuming = false;
        bool stopRequested = false;
        std::function<bool()> condition;
    };
    struct TimedEntry {
        double target;
        uint32_t slot;
        uint32_t generation;
    };
    struct Entry {
        uint32_t slot;
        uint32_t generation;
        int64_t frame = 0; // frame waits: the frame they were queued in
    };

    void resume(uint32_t slot);
    void release(uint32_t slot);
    bool alive(uint32_t slot, uint32_t generation) const {
        return slot < slots_.size() && slots_[slot].inUse && slots_[slot].generation == generation;
    }
    void resumeTimed(std::vector<TimedEntry>& list, double now);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<TimedEntry> scaled_, unscaled_;
    std::vector<Entry> frame_, fixed_, condition_;
    std::vector<Entry> fixedBatch_; // the fixed waits being resumed; its storage is kept
    size_t live_ = 0;
    Scheduler* previous_ = nullptr;
};

} // namespace eng
