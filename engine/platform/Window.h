#pragma once
// The desktop window through SDL2: an OpenGL ES 3.0 context (or desktop OpenGL 3.3
// core where ES is not offered), landscape 1280 x 720 by default, resizable, with a
// fullscreen toggle (F11 or Alt+Enter). It turns the platform's events into the input
// layer's: the left mouse button is a finger (pointer InputSystem::kMousePointer),
// touch screens give one finger each, and keys go to the keyboard. Works with SDL's
// "offscreen" video driver (no display at all) and under Xvfb.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/GraphicsContext.h"

struct SDL_Window;

namespace eng {

class Window : public GraphicsContext {
public:
    struct Options {
        std::string title = "Town Play";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool resizable = true;
        bool vsync = true;
    };

    // nullptr, with one clear sentence in `error`, when no window can be made (no
    // display and no offscreen driver, or no suitable GL).
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every waiting event to the runtime's input layer and UI. False once the
    // player closed the window.
    bool pumpEvents(Runtime& rt);
    // True while the window has the player's attention (focused and not minimised).
    bool foreground() const { return foreground_; }
    void toggleFullscreen();
    // Lets the screen saver and display sleep happen, or holds them off.
    void keepAwake(bool on);
    const std::string& videoDriver() const { return driver_; }

    void* procAddress(const char* name) override;
    bool isGles() const override { return gles_; }
    Vec2 drawableSize() const override;
    void present() override;

private:
    Window() = default;
    int fingerId(int64_t sdlFinger, bool create);

    ::SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    bool foreground_ = true;
    bool mouseDown_ = false;
    bool awake_ = false;
    std::string driver_;
    std::map<int64_t, int> fingers_;
    int nextFinger_ = 1;
};

} // namespace eng
