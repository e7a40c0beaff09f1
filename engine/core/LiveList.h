#pragma once
// The components of one kind that are enabled on active objects, in the order they
// were enabled. Each member keeps its own slot (`int32_t liveIndex_`), joins in its
// enable callback and leaves in its disable callback and its destructor, so the list
// never holds a component that is gone. A slot left behind is reused when the list is
// next walked, or when a scene is torn down (see SceneTeardown).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

template <class T>
class LiveList {
public:
    LiveList() : teardown_(SceneTeardown::add([this] { items(); })) {}
    ~LiveList() { SceneTeardown::remove(teardown_); }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    void add(T& t) {
        if (t.liveIndex_ >= 0) return;
        t.liveIndex_ = static_cast<int32_t>(items_.size());
        items_.push_back(&t);
    }
    void remove(T& t) {
        const int32_t i = t.liveIndex_;
        if (i < 0) return;
        if (i < static_cast<int32_t>(items_.size()) && items_[i] == &t) {
            items_[i] = nullptr;
            dirty_ = true;
        }
        t.liveIndex_ = -1;
    }
    // Members in enable order; no nulls.
    const std::vector<T*>& items() {
        if (dirty_) compact();
        return items_;
    }
    size_t size() {
        return items().size();
    }
    // Slots held, the empty ones included.
    size_t slots() const { return items_.size(); }

private:
    void compact() {
        size_t keep = 0;
        for (T* t : items_) {
            if (!t) continue;
            t->liveIndex_ = static_cast<int32_t>(keep);
            items_[keep++] = t;
        }
        items_.resize(keep);
        dirty_ = false;
    }

    std::vector<T*> items_;
    bool dirty_ = false;
    int teardown_;
};

} // namespace eng
