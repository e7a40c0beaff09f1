#pragma once
// Scripted input for headless runs: one step per line, "<seconds> <verb> <args>",
// '#' starts a comment.
//   tap TARGET | down TARGET [DX DY] | move TARGET DX DY [SECONDS] | up TARGET
//   drag TARGET DX DY
//   axis Horizontal|Vertical VALUE | button NAME down|up | key CODE down|up
//   focus off|on   (the game loses or regains the foreground)
// TARGET is an object path (Canvas/Menu/Play) or a quoted label ("Play"). A finger goes
// down on the target's centre; "down" with DX DY puts it that many screen pixels off
// the centre (+Y up) and holds it there; a second "down" on the same target lifts the
// first finger, so a script steers a stick by putting it down again another way.
// "move" slides the finger held on TARGET by DX DY pixels, evenly over SECONDS (at once,
// in one frame, when left out), with the drag events a finger makes on the way; "up"
// lifts it wherever it is then.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace eng {

struct InputStep {
    enum class Verb { Tap, Down, Move, Up, Drag, Axis, Button, Key, Focus };
    double time = 0; // unscaled seconds since the start of the run
    Verb verb = Verb::Tap;
    std::string target; // path or label, or the axis/button/key name
    bool targetIsLabel = false;
    float dx = 0, dy = 0; // drag, move, or the offset of a held finger, in screen pixels
    double seconds = 0;   // move: how long the finger takes (0: at once)
    float value = 0;      // axis value
    bool down = false;    // button and key; focus: on
    int line = 0;
    std::string text; // the line as written
};

const char* verbName(InputStep::Verb v);

// Parses a whole script. On a bad line returns false with "FILE:LINE: what" in error.
bool parseInputScript(const std::string& text, const std::string& file, std::vector<InputStep>& out,
                      std::string& error);
bool loadInputScript(const std::string& path, std::vector<InputStep>& out, std::string& error);
// One step as a script line ("0.5 move Canvas/Slider 12 0"), which parses back to the
// same step; numbers keep every digit a float holds.
std::string formatInputStep(const InputStep& step);

// Hands each step to the sink on the first frame whose unscaled time reaches it.
class ScriptedInput : public Service {
public:
    using Sink = std::function<void(const InputStep&)>;
    explicit ScriptedInput(std::vector<InputStep> steps);
    // Until an input service installs one, steps are only logged.
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void beginFrame() override;
    bool finished() const { return next_ >= steps_.size(); }
    const std::vector<InputStep>& steps() const { return steps_; }

private:
    std::vector<InputStep> steps_;
    size_t next_ = 0;
    Sink sink_;
};

} // namespace eng
