/*
 * Owns the SDL window and its GL context, and translates SDL events into touches and keys. Opening
 * starts SDL's video, then tries each GL profile with a fresh window until one gives a context;
 * the destructor undoes whatever part was reached. Pumping drains the queue, converts positions to
 * the game's pixels and passes them to the input system, while the pressed button, the known
 * fingers and the focus state carry over from one pump to the next.
 */
#include "engine/platform/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

KeyCode keyOf(SDL_Keycode k) {
    // Letters and digits are consecutive in SDL's key codes and must stay so in KeyCode: SDLK_c is
    // two past SDLK_a, so it becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check of a sanitizer build runs at exit, after SDL has unloaded the GL driver:
// the driver's own leaks would show as frames of no module, which no suppression can
// name. Kept loaded to the end, its libraries keep their names in the report.
void keepGlDriverLoaded() {
    std::vector<std::string> driver;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part : {"_dri.so", "libLLVM", "libEGL_mesa", "libGLX_mesa", "libglapi", "libgallium"})
                if (name.find(part) != std::string_view::npos)
                    static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            // Zero keeps the walk going; any other value would end it at this library.
            return 0;
        },
        &driver);
    // RTLD_NOLOAD only finds libraries that are already loaded, and RTLD_NODELETE then pins them,
    // so nothing new is brought in.
    for (const std::string& name : driver) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGlDriverLoaded() {}
#endif

} // namespace

std::unique_ptr<Window> Window::open(const Options& o, std::string& error) {
    // SDL's own main wrapper is not used (SDL_MAIN_HANDLED), so SDL must be told this before it is
    // initialised.
    SDL_SetMainReady();
    // Touch and mouse each count once: no mouse made from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "); set SDL_VIDEODRIVER=offscreen to draw without one, or pass --headless";
        return nullptr;
    }
    // Made only after the initialisation succeeded, because the destructor gives the subsystems
    // back on every return from here on.
    std::unique_ptr<Window> w(new Window());
    // SDL may return null here, and a std::string cannot be built from null.
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // OpenGL ES 3.0 first, then desktop OpenGL 3.3 core.
    struct Try {
        int profile, major, minor;
        bool gles;
    } tries[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
    std::string lastError;
    for (const Try& t : tries) {
        // The attributes are global to SDL, so what the ES attempt set must not carry over into
        // the desktop one.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // The GL attributes must be set before the window is created, so each attempt makes its
        // own window instead of reusing the last.
        SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           std::max(o.width, 1), std::max(o.height, 1), flags);
        if (!win) {
            lastError = SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        if (!ctx) {
            lastError = SDL_GetError();
            SDL_DestroyWindow(win);
            continue;
        }
        // Stored only once both window and context exist, so the check after the loop needs to
        // test the window alone.
        w->window_ = win;
        w->context_ = ctx;
        w->gles_ = t.gles;
        break;
    }
    if (!w->window_) {
        error = "cannot open a window with OpenGL ES 3.0 or OpenGL 3.3 on the '" + w->driver_ + "' video driver (" +
                lastError + ")";
        return nullptr; // the destructor hands the video subsystem back
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    // Must follow the context's creation: by then the driver's libraries are loaded and can be
    // found.
    keepGlDriverLoaded();
    return w;
}

Window::~Window() {
    // The context goes before its window. Both may be null when open gave up early.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (awake_) SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void* Window::procAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least 1 each way, even if SDL reports 0, so callers can divide by the size.
    return Vec2(static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
}

void Window::present() { SDL_GL_SwapWindow(window_); }

void Window::toggleFullscreen() {
    // This flag includes the plain SDL_WINDOW_FULLSCREEN bit, so the test is true for either kind
    // of fullscreen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::keepAwake(bool on) {
    // Display::pumpEvents calls this on every pump; SDL is only called when the wish changes.
    if (on == awake_) return;
    awake_ = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int Window::fingerId(int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // 0 means an unknown finger, which is why the ids handed out start at 1.
    if (!create) return 0;
    // Small ids of our own; the script's fingers start at 1000.
    int id = nextFinger_;
    // Ids run from 1 to 999 and then start again at 1, staying clear of both 0 and the script's
    // range.
    nextFinger_ = nextFinger_ >= 999 ? 1 : nextFinger_ + 1;
    fingers_[sdlFinger] = id;
    return id;
}

bool Window::pumpEvents(Runtime& rt) {
    // Either service may be absent. The queue is still drained and the window's own state kept up
    // to date.
    InputSystem* input = rt.service<InputSystem>();
    UiSystem* ui = rt.service<UiSystem>();
    const Vec2 drawable = drawableSize();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions are in window points, y down; the game's screen is drawable
    // pixels, y up.
    auto toScreen = [&](int x, int y) {
        // Example: a 640 x 360 window with a 1280 x 720 drawable has a scale of 2. The added half
        // aims at the middle of a point, so the top left point (0, 0) becomes (1, 719).
        float sx = drawable.x / static_cast<float>(std::max(ww, 1));
        float sy = drawable.y / static_cast<float>(std::max(wh, 1));
        return Vec2((static_cast<float>(x) + 0.5f) * sx, drawable.y - (static_cast<float>(y) + 0.5f) * sy);
    };
    // SDL gives finger positions as fractions of the window, y down: (0.25, 0.25) on 1280 x 720
    // becomes (320, 540).
    auto fingerPoint = [&](float nx, float ny) { return Vec2(nx * drawable.x, (1 - ny) * drawable.y); };
    if (ui && ui->screenSize() != drawable) ui->setScreenSize(drawable);

    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // The loop carries on after a quit, so the events behind it are still delivered.
        case SDL_QUIT: open = false; break;
        // The last change in a batch wins. Display compares the state only after the pump, so
        // focus lost and regained within one batch goes unreported.
        case SDL_APP_WILLENTERBACKGROUND: foreground_ = false; break;
        case SDL_APP_DIDENTERFOREGROUND: foreground_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (ui) ui->setScreenSize(drawableSize());
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: foreground_ = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: foreground_ = true; break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Held keys repeat; only the first press is passed on.
            if (e.key.repeat) break;
            const SDL_Keycode k = e.key.keysym.sym;
            // The key press that toggles fullscreen stops here, so Alt+Enter does not also press
            // Return in the game.
            if (down && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                toggleFullscreen();
                break;
            }
            const KeyCode code = keyOf(k);
            if (input && code != KeyCode::None) input->keyEvent(code, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL made from a touch carry this id. They are dropped because the
            // finger events already report that touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            if (input) input->touchDown(InputSystem::kMousePointer, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // A finger cannot hover, so motion counts only while the left button is held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            if (input) input->touchMove(InputSystem::kMousePointer, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is ignored, so it cannot end a touch that never
            // began.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            if (input) input->touchUp(InputSystem::kMousePointer, toScreen(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (input) input->touchDown(fingerId(e.tfinger.fingerId, true), fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Does not create an id: movement of a finger whose press was not seen is ignored.
            if (int id = fingerId(e.tfinger.fingerId, false); id && input)
                input->touchMove(id, fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = fingerId(e.tfinger.fingerId, false); id) {
                if (input) input->touchUp(id, fingerPoint(e.tfinger.x, e.tfinger.y));
                // Forgotten only after the release is sent; the next touch gets a new id even if
                // SDL uses the same number again.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        default: break;
        }
    }
    return open;
}

} // namespace eng
