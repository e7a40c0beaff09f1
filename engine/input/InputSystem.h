#pragma once
// The input layer, the same on every platform: the virtual axes ("Horizontal",
// "Vertical"), the virtual buttons by name ("Jump", "Fly", "Space", ...), key codes,
// and the touches that become pointer events on the UI.
//
// Where input comes from:
//   - the touch-control kit on screen: the stick (Joystick) sets axes, virtual buttons
//     (VirtualButton) hold buttons, key buttons (KeyButton) hold key codes;
//   - the desktop keyboard: WASD and the arrows drive the two axes, every key is also a
//     kit key, and bound keys hold virtual buttons (Space holds "Jump" and "Space",
//     F holds "Fly");
//   - the mouse and touch screens, as touches (the mouse is pointer kMousePointer);
//   - the runner's input script, through handleStep(), exactly as a finger, the
//     keyboard or a pad would.
// Platform events are queued and take effect at the start of the next frame's input
// step (frame step 1), where touches are hit-tested and dispatched at once.
//
// Reading: an axis is the strongest of its sources, in [-1, 1]. A button or key is
// held while any source holds it; it "went down" in the frame where its first holder
// pressed it and "went up" in the frame where its last holder let go (both can be
// true in one frame). Changes made between frames count for the next frame.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"

namespace eng {

class InputSystem : public Service {
public:
    static constexpr int kMousePointer = -1;

    // Who holds a button or key, or sets an axis.
    using Source = uint64_t;
    static constexpr Source kKeyboardAxes = 1;
    static constexpr Source kScript = 2;
    static Source keyboardSource(KeyCode k) { return 0x1000 + static_cast<Source>(k); }
    // A component of the kit, by its slot and generation.
    static Source sourceOf(const Object& o) {
        return (static_cast<Source>(o.slotIndex()) + 1) << 32 | o.slotGeneration();
    }

    // The service of the current runtime, made on first use; find() never makes one.
    static InputSystem* current();
    static InputSystem* find();

    // ---- platform events (queued) ----
    void keyEvent(KeyCode key, bool down);
    void touchDown(int id, Vec2 screenPoint);
    void touchMove(int id, Vec2 screenPoint);
    void touchUp(int id, Vec2 screenPoint);
    // One step of the runner's input script.
    void handleStep(const InputStep& step);

    // ---- set at once (the kit's components, from inside pointer events) ----
    void pressButton(std::string_view name, Source who);
    void releaseButton(std::string_view name, Source who);
    void pressKey(KeyCode key, Source who);
    void releaseKey(KeyCode key, Source who);
    // 0 takes the source off the axis.
    void setAxis(std::string_view name, Source who, float value);
    // Which virtual buttons a keyboard key holds (replaces the defaults for that key).
    void bindKey(KeyCode key, std::vector<std::string> buttons);

    // ---- reading ----
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    // Kit keys: the on-screen key buttons and the keyboard.
    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    // The physical keyboard only.
    bool keyboardKey(KeyCode k) const;
    bool keyboardKeyDown(KeyCode k) const;
    bool keyboardKeyUp(KeyCode k) const;

    void beginFrame() override;

    // Frames a scripted drag takes: the finger moves at most this many pixels a frame,
    // then rests two frames at the end before it lifts.
    static constexpr float kScriptDragPixelsPerFrame = 20;

    InputSystem();

private:
    struct Held {
        std::vector<Source> holders;
        int64_t downFrame = -1, upFrame = -1;
    };
    struct Pending {
        enum class Kind { Key, TouchDown, TouchMove, TouchUp, Step } kind = Kind::Key;
        int64_t notBefore = 0; // the first frame it may take effect in
        KeyCode key = KeyCode::None;
        bool down = false;
        int id = 0;
        Vec2 point{0, 0};
        InputStep step;
    };

    static int64_t inputFrame();
    static void press(Held& h, Source who);
    static void release(Held& h, Source who);
    static bool isDown(const Held* h) { return h && h->downFrame == currentFrame(); }
    static bool isUp(const Held* h) { return h && h->upFrame == currentFrame(); }
    static int64_t currentFrame();

    void post(Pending p);
    void process();
    void apply(const Pending& p);
    void applyKey(KeyCode key, bool down);
    void applyStep(const InputStep& s);
    void updateKeyboardAxes();

    std::map<std::string, Held, std::less<>> buttons_;
    std::unordered_map<int, Held> keys_, keyboard_;
    std::map<std::string, std::vector<std::pair<Source, float>>, std::less<>> axes_;
    std::unordered_map<int, std::vector<std::string>> keyButtons_;
    std::vector<Pending> queue_;
    int64_t processedFrame_ = -1;
    bool processing_ = false;
    int nextScriptPointer_ = 1000;
    struct ScriptFinger {
        int id = 0;
        Vec2 at{0, 0};   // where it is now
        Vec2 aim{0, 0};  // where its moves so far take it
        Vec2 from{0, 0}; // where the running move started
        double moveStart = 0, moveSeconds = 0;
        bool moving = false;
    };
    void startMove(ScriptFinger& f, const InputStep& s);
    void advanceMove(ScriptFinger& f);
    std::map<std::string, ScriptFinger> heldByScript_; // the fingers of scripted "down" steps
};

} // namespace eng
