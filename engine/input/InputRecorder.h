#pragma once
// Writes what the player does as an input script, so a session played by hand replays
// headless to the same end (a bug report becomes a script). The input layer tells it
// each touch, key and scripted step at the moment it takes effect, and it writes the
// verbs a script needs to do the same at the same unscaled time:
//   - a finger: "down PATH DX DY" on the object it lands on (or the nearest ancestor
//     whose path finds it again), then "move PATH DX DY" for each step it slides and
//     "up PATH"; the offsets are chosen so the replayed finger lands on the very same
//     pixels;
//   - a key: "key NAME down|up" (WASD and the arrows are the stick, so the axes follow);
//   - a scripted step: as written, at the time it took effect;
//   - the window losing or regaining the foreground: "focus off|on", in the next frame.
// Lines go out as they come and the file is flushed each frame, so a crash keeps them.
// A replay matches when it runs with the same fixed frame time, scene, seed, prefs and
// screen size; the file's comments say which.
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"

namespace eng {

class InputRecorder : public Service {
public:
    // Kept in memory only (text()).
    InputRecorder() = default;
    // Also written to `path`; null, with one sentence in `error`, when it cannot be.
    static std::unique_ptr<InputRecorder> open(const std::string& path, std::string& error);

    // The service of the current runtime, or null when nothing is recorded.
    static InputRecorder* find();

    // "# text" as a line of its own.
    void comment(const std::string& text);

    // ---- from the input layer, as each takes effect (before the UI hears it) ----
    void touchDown(int id, Vec2 at);
    void touchMove(int id, Vec2 at);
    void touchUp(int id, Vec2 at);
    void key(KeyCode k, bool down);
    void step(const InputStep& s);
    // From the window, between frames.
    void focus(bool foreground);

    void beginFrame() override;
    void endFrame() override;

    // Everything written so far.
    const std::string& text() const { return text_; }

private:
    struct Finger {
        std::string path; // the object the script finds it by
        Vec2 at{0, 0};    // where the replayed finger is
    };
    void line(InputStep s);
    void slide(Finger& f, Vec2 to);

    std::map<int, Finger> fingers_;
    std::string text_;
    std::unique_ptr<std::ofstream> file_;
    int pendingFocus_ = -1; // 0 off, 1 on, -1 nothing to write
};

} // namespace eng
