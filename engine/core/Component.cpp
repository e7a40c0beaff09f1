/*
 * Implements the parts of a component's life that involve the runtime: enabling, deferred
 * destruction, and timed routines. Flags on the component decide whether a call reaches its object
 * or the runtime, while routines live in the scheduler and the component keeps only their ids.
 * Those ids may name routines that have already ended, so they are checked against the scheduler
 * when counted or pruned.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace eng {

Component::~Component() {
    if (Runtime* rt = Runtime::current()) {
        rt->delist(*this);
        if (routines_)
            for (RoutineId id : routines_->ids) rt->scheduler().stop(id);
    }
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before creation, or under an inactive object, only the flag changes and no callback is
    // delivered.
    if (!object_ || !created_ || !object_->activeInHierarchy()) return;
    if (on) {
        if (!enableCalled_) object_->enableComponent(*this);
    } else {
        object_->disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::destroy() {
    if (destroyQueued_) return;
    destroyQueued_ = true;
    if (Runtime* rt = Runtime::current()) rt->queueDestroy(*this);
}

// Only the object must be active: a disabled component can still start routines. A refused start
// returns a default id.
RoutineId Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!object_ || !object_->activeInHierarchy()) {
        Log::error("routine not started: '" + (object_ ? object_->path() : std::string("?")) + "' is inactive");
        return {};
    }
    Runtime* rt = Runtime::current();
    Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    if (!routines_) routines_ = std::make_unique<RoutineList>();
    std::vector<RoutineId>& ids = routines_->ids;
    // Forget routines that have ended, so a component that starts many stays small.
    // The threshold doubles with what is still running, so this stays linear.
    if (ids.size() >= routines_->pruneAt) {
        size_t keep = 0;
        for (RoutineId r : ids)
            if (s.running(r)) ids[keep++] = r;
        ids.resize(keep);
        // With 10 of 16 still running the next sweep comes at 20; with 5 running, at the floor of
        // 16.
        routines_->pruneAt = keep * 2 > 16 ? keep * 2 : 16;
    }
    RoutineId id = s.adopt(std::move(routine), this);
    // Listed before its first step runs, so a stopAllRoutines() made inside that step finds it.
    ids.push_back(id);
    s.run(id);
    return id;
}

void Component::stopRoutine(RoutineId id) {
    Runtime* rt = Runtime::current();
    Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    // An id owned by another component is ignored.
    if (s.owner(id) == this) s.stop(id);
}

void Component::stopAllRoutines() {
    if (!routines_ || routines_->ids.empty()) return;
    Runtime* rt = Runtime::current();
    Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    std::vector<RoutineId> ids;
    // Detached first, so the loop stays valid even if stopping a routine changes the member list.
    ids.swap(routines_->ids);
    for (RoutineId id : ids) s.stop(id);
}

int Component::runningRoutines() const {
    Runtime* rt = Runtime::current();
    const Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    int n = 0;
    if (routines_)
        for (RoutineId id : routines_->ids)
            if (s.running(id)) ++n;
    return n;
}

} // namespace eng
