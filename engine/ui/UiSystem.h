#pragma once
// The UI service: the screen size, the canvases, layout (see RectTransform.h for what
// layout promises), hit-testing, and pointer events (see PointerHandler.h for who
// receives them). Pointers are fed by the input layer (engine/input), which turns
// touches, the mouse and scripted taps into the calls below; tests may call them
// directly. Everything works headless.
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

// One thing to draw, in draw order (last = topmost).
struct UiDrawItem {
    enum class Kind { Image, Text, Shine };
    Kind kind = Kind::Image;
    Handle<Component> source; // the Image, Text or ButtonShine
    Rect rect;                // screen pixels
    Vec4 color{1, 1, 1, 1};   // as drawn: group alpha and button tint applied
};

class UiSystem : public Service {
public:
    static constexpr Vec2 kDefaultScreen{1280, 720}; // headless: landscape

    // The service of the current runtime, made on first use; find() never makes one.
    static UiSystem* current();
    static UiSystem* find();
    // The screen size of the current runtime (the default when it has no UI yet).
    static Vec2 currentScreenSize();

    // ---- the screen, in pixels ----
    Vec2 screenSize() const { return screen_; }
    // The window's size; non-finite or tiny sizes are refused. Lays out at once.
    void setScreenSize(Vec2 pixels);

    // ---- layout and drawing ----
    void layout();
    // Root canvases in draw order.
    std::vector<Canvas*> canvases() const;
    std::vector<UiDrawItem> drawList() const;

    // ---- hit-testing ----
    // The topmost graphic under the point that catches rays, or nullptr (always off
    // the screen).
    SceneObject* raycast(Vec2 screenPoint) const;
    // The nearest object from `from` upwards with an enabled component that accepts t.
    static SceneObject* handlerFor(SceneObject* from, PointerEventType t);
    // The first visible, interactable element showing exactly this text: the control
    // that holds the label (a button, say), or the label itself when none does.
    SceneObject* findByLabel(std::string_view text) const;
    // Where a finger touches an element: the centre of its rectangle, in pixels.
    bool touchPoint(const SceneObject& o, Vec2& out) const;

    // ---- pointers, dispatched at once ----
    void pointerDown(int id, Vec2 screenPoint);
    void pointerMove(int id, Vec2 screenPoint);
    void pointerUp(int id, Vec2 screenPoint);
    bool pointerHeld(int id) const;
    // Pixels a finger must move before a drag begins (unless the handler wants none).
    float dragThreshold = 10;

    void beginFrame() override { layout(); }
    void endFrame() override { layout(); }

    // Canvases report themselves while enabled.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

private:
    struct Pointer {
        int id = 0;
        Vec2 position{0, 0}, pressPosition{0, 0}, lastEvent{0, 0};
        Handle<SceneObject> press, click, drag;
        bool dragging = false;
        bool eligibleForClick = true;
        bool useThreshold = true;
    };
    struct CanvasEntry {
        Handle<Canvas> canvas;
        long order = 0;
    };

    template <class F> void walk(bool includeInactive, F&& visit) const;
    Pointer* findPointer(int id);
    PointerEvent eventOf(const Pointer& p) const;
    static void send(const Handle<SceneObject>& target, PointerEventType t, const PointerEvent& e);

    Vec2 screen_ = kDefaultScreen;
    std::vector<CanvasEntry> canvases_;
    long nextOrder_ = 0;
    std::vector<Pointer> pointers_;
};

} // namespace eng
