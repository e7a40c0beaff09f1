#pragma once
// What the runner sets up around the runtime: sound (a silent device when headless or
// when there is no sound card), the application services, and, unless headless, the
// window with its renderer. Between frames it hands over the window's events and the
// real frame time.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace eng {

class Display;

class Desktop {
public:
    // nullptr, with one clear sentence in `error`, when a window was wanted and none
    // can be made.
    static std::unique_ptr<Desktop> start(Runtime& rt, bool headless, std::string& error);

    bool headless() const { return display_ == nullptr; }
    // False once the player closed the window (always true headless).
    bool pollEvents();
    // Real seconds since the previous call (the first call: one 60th).
    float frameSeconds();
    // The last drawn frame as PNG.
    bool writeScreenshot(const std::string& path, std::string& error) const;
    Display* display() const { return display_; }

private:
    explicit Desktop(Runtime& rt) : rt_(rt) {}
    Runtime& rt_;
    Display* display_ = nullptr; // owned by the runtime's services
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

} // namespace eng
