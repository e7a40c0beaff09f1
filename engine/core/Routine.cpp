#include "engine/core/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
Scheduler* s_current = nullptr;
// Floating-point slack so that six frames of 1/60 s finish a 0.1 s wait.
constexpr double kTimeSlack = 1e-6;
} // namespace

// ---- frames ------------------------------------------------------------------------

namespace {

// Frames up to 1 KiB in 64-byte classes, each class a list of freed blocks linked
// through themselves; larger ones go to the heap. One set per thread. Under
// AddressSanitizer every frame goes to the heap, so a frame used after it ended is
// still caught.
constexpr std::size_t kFrameGrain = 64, kFrameClasses = 16;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};

std::size_t frameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (!kPoolFrames || size == 0 || c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = t_freeFrames[c]) {
        t_freeFrames[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = frameClass(size);
    if (!kPoolFrames || size == 0 || c >= kFrameClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    f->next = t_freeFrames[c];
    t_freeFrames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::error("routine failed");
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Scheduler::current().waitSeconds(h.promise().slot, duration, kind == WaitKind::Seconds);
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    if (kind == WaitKind::FixedStep)
        Scheduler::current().waitFixed(h.promise().slot);
    else
        Scheduler::current().waitFrame(h.promise().slot);
}

void WaitCondition::await_suspend(Routine::Handle h) {
    Scheduler::current().waitCondition(h.promise().slot, std::move(condition));
}

Scheduler::Scheduler() : slots_(1), previous_(s_current) { s_current = this; }

Scheduler::~Scheduler() {
    clear();
    if (s_current == this) s_current = previous_;
}

Scheduler& Scheduler::current() {
    if (!s_current) {
        static Scheduler fallback;
        return fallback;
    }
    return *s_current;
}

RoutineId Scheduler::start(Routine routine, Component* owner) {
    RoutineId id = adopt(std::move(routine), owner);
    run(id);
    return id;
}

void Scheduler::run(RoutineId id) {
    if (!alive(id.slot, id.generation) || slots_[id.slot].resuming) return;
    resume(id.slot);
}

RoutineId Scheduler::adopt(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = routine.release();
    s.owner = owner;
    s.inUse = true;
    s.resuming = false;
    s.stopRequested = false;
    s.handle.promise().slot = slot;
    ++live_;
    return RoutineId{slot, s.generation};
}

void Scheduler::resume(uint32_t slot) {
    Routine::Handle h = slots_[slot].handle;
    slots_[slot].resuming = true;
    h.resume();
    // slots_ may have grown while the routine ran: index again.
    Slot& s = slots_[slot];
    s.resuming = false;
    if (s.stopRequested || h.done()) release(slot);
}

void Scheduler::release(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.inUse) return;
    Routine::Handle h = s.handle;
    s.handle = nullptr;
    s.inUse = false;
    s.owner = nullptr;
    s.condition = nullptr;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(slot);
    --live_;
    // Destroying the frame runs destructors of the routine's locals, which may stop
    // other routines: the slot is already free by then.
    if (h) h.destroy();
}

void Scheduler::stop(RoutineId id) {
    if (!alive(id.slot, id.generation)) return;
    Slot& s = slots_[id.slot];
    if (s.resuming) {
        s.stopRequested = true; // freed once its step returns
        return;
    }
    release(id.slot);
}

bool Scheduler::running(RoutineId id) const { return alive(id.slot, id.generation) && !slots_[id.slot].stopRequested; }

Component* Scheduler::owner(RoutineId id) const {
    return alive(id.slot, id.generation) ? slots_[id.slot].owner : nullptr;
}

void Scheduler::waitSeconds(uint32_t slot, float duration, bool scaled) {
    double now = scaled ? Time::time() : Time::unscaledTime();
    auto& list = scaled ? scaled_ : unscaled_;
    list.push_back({now + duration, slot, slots_[slot].generation});
}

void Scheduler::waitFrame(uint32_t slot) { frame_.push_back({slot, slots_[slot].generation, Time::frameCount()}); }
void Scheduler::waitFixed(uint32_t slot) { fixed_.push_back({slot, slots_[slot].generation}); }

void Scheduler::waitCondition(uint32_t slot, std::function<bool()> condition) {
    slots_[slot].condition = std::move(condition);
    condition_.push_back({slot, slots_[slot].generation});
}

void Scheduler::resumeTimed(std::vector<TimedEntry>& list, double now) {
    // Only the entries that were waiting when this pass began; waits started while it
    // runs are judged next frame.
    size_t n = list.size();
    size_t keep = 0;
    std::vector<uint32_t> ready;
    for (size_t i = 0; i < n; ++i) {
        const TimedEntry e = list[i];
        if (e.target <= now + kTimeSlack) {
            if (alive(e.slot, e.generation)) ready.push_back(e.slot);
        } else {
            list[keep++] = e;
        }
    }
    // Keep the entries appended by nothing so far (none yet), then resume.
    list.resize(keep);
    for (uint32_t slot : ready) {
        // A routine resumed earlier in this pass may have stopped this one.
        if (slots_[slot].inUse && !slots_[slot].stopRequested) resume(slot);
    }
}

void Scheduler::resumeFixedStep() {
    // Two lists that swap storage every step: the waits queued while these resume go
    // into room the last step left, so a step allocates nothing.
    fixedBatch_.clear();
    fixedBatch_.swap(fixed_);
    for (const Entry& e : fixedBatch_)
        if (alive(e.slot, e.generation) && !slots_[e.slot].stopRequested) resume(e.slot);
    fixedBatch_.clear();
}

void Scheduler::resumeFrame(double scaledTime, double unscaledTime) {
    if (!scaled_.empty()) resumeTimed(scaled_, scaledTime);
    if (!unscaled_.empty()) resumeTimed(unscaled_, unscaledTime);
    if (!frame_.empty()) {
        // A frame wait queued during this frame (by an update, or by a routine just
        // resumed above) waits for the next one.
        const int64_t now = Time::frameCount();
        std::vector<Entry> batch;
        batch.swap(frame_);
        for (const Entry& e : batch) {
            if (!alive(e.slot, e.generation) || slots_[e.slot].stopRequested) continue;
            if (e.frame >= now)
                frame_.push_back(e);
            else
                resume(e.slot);
        }
    }
    if (!condition_.empty()) {
        std::vector<Entry> batch;
        batch.swap(condition_);
        for (const Entry& e : batch) {
            if (!alive(e.slot, e.generation) || slots_[e.slot].stopRequested) continue;
            // Copy: the condition may be replaced if the routine waits again.
            std::function<bool()> cond = slots_[e.slot].condition;
            bool ready = !cond || cond();
            if (!alive(e.slot, e.generation)) continue;
            if (ready) {
                slots_[e.slot].condition = nullptr;
                resume(e.slot);
            } else {
                condition_.push_back(e);
            }
        }
    }
}

void Scheduler::clear() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].inUse && !slots_[i].resuming) release(i);
    scaled_.clear();
    unscaled_.clear();
    frame_.clear();
    fixed_.clear();
    condition_.clear();
}

} // namespace eng
