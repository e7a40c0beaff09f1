/*
 * Steps a two-view showroom by index and, on Select, starts the timed routines that fire the
 * hooks.
 */
#include "game/customization/MiniCarSelection1.h"

namespace game {

void MiniCarSelection1::start() {
    chIndex = 0;
    eng::setActive(Left, false);
}

void MiniCarSelection1::showView() {
    cameraMove* cam = cameraView.get();
    // A missing camera or an index without a view leaves the last view in place.
    if (!cam || chIndex < 0 || chIndex >= static_cast<int>(Views.size())) return;
    if (eng::SceneObject* view = Views[static_cast<size_t>(chIndex)].get()) cam->currentview = view;
}

// The index has no clamp: from 0 it goes to 1, and hiding Right leaves only Left to press.
void MiniCarSelection1::Next() {
    ++chIndex;
    showView();
    eng::setActive(Right, false);
    eng::setActive(Left, true);
}

void MiniCarSelection1::Previous() {
    --chIndex;
    showView();
    eng::setActive(Right, true);
    eng::setActive(Left, false);
}

void MiniCarSelection1::Select() {
    if (chIndex != 0) {
        eng::setActive(p2, true);
    } else {
        eng::setActive(p1, true);
        startRoutine(Wait());
    }
    // With `time` at 1, before1 runs 2 s after the press and after1 at 3 s.
    startRoutine(Wait1());
}

eng::Routine MiniCarSelection1::Wait() {
    co_await eng::seconds(kHandOver);
    before();
    co_await eng::seconds(time);
    after();
}

eng::Routine MiniCarSelection1::Wait1() {
    co_await eng::seconds(kHandOver);
    before1();
    co_await eng::seconds(time);
    after1();
}

} // namespace game
