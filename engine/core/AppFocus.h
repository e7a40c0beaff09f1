#pragma once
// Whether the game is in the foreground. The window reports losing and regaining
// focus (and being minimised and restored); an input script says `focus off|on`.
// Listeners hear each change once, with the component that listens held by handle:
// a listener whose component is gone is dropped, never called.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class AppFocus {
public:
    using Listener = std::function<void(bool foreground)>;

    static bool foreground() { return foreground_; }
    // Tells every live listener when the state changes; the same state again is quiet.
    static void set(bool foreground);
    static void listen(Component& owner, Listener listener);
    // Back to the foreground with nobody listening (tests).
    static void reset();

private:
    struct Entry {
        Handle<Component> owner;
        Listener listener;
    };
    static inline bool foreground_ = true;
    static inline std::vector<Entry> listeners_;
};

} // namespace eng
