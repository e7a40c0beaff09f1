#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace eng {

Component::~Component() {
    if (Runtime* rt = Runtime::current()) {
        rt->delist(*this);
        Scheduler& s = rt->scheduler();
        for (RoutineId id : routines_) s.stop(id);
    }
    routines_.clear();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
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

RoutineId Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!object_ || !object_->activeInHierarchy()) {
        Log::error("routine not started: '" + (object_ ? object_->path() : std::string("?")) + "' is inactive");
        return {};
    }
    Runtime* rt = Runtime::current();
    Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    // Forget routines that have ended, so a component that starts many stays small.
    if (routines_.size() >= 16) {
        size_t keep = 0;
        for (RoutineId id : routines_)
            if (s.running(id)) routines_[keep++] = id;
        routines_.resize(keep);
    }
    RoutineId id = s.adopt(std::move(routine), this);
    routines_.push_back(id);
    s.run(id);
    return id;
}

void Component::stopRoutine(RoutineId id) {
    Runtime* rt = Runtime::current();
    Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    if (s.owner(id) == this) s.stop(id);
}

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    Runtime* rt = Runtime::current();
    Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    std::vector<RoutineId> ids;
    ids.swap(routines_);
    for (RoutineId id : ids) s.stop(id);
}

int Component::runningRoutines() const {
    Runtime* rt = Runtime::current();
    const Scheduler& s = rt ? rt->scheduler() : Scheduler::current();
    int n = 0;
    for (RoutineId id : routines_)
        if (s.running(id)) ++n;
    return n;
}

} // namespace eng
