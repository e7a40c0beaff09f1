#include "engine/input/InputRecorder.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// A path a script line can carry as it is: no blanks, quotes or comment mark.
bool plainPath(const std::string& p) {
    if (p.empty()) return false;
    for (char c : p)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '#') return false;
    return true;
}

// The offset that takes `from` to exactly `to` when the replay adds it in floats.
float exactStep(float from, float to) {
    float d = to - from;
    for (int i = 0; i < 4 && from + d != to; ++i)
        d = std::nextafter(d, from + d < to ? std::numeric_limits<float>::infinity()
                                            : -std::numeric_limits<float>::infinity());
    return d;
}

} // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, std::string& error) {
    auto r = std::make_unique<InputRecorder>();
    r->file_ = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*r->file_) {
        error = "cannot write the record file '" + path + "'";
        return nullptr;
    }
    return r;
}

InputRecorder* InputRecorder::find() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<InputRecorder>() : nullptr;
}

void InputRecorder::comment(const std::string& text) {
    std::string out = "# " + text + "\n";
    text_ += out;
    if (file_) *file_ << out;
}

void InputRecorder::line(InputStep s) {
    s.time = Time::unscaledTime();
    const std::string out = formatInputStep(s) + "\n";
    text_ += out;
    if (file_) *file_ << out;
}

void InputRecorder::touchDown(int id, Vec2 at) {
    if (fingers_.count(id)) touchUp(id, fingers_[id].at); // its release was lost, as the UI will find
    UiSystem* ui = UiSystem::find();
    Runtime* rt = Runtime::current();
    if (!ui || !rt) return;
    // The finger is put down again by the path of what it lands on: the nearest object
    // from the hit upwards that the path finds again and no other finger holds, or a
    // root canvas when it lands on nothing (the replay must touch the same nothing).
    auto usable = [&](SceneObject* o, Vec2& centre) {
        if (!o || !o->activeInHierarchy()) return false;
        const std::string p = o->path();
        if (!plainPath(p) || rt->find(p) != o) return false;
        for (const auto& [other, f] : fingers_)
            if (f.path == p) return false;
        return ui->touchPoint(*o, centre);
    };
    SceneObject* anchor = nullptr;
    Vec2 centre{0, 0};
    for (SceneObject* o = ui->raycast(at); o && !anchor; o = o->parent())
        if (usable(o, centre)) anchor = o;
    if (!anchor)
        for (Canvas* c : ui->canvases())
            if (c && usable(&c->object(), centre)) {
                anchor = &c->object();
                break;
            }
    if (!anchor) {
        comment("a touch with nothing on screen to land on is left out");
        return;
    }
    Finger f;
    f.path = anchor->path();
    InputStep s;
    s.verb = InputStep::Verb::Down;
    s.target = f.path;
    s.dx = exactStep(centre.x, at.x);
    s.dy = exactStep(centre.y, at.y);
    f.at = centre + Vec2(s.dx, s.dy);
    line(s);
    fingers_[id] = f;
}

void InputRecorder::slide(Finger& f, Vec2 to) {
    if (to == f.at) return; // the replay cannot move a finger by nothing
    InputStep s;
    s.verb = InputStep::Verb::Move;
    s.target = f.path;
    s.dx = exactStep(f.at.x, to.x);
    s.dy = exactStep(f.at.y, to.y);
    f.at += Vec2(s.dx, s.dy);
    line(s);
}

void InputRecorder::touchMove(int id, Vec2 at) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) slide(it->second, at);
}

void InputRecorder::touchUp(int id, Vec2 at) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return; // a scripted finger, or one left out
    slide(it->second, at);            // the lift moves the finger there first
    InputStep s;
    s.verb = InputStep::Verb::Up;
    s.target = it->second.path;
    fingers_.erase(it);
    line(s);
}

void InputRecorder::key(KeyCode k, bool down) {
    InputStep s;
    s.verb = InputStep::Verb::Key;
    s.target = keyName(k);
    if (s.target.empty()) s.target = std::to_string(static_cast<int>(k));
    s.down = down;
    line(s);
}

void InputRecorder::step(const InputStep& s) { line(s); }

void InputRecorder::focus(bool foreground) { pendingFocus_ = foreground ? 1 : 0; }

void InputRecorder::beginFrame() {
    if (pendingFocus_ < 0) return;
    InputStep s;
    s.verb = InputStep::Verb::Focus;
    s.down = pendingFocus_ == 1;
    pendingFocus_ = -1;
    line(s);
}

void InputRecorder::endFrame() {
    if (file_) file_->flush();
}

} // namespace eng
