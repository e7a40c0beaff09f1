#pragma once
// A push button. Its click list is an event hook: the calls authored in the scene, and
// handlers added from code. Clearing the list (onClick.removeAllListeners()) removes
// only the handlers added from code; the authored calls always stay.
//
// Handlers that call a component take it as their owner, so they are dropped when it
// is destroyed; an object or component argument bound at add time is held by handle
// and passed as null once it is gone.
#include <type_traits>

#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
public:
    Hook onClick;

    // `target->method()` on each click, while target lives.
    template <class T> int addClickListener(T* target, void (T::*method)());
    // `target->method(arg)`, with `arg` bound now.
    template <class T, class P, class A> int addClickListener(T* target, void (T::*method)(P), A&& arg);

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void onPointerClick(const PointerEvent&) override;

    static void reflect(Reflect<Button>& r) {
        reflectSelectable(r);
        r.hook("onClick", &Button::onClick);
    }
};

template <class T> int Button::addClickListener(T* target, void (T::*method)()) {
    static_assert(std::is_base_of_v<Object, T>);
    Handle<T> t(target);
    return onClick.addListener(target, [t, method] {
        if (T* x = t.get()) (x->*method)();
    });
}

template <class T, class P, class A> int Button::addClickListener(T* target, void (T::*method)(P), A&& arg) {
    static_assert(std::is_base_of_v<Object, T>);
    using Plain = std::remove_cvref_t<P>;
    Handle<T> t(target);
    if constexpr (std::is_pointer_v<Plain>) {
        using Pointee = std::remove_pointer_t<Plain>;
        static_assert(std::is_base_of_v<Object, Pointee>, "bind objects and components by pointer");
        Handle<Pointee> bound(static_cast<Pointee*>(arg));
        return onClick.addListener(target, [t, method, bound] {
            if (T* x = t.get()) (x->*method)(bound.get());
        });
    } else {
        Plain bound(std::forward<A>(arg));
        return onClick.addListener(target, [t, method, bound] {
            if (T* x = t.get()) (x->*method)(bound);
        });
    }
}

} // namespace eng
