#include "engine/core/AppFocus.h"

#include <algorithm>

namespace eng {

void AppFocus::set(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    // A listener may add another or change the state again: walk a copy.
    const std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
        if (e.owner) e.listener(foreground);
}

void AppFocus::listen(Component& owner, Listener listener) {
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    listeners_.push_back({Handle<Component>(&owner), std::move(listener)});
}

void AppFocus::reset() {
    foreground_ = true;
    listeners_.clear();
}

} // namespace eng
