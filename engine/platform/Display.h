#pragma once
// The window and the renderer that draws into it, as one service: the runtime's
// render step draws and shows a frame. The renderer goes before the window, so GL
// objects are freed while their context still exists.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace eng {

class Display : public Service {
public:
    static std::unique_ptr<Display> open(const Window::Options& options, std::string& error);
    ~Display() override;

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }

    // Between frames: platform events into the input layer; keeps the screen awake
    // when the game asks and pauses sound while the game is in the background. False
    // once the player closed the window.
    bool pumpEvents(Runtime& rt);

    void render() override;

private:
    Display() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    bool windowForeground_ = true;
};

} // namespace eng
