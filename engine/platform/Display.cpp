/*
 * Joins the window and the renderer and passes the window's state on to the rest of the game. Each
 * pump drains the window's events first, then applies the sleep setting and reports a change of
 * focus, so both follow from the same batch of events.
 */
#include "engine/platform/Display.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/AppFocus.h"
#include "engine/input/InputRecorder.h"
#include "engine/platform/Application.h"

namespace eng {

std::unique_ptr<Display> Display::open(const Window::Options& options, std::string& error) {
    std::unique_ptr<Display> d(new Display());
    d->window_ = Window::open(options, error);
    if (!d->window_) return nullptr;
    d->renderer_ = Renderer::create(*d->window_, error);
    if (!d->renderer_) {
        // The renderer has already put its reason in error, so this puts the context in front of
        // it.
        error = "the window's GL cannot run the renderer: " + error;
        return nullptr;
    }
    return d;
}

Display::~Display() {
    renderer_.reset();
    window_.reset();
}

bool Display::pumpEvents(Runtime& rt) {
    const bool open = window_->pumpEvents(rt);
    window_->keepAwake(Application::sleepTimeout() == SleepTimeout::NeverSleep);
    // Only the window's changes: a scripted focus step holds until the window has news.
    if (window_->foreground() != windowForeground_) {
        windowForeground_ = window_->foreground();
        AppFocus::set(windowForeground_);
        if (InputRecorder* rec = rt.service<InputRecorder>()) rec->focus(windowForeground_);
    }
    return open;
}

void Display::render() {
    renderer_->draw();
    renderer_->present();
}

} // namespace eng
