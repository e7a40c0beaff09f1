/*
 * Turns keys, touches and scripted steps into buttons, keys and axes that game code polls, and
 * into pointer events for the UI. Events come in through post, which normally queues them;
 * beginFrame first advances scripted fingers that are sliding, then process applies the events
 * that are due. The processing_ flag marks that work, so whatever handlers post meanwhile is
 * queued instead of nesting. Buttons and keys remember who holds them and axes keep a value per
 * source, so several sources can share one name without cancelling each other.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppFocus.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/ui/UiSystem.h"

namespace eng {

InputSystem::InputSystem() {
    keyButtons_[static_cast<int>(KeyCode::Space)] = {"Jump", "Space"};
    keyButtons_[static_cast<int>(KeyCode::F)] = {"Fly"};
}

InputSystem* InputSystem::find() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<InputSystem>() : nullptr;
}

// Unlike find, this adds the service when the runtime has none, so it returns null only without a
// runtime.
InputSystem* InputSystem::current() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (InputSystem* s = rt->service<InputSystem>()) return s;
    return rt->addService(std::make_unique<InputSystem>());
}

// ---- frames ----

int64_t InputSystem::currentFrame() { return Time::frameCount(); }

// An event that arrives between frames is stamped with the frame about to start, the first that
// can read it: at frame count 10 it gets 11, the number Time::beginFrame counts up to next.
int64_t InputSystem::inputFrame() {
    const Runtime* rt = Runtime::current();
    return rt && rt->inFrame() ? Time::frameCount() : Time::frameCount() + 1;
}

// Only the first holder stamps downFrame. If the Space key and an on-screen button both hold
// "Jump", the second press adds a holder but no new down.
void InputSystem::press(Held& h, Source who) {
    if (std::find(h.holders.begin(), h.holders.end(), who) != h.holders.end()) return; // a key repeat
    if (h.holders.empty()) h.downFrame = inputFrame();
    h.holders.push_back(who);
}

// A source that holds nothing is ignored, and upFrame is stamped only when the last holder lets
// go, so a shared button stays held until then.
void InputSystem::release(Held& h, Source who) {
    auto it = std::find(h.holders.begin(), h.holders.end(), who);
    if (it == h.holders.end()) return;
    h.holders.erase(it);
    if (h.holders.empty()) h.upFrame = inputFrame();
}

// ---- the queue ----

void InputSystem::post(Pending p) {
    // Zero means the caller set no frame, so the event is due at the earliest one.
    if (p.notBefore == 0) p.notBefore = inputFrame();
    const Runtime* rt = Runtime::current();
    // The input step of this frame is over (a script service that runs after this
    // one): take effect now rather than a frame late.
    if (!processing_ && rt && rt->inFrame() && processedFrame_ == Time::frameCount() &&
        p.notBefore <= Time::frameCount()) {
        // Set around apply so that events its handlers post go to the queue; they are applied by
        // the next process.
        processing_ = true;
        apply(p);
        processing_ = false;
        return;
    }
    queue_.push_back(std::move(p));
}

void InputSystem::beginFrame() {
    // From here on post knows this frame's input step has begun; once processing_ is clear again,
    // an event due this frame is applied at once.
    processedFrame_ = Time::frameCount();
    // Positions must be current before any finger lands, since touch points and hit tests are
    // taken from the layout.
    if (UiSystem* ui = UiSystem::current()) ui->layout();
    // Held fingers that are sliding take their next step before this frame's input
    // (what their handlers post waits in the queue, so the fingers stay as they are).
    processing_ = true;
    for (auto& [key, f] : heldByScript_)
        if (f.moving) advanceMove(f);
    processing_ = false;
    process();
    // Handlers moved things: lay out again before the fixed steps see the items.
    if (UiSystem* ui = UiSystem::find()) ui->layout();
}

void InputSystem::process() {
    processing_ = true;
    const int64_t now = Time::frameCount();
    // Applying an event may queue more (a tap queues its release); those that are due
    // now are applied in the same pass, after the ones before them.
    for (int round = 0; round < 64; ++round) {
        // The rounds are capped so that handlers which keep posting events for this frame cannot
        // hang it; what is left after 64 waits for the next frame.
        std::vector<Pending> due, later;
        for (Pending& p : queue_) (p.notBefore <= now ? due : later).push_back(std::move(p));
        // The queue is replaced before anything is applied because apply may push to queue_, which
        // would invalidate a loop over it. Both lists keep the order of posting.
        queue_ = std::move(later);
        if (due.empty()) break;
        for (const Pending& p : due) apply(p);
    }
    processing_ = false;
}

void InputSystem::apply(const Pending& p) {
    UiSystem* ui = UiSystem::current();
    // A recording hears each event as it takes effect, before anyone acts on it.
    InputRecorder* rec = InputRecorder::find();
    switch (p.kind) {
    case Pending::Kind::Key:
        if (rec) rec->key(p.key, p.down);
        applyKey(p.key, p.down);
        break;
    case Pending::Kind::TouchDown:
        if (rec) rec->touchDown(p.id, p.point);
        if (ui) ui->pointerDown(p.id, p.point);
        break;
    case Pending::Kind::TouchMove:
        if (rec) rec->touchMove(p.id, p.point);
        if (ui) ui->pointerMove(p.id, p.point);
        break;
    case Pending::Kind::TouchUp:
        if (rec) rec->touchUp(p.id, p.point);
        if (ui) ui->pointerUp(p.id, p.point);
        break;
    case Pending::Kind::Step:
        // A step is recorded as written, not as the touches it causes. The moves and lift it
        // queues do reach the recorder later as touches, which drops them because it heard no down
        // for that id.
        if (rec) rec->step(p.step);
        applyStep(p.step);
        break;
    }
}

void InputSystem::keyEvent(KeyCode key, bool down) {
    Pending p;
    p.kind = Pending::Kind::Key;
    p.key = key;
    p.down = down;
    post(std::move(p));
}

void InputSystem::touchDown(int id, Vec2 pt) {
    Pending p;
    p.kind = Pending::Kind::TouchDown;
    p.id = id;
    p.point = pt;
    post(std::move(p));
}

void InputSystem::touchMove(int id, Vec2 pt) {
    Pending p;
    p.kind = Pending::Kind::TouchMove;
    p.id = id;
    p.point = pt;
    post(std::move(p));
}

void InputSystem::touchUp(int id, Vec2 pt) {
    Pending p;
    p.kind = Pending::Kind::TouchUp;
    p.id = id;
    p.point = pt;
    post(std::move(p));
}

void InputSystem::handleStep(const InputStep& step) {
    Pending p;
    p.kind = Pending::Kind::Step;
    p.step = step;
    post(std::move(p));
}

// ---- applying ----

void InputSystem::applyKey(KeyCode key, bool down) {
    const int k = static_cast<int>(key);
    const Source who = keyboardSource(key);
    if (down) {
        // keyboard_ answers the keyboard-only reads, while keys_ is shared with on-screen keys
        // through pressKey.
        press(keyboard_[k], who);
        press(keys_[k], who);
    } else {
        release(keyboard_[k], who);
        release(keys_[k], who);
    }
    // The release walks the names bound at that moment, so a key should be rebound only while it
    // is up.
    if (auto it = keyButtons_.find(k); it != keyButtons_.end())
        for (const std::string& b : it->second) down ? pressButton(b, who) : releaseButton(b, who);
    updateKeyboardAxes();
}

// Works from the keys held now, not from the event, so releasing D while the right arrow is down
// keeps 1, and A with D gives 0. It must run after keyboard_ is updated.
void InputSystem::updateKeyboardAxes() {
    auto held = [&](KeyCode a, KeyCode b) { return keyboardKey(a) || keyboardKey(b); };
    const float h =
        (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    const float v =
        (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    setAxis("Horizontal", kKeyboardAxes, h);
    setAxis("Vertical", kKeyboardAxes, v);
}

void InputSystem::applyStep(const InputStep& s) {
    using V = InputStep::Verb;
    // These verbs return before the UI is asked for, so they also work without one.
    switch (s.verb) {
    case V::Axis: setAxis(s.target, kScript, s.value); return;
    case V::Button: s.down ? pressButton(s.target, kScript) : releaseButton(s.target, kScript); return;
    case V::Key: {
        KeyCode k;
        if (!parseKeyCode(s.target, k)) {
            Log::error("input line " + std::to_string(s.line) + ": unknown key '" + s.target + "'");
            return;
        }
        applyKey(k, s.down);
        return;
    }
    case V::Focus: AppFocus::set(s.down); return;
    default: break;
    }

    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    // A label gets a leading quote in the key, so a finger held on the label Play and one held on
    // the path Play stay apart in heldByScript_.
    const std::string key = (s.targetIsLabel ? "\"" : "") + s.target;
    if (s.verb == V::Up || s.verb == V::Move) {
        auto it = heldByScript_.find(key);
        if (it == heldByScript_.end()) {
            Log::info(std::string("input ") + verbName(s.verb) + " " + s.target + ": no finger is down there");
            return;
        }
        if (s.verb == V::Move) {
            startMove(it->second, s);
            return;
        }
        // Copied because erasing the entry destroys the finger that the iterator refers to.
        const ScriptFinger f = it->second;
        heldByScript_.erase(it);
        ui->pointerUp(f.id, f.at); // lifted where it is now, even halfway through a move
        return;
    }

    // A finger goes where the target is on screen now; hit-testing decides what it
    // touches, so an element hidden behind a blocking group gets nothing.
    SceneObject* target = nullptr;
    if (s.targetIsLabel) {
        target = ui->findByLabel(s.target);
    } else if (Runtime* rt = Runtime::current()) {
        target = rt->find(s.target);
        if (target && !target->activeInHierarchy()) target = nullptr;
    }
    Vec2 at;
    if (!target || !ui->touchPoint(*target, at)) {
        Log::info(std::string("input ") + verbName(s.verb) + " " +
                  (s.targetIsLabel ? "\"" + s.target + "\"" : s.target) + ": nothing on screen to touch");
        return;
    }
    // Storing the new finger would overwrite the old entry and lose its id, leaving nothing for a
    // later "up" to lift it by.
    if (s.verb == V::Down)
        if (auto it = heldByScript_.find(key); it != heldByScript_.end()) {
            const ScriptFinger old = it->second; // down twice on one target: the first finger lifts
            heldByScript_.erase(it);
            ui->pointerUp(old.id, old.at);
        }
    // For a down the offset shifts the landing point; for a drag it is the distance travelled from
    // the target's touch point, and a tap does not use it.
    if (s.verb == V::Down) at += Vec2(s.dx, s.dy);
    const int id = nextScriptPointer_++;
    const int64_t now = Time::frameCount();
    ui->pointerDown(id, at);
    if (s.verb == V::Tap) {
        Pending up;
        up.kind = Pending::Kind::TouchUp;
        up.id = id;
        up.point = at;
        up.notBefore = now + 1; // held for one frame, like a quick tap
        queue_.push_back(up);
    } else if (s.verb == V::Down) {
        ScriptFinger f;
        f.id = id;
        f.at = f.aim = at;
        heldByScript_[key] = f;
    } else if (s.verb == V::Drag) {
        const Vec2 d(s.dx, s.dy);
        // A drag 2.5 times kScriptDragPixelsPerFrame long takes 3 steps: moves at 1/3, 2/3 and the
        // full distance on frames now+1 to now+3, then the lift on now+5 after one frame at rest.
        // A zero-length drag still takes 1 step, and beyond 120 steps the finger moves faster
        // instead of longer.
        const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(d) / kScriptDragPixelsPerFrame)), 1, 120);
        for (int k = 1; k <= steps; ++k) {
            Pending mv;
            mv.kind = Pending::Kind::TouchMove;
            mv.id = id;
            mv.point = at + d * (static_cast<float>(k) / static_cast<float>(steps));
            mv.notBefore = now + k;
            queue_.push_back(mv);
        }
        Pending up;
        up.kind = Pending::Kind::TouchUp;
        up.id = id;
        up.point = at + d;
        up.notBefore = now + steps + 2;
        queue_.push_back(up);
    }
}

// A move goes on from where the finger is towards where the moves before it aimed
// plus this one, so moves written one after another add up to their sum exactly.
void InputSystem::startMove(ScriptFinger& f, const InputStep& s) {
    // If a move of 10 has reached 4 when a move of 5 arrives, the finger starts from 4 and aims at
    // 15, covering the remaining 11 in the new move's time.
    f.from = f.at;
    f.aim += Vec2(s.dx, s.dy);
    // Counted from the start of this frame, so a move of one frame's length ends in it.
    f.moveStart = Time::unscaledTime() - Time::unscaledDeltaTime();
    f.moveSeconds = s.seconds;
    f.moving = true;
    // The first step is taken here because beginFrame has already advanced the sliding fingers.
    // With frames of 0.02 s, a move of 0.1 s covers a fifth of its way now and ends in the fifth
    // frame.
    advanceMove(f);
}

void InputSystem::advanceMove(ScriptFinger& f) {
    // A move with no duration counts as done and jumps straight to its aim.
    const double done = f.moveSeconds > 0 ? (Time::unscaledTime() - f.moveStart) / f.moveSeconds : 1.0;
    Vec2 next = f.aim;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    // The last step lands on aim itself, so no interpolation error is left behind.
    if (done + 1e-9 < 1.0)
        next = f.from + (f.aim - f.from) * static_cast<float>(std::max(done, 0.0));
    else
        f.moving = false;
    if (next == f.at) return;
    f.at = next;
    if (UiSystem* ui = UiSystem::current()) ui->pointerMove(f.id, f.at);
}

// ---- state ----

void InputSystem::pressButton(std::string_view name, Source who) {
    auto it = buttons_.find(name);
    // The entry is created on the first press; releasing a name that was never pressed adds
    // nothing.
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Held{}).first;
    press(it->second, who);
}

void InputSystem::releaseButton(std::string_view name, Source who) {
    if (auto it = buttons_.find(name); it != buttons_.end()) release(it->second, who);
}

void InputSystem::pressKey(KeyCode key, Source who) { press(keys_[static_cast<int>(key)], who); }

void InputSystem::releaseKey(KeyCode key, Source who) {
    if (auto it = keys_.find(static_cast<int>(key)); it != keys_.end()) release(it->second, who);
}

void InputSystem::setAxis(std::string_view name, Source who, float value) {
    // NaN would pass through clamp unchanged, so values that are not finite are dropped and the
    // source keeps its previous one.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, -1.0f, 1.0f);
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        if (value == 0) return;
        it = axes_.emplace(std::string(name), std::vector<std::pair<Source, float>>{}).first;
    }
    auto& list = it->second;
    auto s = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == who; });
    // Zero is stored as absence: the source's entry goes, and the list holds just the sources that
    // are pushing the axis.
    if (value == 0) {
        if (s != list.end()) list.erase(s);
    } else if (s != list.end()) {
        s->second = value;
    } else {
        list.emplace_back(who, value);
    }
}

void InputSystem::bindKey(KeyCode key, std::vector<std::string> names) {
    keyButtons_[static_cast<int>(key)] = std::move(names);
}

float InputSystem::axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0;
    // The strongest push wins rather than the sum: 0.5 from a script and -1 from the keyboard read
    // as -1. At equal strength the source listed first wins, and updating a value keeps its place
    // in the list.
    float best = 0;
    for (const auto& [who, v] : it->second)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

namespace {
// Gives null for a name or key with no record, so a read never inserts an entry as operator[]
// would.
template <class M, class K> const auto* lookup(const M& m, const K& k) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
}
} // namespace

bool InputSystem::button(std::string_view name) const {
    const Held* h = lookup(buttons_, name);
    return h && !h->holders.empty();
}
bool InputSystem::buttonDown(std::string_view name) const { return isDown(lookup(buttons_, name)); }
bool InputSystem::buttonUp(std::string_view name) const { return isUp(lookup(buttons_, name)); }

// True for a key held by the keyboard, a script or an on-screen button that calls pressKey.
bool InputSystem::key(KeyCode k) const {
    const Held* h = lookup(keys_, static_cast<int>(k));
    return h && !h->holders.empty();
}
bool InputSystem::keyDown(KeyCode k) const { return isDown(lookup(keys_, static_cast<int>(k))); }
bool InputSystem::keyUp(KeyCode k) const { return isUp(lookup(keys_, static_cast<int>(k))); }

// Reads keyboard_, which pressKey does not touch, so on-screen keys do not show here; scripted key
// steps do, since they go through applyKey.
bool InputSystem::keyboardKey(KeyCode k) const {
    const Held* h = lookup(keyboard_, static_cast<int>(k));
    return h && !h->holders.empty();
}
bool InputSystem::keyboardKeyDown(KeyCode k) const { return isDown(lookup(keyboard_, static_cast<int>(k))); }
bool InputSystem::keyboardKeyUp(KeyCode k) const { return isUp(lookup(keyboard_, static_cast<int>(k))); }

} // namespace eng
