/*
 * Runs a layered state machine of clips on an object. Each step moves every layer's times on,
 * gathers events and picks transitions, then blends the layers into one pose, writes it, applies
 * root travel and sends the events last. The working arrays are laid out by bind and share their
 * indices with the bound controller's parameters, layers, states and curves. So code that changes
 * state or steps first compares bound_ with controller_.asset and binds again when they differ,
 * while the getters fall back to the asset's defaults or an empty answer.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"

namespace eng {

namespace {
// In the x, y, z, w order that toVec4 uses.
const Vec4 kIdentity(0, 0, 0, 1);

// Weighted sums of quaternions can nearly cancel out; dividing by such a length would give
// garbage, so the fallback is used.
Vec4 normalizedQuat(const Vec4& q, const Vec4& fallback) {
    float len = glm::length(q);
    return len > 1e-8f ? q / len : fallback;
}

// Negates b when needed so the blend goes the short way round; used to mix a layer in by its
// weight.
Vec4 nlerpQuat(const Vec4& a, Vec4 b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    return normalizedQuat(a + (b - a) * t, a);
}
} // namespace

// ---- controller ----

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller_.asset = std::move(c);
    // Binding puts parameters back to their defaults and layers into their default states, even
    // when the same controller is set again.
    bind();
}

bool Animator::setController(const std::string& assetName) {
    AnimAssets* assets = AnimAssets::get();
    std::string error = "no runtime";
    auto c = assets ? assets->controller(assetName, error) : nullptr;
    // A failed lookup leaves the controller already in use untouched and playing.
    if (!c) {
        Log::error("Animator on '" + object().path() + "': controller '" + assetName + "': " + error);
        return false;
    }
    setController(std::move(c));
    return true;
}

void Animator::rebind() {
    // Keep the state machine; only the clip targets and the rest pose are taken again.
    std::vector<Param> params = params_;
    // Copies are taken because bind clears both lists and enters the default states.
    std::vector<LayerRun> layers = layers_;
    bind();
    // The saved values go back only if the counts still match; otherwise they belong to a
    // differently shaped controller and the fresh defaults stay. Restored layers resume where they
    // were, even in the middle of a fade.
    if (params.size() == params_.size()) params_ = std::move(params);
    if (layers.size() == layers_.size()) layers_ = std::move(layers);
}

// With a controller present the check happens at once and a mismatch fails the load. Without one,
// the expectation is queued on the controller reference.
void Animator::expect(const ControllerExpectation& e, LoadContext& ctx) {
    if (controller_.asset) {
        std::string wrong = checkExpectation(*controller_.asset, e);
        if (!wrong.empty()) ctx.fail(wrong);
        return;
    }
    controller_.expected.push_back(e);
}

// Rebuilds everything whose size or index depends on the controller. With no controller the lists
// stay empty, and the step and state queries return early.
void Animator::bind() {
    bound_ = controller_.asset;
    targets_.clear();
    curveSlots_.clear();
    params_.clear();
    layers_.clear();
    if (!bound_) return;
    const AnimatorController& c = *bound_;
    // Kept in the controller's order, so conditions and speed parameters can index params_
    // directly.
    for (const AnimatorParameter& p : c.parameters)
        params_.push_back(Param{p.defaultFloat, p.defaultInt, p.defaultBool});
    curveSlots_.resize(c.layers.size());
    for (size_t l = 0; l < c.layers.size(); ++l) {
        const AnimatorLayer& layer = c.layers[l];
        LayerRun run;
        run.weight = layer.weight;
        layers_.push_back(run);
        // States without a clip get an empty slot list too, so the list can be indexed by state
        // number.
        curveSlots_[l].resize(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const AnimationClip* clip = layer.states[s].clip.get();
            if (!clip) continue;
            // One slot per curve, in the clip's curve order. A curve on a path the layer does not
            // cover gets -1, which samplePose skips.
            std::vector<int>& slots = curveSlots_[l][s];
            for (const ClipCurve& curve : clip->curves)
                slots.push_back(layer.covers(curve.path) ? targets_.bind(object(), curve.path, curve.channel) : -1);
        }
    }
    const size_t n = static_cast<size_t>(targets_.size());
    // Remembers the target for the object's own position, which samplePose must leave alone while
    // root motion moves the object.
    rootSlot_ = -1;
    for (int i = 0; i < targets_.size(); ++i)
        if (targets_.path(i).empty() && targets_.channel(i) == ClipChannel::Position) rootSlot_ = i;
    rest_.resize(n);
    // The rest pose is what the targets hold at this moment, so it has to be read after all of
    // them are bound and before any pose is written.
    for (size_t i = 0; i < n; ++i) rest_[i] = targets_.read(static_cast<int>(i));
    out_ = rest_;
    // Sized once per binding so samplePose can reuse them on each step; touched_ holds a slot at
    // most once per layer.
    acc_.assign(n, Vec4(0));
    accWeight_.assign(n, 0);
    isTouched_.assign(n, 0);
    touched_.clear();
    touched_.reserve(n);
    // Comes last because entering a state needs layers_ filled in.
    resetState();
}

// Sends layers back to their default state at time 0 and drops running fades. Parameters and layer
// weights keep their values, and a layer with a negative default state is left as it is.
void Animator::resetState() {
    if (!bound_) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        int def = bound_->layers[l].defaultState;
        if (def >= 0) enter(static_cast<int>(l), def, 0);
    }
}

// Logs each distinct message once per animator, so a bad name used every frame does not flood the
// log. The whole text is compared, so another name or another cause is still reported.
void Animator::report(const std::string& what) const {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    Log::error("Animator on '" + object().path() + "': " + what);
}

// ---- parameters ----

int Animator::paramIndex(std::string_view name, ParamType type) const {
    // Looks in controller_.asset, not bound_: the setters bind to that asset before writing, so
    // the index fits the list it is used on.
    if (!controller_.asset) {
        report("no controller, so no parameter '" + std::string(name) + "'");
        return -1;
    }
    int i = controller_.asset->parameterIndex(name);
    if (i < 0) {
        report("no parameter '" + std::string(name) + "' in controller '" + controller_.asset->name + "'");
        return -1;
    }
    ParamType t = controller_.asset->parameters[static_cast<size_t>(i)].type;
    if (t != type) {
        report("parameter '" + std::string(name) + "' is a " + paramTypeName(t) + ", not a " + paramTypeName(type));
        return -1;
    }
    return i;
}

int Animator::paramIndex(int id, ParamType type) const {
    // Stays silent without a controller, unlike the lookup by name.
    if (!controller_.asset) return -1;
    int i = controller_.asset->parameterIndex(id);
    if (i < 0) {
        report("no parameter with id " + std::to_string(id) + " in controller '" + controller_.asset->name + "'");
        return -1;
    }
    const AnimatorParameter& p = controller_.asset->parameters[static_cast<size_t>(i)];
    if (p.type != type) {
        report("parameter '" + p.name + "' is a " + paramTypeName(p.type) + ", not a " + paramTypeName(type));
        return -1;
    }
    return i;
}

void Animator::setBoolAt(int index, bool v) {
    // Binding has to come before the write, because bind refills params_ with defaults and would
    // wipe the new value. An index of -1 from a failed lookup is dropped below.
    if (bound_ != controller_.asset) bind();
    if (index >= 0 && index < static_cast<int>(params_.size())) params_[static_cast<size_t>(index)].b = v;
}
void Animator::setFloatAt(int index, float v) {
    if (bound_ != controller_.asset) bind();
    // An infinite or NaN value would spread through stateSpeed into a layer's playing time and
    // never leave it.
    if (!std::isfinite(v)) {
        report("a float parameter was given a value that is not a number; kept the old one");
        return;
    }
    if (index >= 0 && index < static_cast<int>(params_.size())) params_[static_cast<size_t>(index)].f = v;
}
void Animator::setIntegerAt(int index, int v) {
    if (bound_ != controller_.asset) bind();
    if (index >= 0 && index < static_cast<int>(params_.size())) params_[static_cast<size_t>(index)].i = v;
}
// A trigger is stored as a bool that startTransition clears once a transition uses it; passing
// false withdraws one that is still waiting.
void Animator::setTriggerAt(int index, bool v) { setBoolAt(index, v); }

namespace {
// Lookups for reading report nothing: an unknown name becomes -1, for which paramValue returns a
// default Param.
int quietIndex(const AnimatorController* c, std::string_view name) { return c ? c->parameterIndex(name) : -1; }
int quietIndex(const AnimatorController* c, int id) { return c ? c->parameterIndex(id) : -1; }
} // namespace

// Reads never bind: before the first frame they see the defaults, which is what
// binding would give.
Animator::Param Animator::paramValue(int i) const {
    const AnimatorController* c = controller();
    if (!c || i < 0 || static_cast<size_t>(i) >= c->parameters.size()) return {};
    // Live values count only while bound_ is the current controller; otherwise the same index
    // could mean another parameter.
    if (bound_ == controller_.asset && static_cast<size_t>(i) < params_.size()) return params_[static_cast<size_t>(i)];
    const AnimatorParameter& p = c->parameters[static_cast<size_t>(i)];
    return Param{p.defaultFloat, p.defaultInt, p.defaultBool};
}

// The getters pick a field without checking the declared type, so asking for the wrong type reads
// a different field, with no conversion and no report.
bool Animator::getBool(std::string_view name) const { return paramValue(quietIndex(controller(), name)).b; }
float Animator::getFloat(std::string_view name) const { return paramValue(quietIndex(controller(), name)).f; }
int Animator::getInteger(std::string_view name) const { return paramValue(quietIndex(controller(), name)).i; }
bool Animator::getBool(int id) const { return paramValue(quietIndex(controller(), id)).b; }
float Animator::getFloat(int id) const { return paramValue(quietIndex(controller(), id)).f; }
int Animator::getInteger(int id) const { return paramValue(quietIndex(controller(), id)).i; }

bool Animator::hasParameter(std::string_view name) const { return quietIndex(controller(), name) >= 0; }

// ---- states ----

int Animator::resolveLayer(std::string_view state, int layer) const {
    // Needs bound_ to be up to date, so callers bind first. A layer of -1 searches the layers
    // through layerOfState; a given layer must hold the state itself. Gives -1 after reporting a
    // failure.
    if (!bound_) {
        report("no controller, so no state '" + std::string(state) + "'");
        return -1;
    }
    if (layer >= static_cast<int>(bound_->layers.size()) || layer < -1) {
        report("no layer " + std::to_string(layer));
        return -1;
    }
    int l = layer >= 0 ? (bound_->layers[static_cast<size_t>(layer)].stateIndex(state) >= 0 ? layer : -1)
                       : bound_->layerOfState(state);
    if (l < 0) report("no state '" + std::string(state) + "' in controller '" + bound_->name + "'");
    return l;
}

// A hard cut: replaces the current state and drops any fade. Indices out of range are ignored.
void Animator::enter(int layer, int state, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return;
    const AnimatorLayer& lay = bound_->layers[static_cast<size_t>(layer)];
    if (state < 0 || static_cast<size_t>(state) >= lay.states.size()) return;
    const AnimatorState& s = lay.states[static_cast<size_t>(state)];
    LayerRun& r = layers_[static_cast<size_t>(layer)];
    r.state = state;
    // Turns passes into seconds: 0.5 in a state with a 2 second period starts at 1 second.
    // Negative values start at 0.
    r.time = std::max(0.0f, normalizedTime) * s.period();
    r.prev = r.time;
    // Makes the next step count an event lying exactly at the start time, which would otherwise
    // fall outside the interval.
    r.fresh = true;
    r.next = -1;
    r.fade = r.fadeLength = 0;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (bound_ != controller_.asset) bind();
    int l = resolveLayer(state, layer);
    if (l < 0) return;
    enter(l, bound_->layers[static_cast<size_t>(l)].stateIndex(state),
          std::isfinite(normalizedTime) ? normalizedTime : 0);
}

void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedOffset) {
    if (bound_ != controller_.asset) bind();
    if (!std::isfinite(normalizedOffset)) normalizedOffset = 0;
    // Written as a negated test so that NaN also lands here; a fade with no usable length becomes
    // a plain cut.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        play(state, layer, normalizedOffset);
        return;
    }
    int l = resolveLayer(state, layer);
    if (l < 0) return;
    const AnimatorLayer& lay = bound_->layers[static_cast<size_t>(l)];
    LayerRun& r = layers_[static_cast<size_t>(l)];
    if (r.next >= 0) {
        // Fading already: carry on from whichever side is showing more.
        if (r.fade >= 0.5f * r.fadeLength) {
            // For a 0.5 second fade this happens from 0.25 seconds on. The adopted state is not
            // fresh, since earlier steps have already collected its starting event. Before
            // halfway, the old state stays and the incoming one is dropped.
            r.state = r.next;
            r.time = r.nextTime;
            r.prev = r.nextPrev;
            r.fresh = false;
        }
        r.next = -1;
    }
    int to = lay.stateIndex(state);
    // The current state keeps playing during the fade; stepLayer moves on to this one when the
    // fade runs out.
    r.next = to;
    r.nextTime = std::max(0.0f, normalizedOffset) * lay.states[static_cast<size_t>(to)].period();
    r.nextPrev = r.nextTime;
    r.nextFresh = true;
    r.fade = 0;
    r.fadeLength = seconds;
}

int Animator::layerIndex(std::string_view name) const {
    const AnimatorController* c = controller();
    if (!c) return -1;
    for (size_t i = 0; i < c->layers.size(); ++i)
        if (c->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Until the current controller is bound, the answer comes from the weight written in the asset.
float Animator::layerWeight(int layer) const {
    if (bound_ == controller_.asset && layer >= 0 && layer < layerCount())
        return layers_[static_cast<size_t>(layer)].weight;
    const AnimatorController* c = controller();
    if (c && layer >= 0 && layer < static_cast<int>(c->layers.size()))
        return c->layers[static_cast<size_t>(layer)].weight;
    return 0;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (bound_ != controller_.asset) bind();
    if (layer < 0 || layer >= layerCount()) {
        report("no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    // A weight that is not finite is ignored without a report. Layer 0 stores its weight like the
    // others, but posing, travel and events treat it as fully on.
    if (!std::isfinite(weight)) return;
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// During a fade this is the state being left; nextState names the one coming in. The view points
// into the bound controller's own text, so copy it to keep it longer than that controller.
std::string_view Animator::currentState(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return {};
    const LayerRun& r = layers_[static_cast<size_t>(layer)];
    if (r.state < 0) return {};
    return bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(r.state)].name;
}

std::string_view Animator::nextState(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return {};
    const LayerRun& r = layers_[static_cast<size_t>(layer)];
    if (r.next < 0) return {};
    return bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(r.next)].name;
}

bool Animator::isInTransition(int layer) const {
    return bound_ && layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

float Animator::normalizedTime(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return 0;
    const LayerRun& r = layers_[static_cast<size_t>(layer)];
    if (r.state < 0) return 0;
    // Not wrapped: 2.25 means a quarter into the third pass. stepLayer drops whole passes from
    // very long loops, so it is not a lifetime count.
    return r.time / bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(r.state)].period();
}

nlohmann::json Animator::layersState() const {
    nlohmann::json out = nlohmann::json::array();
    const AnimatorController* c = controller();
    if (!c) return out;
    // Walks the controller's layers, not the running ones, so an animator that is not bound yet
    // still lists them, with empty state names and the asset's weights.
    for (int i = 0; i < static_cast<int>(c->layers.size()); ++i)
        out.push_back({{"name", c->layers[static_cast<size_t>(i)].name},
                       {"state", std::string(currentState(i))},
                       {"normalizedTime", normalizedTime(i)},
                       {"next", std::string(nextState(i))},
                       {"weight", layerWeight(i)}});
    return out;
}

nlohmann::json Animator::parametersState() const {
    nlohmann::json out = nlohmann::json::array();
    const AnimatorController* c = controller();
    if (!c) return out;
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimatorParameter& p = c->parameters[i];
        const Param v = paramValue(static_cast<int>(i));
        nlohmann::json value;
        switch (p.type) {
        case ParamType::Float: value = v.f; break;
        case ParamType::Int: value = v.i; break;
        case ParamType::Bool:
        // For a trigger, true means it is set and no transition has used it yet.
        case ParamType::Trigger: value = v.b; break;
        }
        out.push_back({{"name", p.name}, {"type", paramTypeName(p.type)}, {"value", value}});
    }
    return out;
}

// ---- the step ----

void Animator::onCreate() {
    if (bound_ != controller_.asset) bind();
}

// A negative speed makes the step negative, so forward states run backwards and their events are
// not collected.
void Animator::lateUpdate() { advance((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed); }

// The state's own speed times its speed parameter, if it has one. Zero freezes the state.
float Animator::stateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0 && static_cast<size_t>(s.speedParameter) < params_.size())
        v *= params_[static_cast<size_t>(s.speedParameter)].f;
    return v;
}

// All conditions must hold, so an empty list holds at once. A parameter index outside the list
// counts as not met.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= params_.size()) return false;
        const Param& p = params_[static_cast<size_t>(c.parameter)];
        const bool isFloat = bound_->parameters[static_cast<size_t>(c.parameter)].type == ParamType::Float;
        // Greater and Less compare as floats whatever the type, while Equals and NotEqual below
        // use the integer field against the rounded threshold, so 2.6 is compared as 3.
        const float value = isFloat ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = p.b; break;
        case ConditionMode::IfNot: ok = !p.b; break;
        case ConditionMode::Greater: ok = value > c.threshold; break;
        case ConditionMode::Less: ok = value < c.threshold; break;
        case ConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
        case ConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitReached(const AnimatorTransition& t, const AnimatorState& s, const LayerRun& r) const {
    const float p = s.period();
    const float prevN = r.prev / p, curN = r.time / p;
    // With an exit time of 0.75, a position of 2.8 has reached it. A frame from 1.7 to 2.1 shows
    // only 0.1 of the new pass, but it crossed into pass 2 and so went by the exit point.
    if (s.loops() && t.exitTime < 1) {
        // From the exit point on, in every pass; a frame that wraps past it counts.
        return curN - std::floor(curN) >= t.exitTime || std::floor(curN) > std::floor(prevN);
    }
    // Exit times of 1 or more, and states that do not loop, count total passes: 2.5 waits for two
    // and a half.
    return curN >= t.exitTime;
}

void Animator::startTransition(int layer, const AnimatorTransition& t) {
    // Uses up the triggers among the conditions so one setting starts one transition. Layers share
    // the parameters and step in order, so a later layer no longer sees a trigger that an earlier
    // one took.
    for (const TransitionCondition& c : t.conditions)
        if (c.parameter >= 0 && static_cast<size_t>(c.parameter) < params_.size() &&
            bound_->parameters[static_cast<size_t>(c.parameter)].type == ParamType::Trigger)
            params_[static_cast<size_t>(c.parameter)].b = false;
    if (t.to < 0 || static_cast<size_t>(t.to) >= bound_->layers[static_cast<size_t>(layer)].states.size()) return;
    const AnimatorLayer& lay = bound_->layers[static_cast<size_t>(layer)];
    LayerRun& r = layers_[static_cast<size_t>(layer)];
    float length = t.duration;
    // Without a fixed duration the value is a fraction of the state being left, turned into
    // seconds at its current speed: 0.25 of a 2 second state at speed 2 takes 0.25 seconds. Speeds
    // near zero count as 1, which keeps the fade from stretching without end.
    if (!t.fixedDuration) {
        const AnimatorState& from = lay.states[static_cast<size_t>(r.state)];
        float sp = std::fabs(stateSpeed(from));
        length = t.duration * from.period() / (sp > 1e-3f ? sp : 1.0f);
    }
    if (length <= 0) {
        enter(layer, t.to, t.offset);
        return;
    }
    r.next = t.to;
    r.nextTime = t.offset * lay.states[static_cast<size_t>(t.to)].period();
    r.nextPrev = r.nextTime;
    r.nextFresh = true;
    r.fade = 0;
    r.fadeLength = length;
}

// Moves one layer on by dt: play the current state, advance a fade if there is one, then look for
// a new transition. A transition started here begins to move in the next step.
void Animator::stepLayer(int layer, float dt, std::vector<const ClipEvent*>& events) {
    const AnimatorLayer& lay = bound_->layers[static_cast<size_t>(layer)];
    LayerRun& r = layers_[static_cast<size_t>(layer)];
    // Cleared first so that a layer without a state does not repeat the travel of an earlier step.
    r.travel = Vec3(0);
    r.hasTravel = false;
    if (r.state < 0) return;
    // A layer with no weight still advances and changes states but sends no events; layer 0 is
    // heard at any weight.
    const bool heard = layer == 0 || r.weight > 0;

    const AnimatorState& cur = lay.states[static_cast<size_t>(r.state)];
    r.prev = r.time;
    r.time += dt * stateSpeed(cur);
    if (heard && cur.clip) collectClipEvents(*cur.clip, r.prev, r.time, r.fresh, events);
    r.fresh = false;
    // Long-looping states: drop whole passes so the time keeps its precision.
    if (cur.loops() && r.time > 4096.0f * cur.period()) {
        // Whole passes are counted from prev, not time, so both move by the same amount and prev
        // does not go negative. With a 1 second period, 4095.99 to 4096.01 becomes 0.99 to 1.01,
        // and exitReached still sees the wrap.
        float whole = std::floor(r.prev / cur.period()) * cur.period();
        r.time -= whole;
        r.prev -= whole;
    }

    // The empty path is the object itself; a layer that does not cover it carries no root travel.
    const bool covered = lay.covers(std::string());
    r.hasTravel = covered && cur.clip && rootPositionCurve(*cur.clip);
    r.travel = r.hasTravel ? eng::rootTravel(*cur.clip, r.prev, r.time) : Vec3(0);

    if (r.next >= 0) {
        const AnimatorState& nx = lay.states[static_cast<size_t>(r.next)];
        r.nextPrev = r.nextTime;
        r.nextTime += dt * stateSpeed(nx);
        if (heard && nx.clip) collectClipEvents(*nx.clip, r.nextPrev, r.nextTime, r.nextFresh, events);
        r.nextFresh = false;
        r.fade += dt;
        // The travel fades over with the pose: from the state left to the one coming.
        const bool nextTravels = covered && nx.clip && rootPositionCurve(*nx.clip);
        const Vec3 nextTravel = nextTravels ? eng::rootTravel(*nx.clip, r.nextPrev, r.nextTime) : Vec3(0);
        // The step's own dt is already in the fade. At 0.1 of 0.4 seconds f is 0.25, so travels of
        // 1 m and 3 m blend to 1.5 m.
        const float f = r.fadeLength > 0 ? std::clamp(r.fade / r.fadeLength, 0.0f, 1.0f) : 1.0f;
        r.travel += (nextTravel - r.travel) * f;
        r.hasTravel = r.hasTravel || nextTravels;
        // The incoming state takes over with its times intact. It is not fresh, because its events
        // up to nextTime were collected just above.
        if (r.fade >= r.fadeLength) {
            r.state = r.next;
            r.time = r.nextTime;
            r.prev = r.nextPrev;
            r.fresh = false;
            r.next = -1;
            r.fade = r.fadeLength = 0;
        }
    }
    if (r.next >= 0) return; // a running transition is not interrupted

    // Any-state transitions go before the state's own, and within each list the first match wins.
    // Unless toSelf is set, one leading to the current state is skipped, or it could restart that
    // state on every step.
    for (const AnimatorTransition& t : lay.anyState)
        if ((t.to != r.state || t.toSelf) && conditionsHold(t)) {
            startTransition(layer, t);
            return;
        }
    // Read again rather than reusing cur, since a finished fade may have changed r.state above.
    const AnimatorState& now = lay.states[static_cast<size_t>(r.state)];
    for (const AnimatorTransition& t : now.transitions)
        if ((!t.hasExitTime || exitReached(t, now, r)) && conditionsHold(t)) {
            startTransition(layer, t);
            return;
        }
}

// Builds the pose in out_, layer upon layer, and writes it to the targets in one go at the end.
void Animator::samplePose() {
    const size_t n = static_cast<size_t>(targets_.size());
    if (n == 0) return;
    // Starting from rest means a target that no playing clip drives goes back to its rest value
    // instead of keeping the last animated one.
    std::copy(rest_.begin(), rest_.end(), out_.begin());
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& r = layers_[l];
        const AnimatorLayer& lay = bound_->layers[l];
        const float w = l == 0 ? 1.0f : r.weight;
        if (w <= 0 || r.state < 0) continue;
        const bool additive = lay.blending == LayerBlending::Additive;
        // The share of the incoming state, 0 when there is no fade.
        const float f = r.next >= 0 && r.fadeLength > 0 ? std::clamp(r.fade / r.fadeLength, 0.0f, 1.0f) : 0.0f;
        touched_.clear();
        // Adds one state's curves into acc_, weighted by its share of the fade, and sums the
        // weights per slot so missing shares can be filled in later.
        auto contribute = [&](int state, float time, float cw) {
            if (cw <= 0) return;
            const AnimationClip* clip = lay.states[static_cast<size_t>(state)].clip.get();
            if (!clip) return;
            const float t = clip->wrapTime(time);
            const std::vector<int>& slots = curveSlots_[l][static_cast<size_t>(state)];
            for (size_t i = 0; i < slots.size() && i < clip->curves.size(); ++i) {
                const int s = slots[i];
                if (s < 0) continue;
                const ClipCurve& curve = clip->curves[i];
                Vec4 v = curve.sample(t);
                const bool rot = curve.channel == ClipChannel::Rotation;
                // Additive layers use the change since the curve's first key. For rotations that
                // is d with first * d = current, matching the order in which d is applied below.
                if (additive && curve.channel != ClipChannel::Active) {
                    if (rot)
                        v = toVec4(glm::conjugate(toQuat(curve.values[0])) * toQuat(v)); // unit keys
                    else
                        v -= curve.values[0];
                }
                const size_t si = static_cast<size_t>(s);
                // The first touch in a layer clears what an earlier layer left in the slot.
                if (!isTouched_[si]) {
                    isTouched_[si] = 1;
                    touched_.push_back(s);
                    acc_[si] = Vec4(0);
                    accWeight_[si] = 0;
                }
                // Turns each rotation to the same side as a common reference; opposite signs of
                // one rotation would otherwise cancel in the sum.
                if (rot && glm::dot(v, additive ? kIdentity : out_[si]) < 0) v = -v;
                acc_[si] += cw * v;
                accWeight_[si] += cw;
            }
        };
        contribute(r.state, r.time, 1.0f - f);
        if (r.next >= 0) contribute(r.next, r.nextTime, f);
        for (int s : touched_) {
            const size_t si = static_cast<size_t>(s);
            // Cleared here so the next layer starts with no slot marked.
            isTouched_[si] = 0;
            const Vec4 a = acc_[si];
            // Falls below 1 when only one side of a fade drives the slot. The rest is then filled
            // with no change in an additive layer, or with the value from the layers beneath: at f
            // = 0.25 with only the incoming clip driving it, 0.25 of its value plus 0.75 of what
            // was there.
            const float aw = std::min(accWeight_[si], 1.0f);
            const ClipChannel ch = targets_.channel(s);
            Vec4& o = out_[si];
            // Activation has no meaningful difference to add, so even in an additive layer it
            // blends like an ordinary value.
            if (additive && ch != ClipChannel::Active) {
                if (ch == ClipChannel::Rotation) {
                    Vec4 d = normalizedQuat(a + (1.0f - aw) * kIdentity, kIdentity);
                    d = nlerpQuat(kIdentity, d, w);
                    o = toVec4(toQuat(o) * toQuat(d));
                } else {
                    o += w * a;
                }
            } else {
                Vec4 layerValue = a + (1.0f - aw) * o;
                if (ch == ClipChannel::Rotation) {
                    layerValue = normalizedQuat(layerValue, o);
                    o = w >= 1.0f ? layerValue : nlerpQuat(o, layerValue, w);
                } else {
                    o = o + (layerValue - o) * w;
                }
            }
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (!applyRootMotion || static_cast<int>(i) != rootSlot_) targets_.write(static_cast<int>(i), out_[i]);
}

// Combines travel with the same layer weights as the pose. An ordinary layer pulls the result
// towards its own travel, so 2 m below and 4 m at weight 0.5 give 3 m, while an additive one adds
// on top. Layers without a root curve are passed over and do not thin the result.
Vec3 Animator::blendTravel() const {
    Vec3 t(0);
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& r = layers_[l];
        if (!r.hasTravel) continue;
        const float w = l == 0 ? 1.0f : r.weight;
        if (bound_->layers[l].blending == LayerBlending::Additive)
            t += w * r.travel;
        else
            t += (r.travel - t) * w;
    }
    return t;
}

void Animator::moveByTravel(const Vec3& local, bool travelling) {
    // Drops travel that is infinite or NaN, or too large to square, before it can reach the
    // position or a body's velocity.
    if (!std::isfinite(glm::dot(local, local))) return;
    SceneObject& o = object();
    const Vec3 world = o.rotation() * local;
    RigidBody* body = o.getComponent<RigidBody>();
    if (body && body->inWorld() && !body->isKinematic()) {
        // Physics owns a dynamic body: it gets the speed that covers the travel this
        // frame, and keeps its fall unless the clip lifts or drops it. When the clips
        // stop travelling it stops across the ground once, and is left to physics.
        const float dt = Time::deltaTime();
        // No time passed means no speed to work out, and the division below needs dt above zero.
        // wasTravelling_ stays as it was, so the single stop still comes on a later frame.
        if (!(dt > 0) || (!travelling && !wasTravelling_)) return;
        wasTravelling_ = travelling;
        // A travel of 0.1 m in a 0.02 second frame becomes 5 m/s.
        Vec3 v = world / dt;
        if (std::fabs(world.y) < 1e-6f) v.y = body->velocity().y;
        body->setVelocity(v);
        return;
    }
    wasTravelling_ = travelling;
    if (glm::dot(world, world) > 0) o.setPosition(o.position() + world); // a kinematic body follows its object
}

// One full step. Layers all advance before the pose is sampled, so pose, travel and events
// describe the same moment.
void Animator::advance(float dt) {
    if (bound_ != controller_.asset) bind();
    if (!bound_) return;
    if (!std::isfinite(dt)) dt = 0;
    // Held for the whole step: an event receiver may swap the controller.
    std::shared_ptr<const AnimatorController> keep = bound_;
    events_.clear();
    for (size_t l = 0; l < layers_.size(); ++l) stepLayer(static_cast<int>(l), dt, events_);
    samplePose();
    // Uses the same test as heard in stepLayer, so a layer with zero weight does not count as
    // travelling.
    bool travelling = false;
    for (size_t l = 0; l < layers_.size(); ++l)
        travelling = travelling || (layers_[l].hasTravel && (l == 0 || layers_[l].weight > 0));
    // Stored even when root motion is off; applyRootMotion only decides whether the object is
    // moved by it.
    travel_ = blendTravel();
    if (applyRootMotion) moveByTravel(travel_, travelling);
    if (!events_.empty()) {
        // The list is moved into a local so that a receiver that steps this animator again cannot
        // change it during sending. Its pointers lead into clips of the controller held above, and
        // sending last lets receivers see the finished pose.
        std::vector<const ClipEvent*> fired;
        fired.swap(events_);
        sender_.send(object(), fired);
    }
}

} // namespace eng
