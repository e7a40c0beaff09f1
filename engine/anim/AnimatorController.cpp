/*
 * Turns a controller's JSON document into checked, index-linked data and answers the name and id
 * lookups made on it. parse() reads the parameters first, then hands the layers to a Reader, which
 * resolves parameter, state and clip names as it meets them, so a finished controller holds
 * indices and shared clips where the document had names. A problem found on the way is raised
 * through aj::fail as an exception with the place in its text; parse() catches it and returns
 * null, so a half-read controller never gets out. The lookups report a miss as -1 and change
 * nothing.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AssetJson.h"

namespace eng {

using nlohmann::json;
namespace aj = assetjson;

// The multiplication wraps modulo 2^32, which unsigned arithmetic guarantees. Bytes are taken as
// unsigned char so that non-ASCII names hash alike whether or not plain char is signed. The final
// cast can give a negative id: the empty name yields 2166136261, which is -2128831035 as an int.
// So an id's sign says nothing about whether it is valid; only the lookup does.
int animatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

const char* paramTypeName(ParamType t) {
    switch (t) {
    case ParamType::Float: return "float";
    case ParamType::Int: return "int";
    case ParamType::Bool: return "bool";
    case ParamType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

// An empty mask, or an empty entry within one, covers every path.
bool AnimatorLayer::covers(const std::string& path) const {
    if (mask.empty()) return true;
    for (const std::string& m : mask) {
        if (m.empty() || path == m) return true;
        // The slash test keeps the match on whole path parts. With the entry "Body/Arms" (9
        // characters), "Body/Arms/Left" has '/' at index 9 and is covered, while "Body/Armstrong"
        // has 't' there and is not.
        if (path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/') return true;
    }
    return false;
}

// Linear search by exact, case-sensitive name. The reader refuses two states of one name within a
// layer, so in a parsed controller the first match is the only one.
int AnimatorLayer::stateIndex(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Goes through the id map, because ids are hashes spread over the whole int range and cannot index
// the list themselves.
int AnimatorController::parameterIndex(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? -1 : it->second;
}

// Finds the candidate by hash, then compares the real name. Parsing keeps the ids of known
// parameters distinct, but an unknown name can still hash to the id of a known one, and without
// the comparison it would read or set that parameter.
int AnimatorController::parameterIndex(std::string_view n) const {
    int i = parameterIndex(animatorHash(n));
    return i >= 0 && parameters[static_cast<size_t>(i)].name == n ? i : -1;
}

// State names are unique only within a layer, so when several layers share one, the lowest layer
// index wins.
int AnimatorController::layerOfState(std::string_view state) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].stateIndex(state) >= 0) return static_cast<int>(i);
    return -1;
}

namespace {

ParamType paramTypeNamed(const std::string& s, const std::string& where) {
    if (s == "bool") return ParamType::Bool;
    if (s == "int") return ParamType::Int;
    if (s == "float") return ParamType::Float;
    if (s == "trigger") return ParamType::Trigger;
    aj::fail(where + ": unknown parameter type '" + s + "' (bool, int, float or trigger)");
}

// Working state for one parse() call. It fills the controller through a reference and also borrows
// the clip source and the inline clip table, so it must not outlive that call.
struct Reader {
    AnimatorController& c;
    const json* inlineClips;
    const AnimatorController::ClipSource& clips;
    // Inline clips already parsed, by name. It lasts across layers, so all states naming the same
    // inline clip share one object and the clip is parsed once.
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> inlineParsed;

    // An inline clip hides a clip asset of the same name, and if its document is bad the
    // controller fails instead of falling back to the asset. Never returns null.
    std::shared_ptr<const AnimationClip> clip(const std::string& n, const std::string& where) {
        if (inlineClips) {
            auto it = inlineClips->find(n);
            if (it != inlineClips->end()) {
                auto done = inlineParsed.find(n);
                if (done != inlineParsed.end()) return done->second;
                std::string err;
                auto parsed = AnimationClip::parse(n, *it, err);
                if (!parsed) aj::fail(where + ": " + err);
                inlineParsed[n] = parsed;
                return parsed;
            }
        }
        std::string err;
        // The clip source may be an empty function; then only inline clips can be found.
        auto found = clips ? clips(n, err) : nullptr;
        if (!found) aj::fail(where + ": unknown clip '" + n + "'" + (err.empty() ? "" : " (" + err + ")"));
        return found;
    }

    // Relies on the parameter list being complete, as it stores the parameter's index and checks
    // the mode against its type.
    TransitionCondition condition(const json& j, const std::string& where) {
        aj::onlyKeys(j, {"parameter", "mode", "threshold"}, where);
        std::string p = aj::string(j, "parameter", where);
        int idx = c.parameterIndex(p);
        if (idx < 0) aj::fail(where + ": unknown parameter '" + p + "'");
        const AnimatorParameter& param = c.parameters[static_cast<size_t>(idx)];
        TransitionCondition tc;
        tc.parameter = idx;
        // Only a trigger may leave the mode out. For the other types the fallback is an empty
        // string, which matches no mode below and ends in the unknown mode error.
        std::string mode = aj::string(j, "mode", std::string(param.type == ParamType::Trigger ? "if" : ""), where);
        if (mode == "if")
            tc.mode = ConditionMode::If;
        else if (mode == "ifNot")
            tc.mode = ConditionMode::IfNot;
        else if (mode == "greater")
            tc.mode = ConditionMode::Greater;
        else if (mode == "less")
            tc.mode = ConditionMode::Less;
        else if (mode == "equals")
            tc.mode = ConditionMode::Equals;
        else if (mode == "notEqual")
            tc.mode = ConditionMode::NotEqual;
        else
            aj::fail(where + ": unknown condition mode '" + mode + "'");
        // Starts as false, so a pairing not listed here is refused. Equality is offered for int
        // alone; a float can only be compared with greater or less.
        bool fits = false;
        switch (param.type) {
        case ParamType::Bool: fits = tc.mode == ConditionMode::If || tc.mode == ConditionMode::IfNot; break;
        case ParamType::Trigger: fits = tc.mode == ConditionMode::If; break;
        case ParamType::Float: fits = tc.mode == ConditionMode::Greater || tc.mode == ConditionMode::Less; break;
        case ParamType::Int:
            fits = tc.mode == ConditionMode::Greater || tc.mode == ConditionMode::Less ||
                   tc.mode == ConditionMode::Equals || tc.mode == ConditionMode::NotEqual;
            break;
        }
        if (!fits)
            aj::fail(where + ": mode '" + mode + "' does not fit the " + paramTypeName(param.type) + " parameter '" +
                     p + "'");
        bool needsThreshold = param.type == ParamType::Float || param.type == ParamType::Int;
        if (needsThreshold && !aj::find(j, "threshold")) aj::fail(where + ": needs a \"threshold\"");
        tc.threshold = aj::number(j, "threshold", 0, where);
        return tc;
    }

    // Needs the names of all the layer's states to be in place already, since the target is stored
    // as an index into that list.
    AnimatorTransition transition(const json& j, const AnimatorLayer& layer, bool anyState, const std::string& where) {
        aj::onlyKeys(j, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "toSelf"}, where);
        AnimatorTransition t;
        std::string to = aj::string(j, "to", where);
        t.to = layer.stateIndex(to);
        if (t.to < 0) aj::fail(where + ": unknown state '" + to + "'");
        if (const json* conds = aj::find(j, "conditions")) {
            if (!conds->is_array()) aj::fail(where + ": \"conditions\" is a list");
            for (size_t i = 0; i < conds->size(); ++i)
                t.conditions.push_back(condition((*conds)[i], where + ".conditions[" + std::to_string(i) + "]"));
        }
        if (const json* e = aj::find(j, "exitTime")) {
            if (anyState) aj::fail(where + ": any-state transitions have no exit time");
            // A separate flag is needed because 0 is a valid exit time. Values above 1 are
            // accepted too: 2.5 means halfway through the third pass.
            t.hasExitTime = true;
            t.exitTime = aj::number(*e, where + ".exitTime");
            if (t.exitTime < 0) aj::fail(where + ": negative exit time");
        }
        // With neither a condition nor an exit time, nothing would hold the transition back and it
        // would start as soon as it was tried.
        if (!t.hasExitTime && t.conditions.empty()) aj::fail(where + ": a transition needs conditions or an exit time");
        t.duration = aj::number(j, "duration", 0, where);
        if (t.duration < 0) aj::fail(where + ": negative duration");
        t.fixedDuration = aj::boolean(j, "fixedDuration", true, where);
        t.offset = aj::number(j, "offset", 0, where);
        if (t.offset < 0) aj::fail(where + ": negative offset");
        t.toSelf = aj::boolean(j, "toSelf", false, where);
        if (t.toSelf && !anyState) aj::fail(where + ": \"toSelf\" is for any-state transitions");
        return t;
    }

    // Builds the layer in a local and appends it last, so the duplicate name check compares it
    // only with the layers before it.
    void layer(const json& j, const std::string& where) {
        aj::onlyKeys(j, {"name", "weight", "blending", "mask", "default", "states", "anyState"}, where);
        AnimatorLayer l;
        l.name = aj::string(j, "name", where);
        std::string lw = "layer '" + l.name + "'";
        for (const AnimatorLayer& other : c.layers)
            if (other.name == l.name) aj::fail(lw + ": two layers of that name");
        l.weight = aj::number(j, "weight", 1, lw);
        if (l.weight < 0 || l.weight > 1) aj::fail(lw + ": weight outside 0..1");
        std::string blend = aj::string(j, "blending", std::string("override"), lw);
        if (blend == "override")
            l.blending = LayerBlending::Override;
        else if (blend == "additive")
            l.blending = LayerBlending::Additive;
        else
            aj::fail(lw + ": unknown blending '" + blend + "' (override or additive)");
        if (const json* m = aj::find(j, "mask")) {
            if (!m->is_array()) aj::fail(lw + ": \"mask\" is a list of paths");
            for (const json& p : *m) {
                if (!p.is_string()) aj::fail(lw + ": \"mask\" is a list of paths");
                l.mask.push_back(p.get<std::string>());
            }
        }
        const json* states = aj::find(j, "states");
        if (!states || !states->is_array()) aj::fail(lw + ": needs a \"states\" list");
        // Names first, so transitions may point forward.
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            // Errors name the state by its position here, as its name is not yet known to be
            // present and non-empty.
            std::string sw = lw + " state " + std::to_string(i);
            aj::onlyKeys(s, {"name", "clip", "speed", "speedParameter", "transitions"}, sw);
            AnimatorState st;
            st.name = aj::string(s, "name", sw);
            if (st.name.empty()) aj::fail(sw + ": empty state name");
            if (l.stateIndex(st.name) >= 0) aj::fail(lw + ": two states named '" + st.name + "'");
            l.states.push_back(std::move(st));
        }
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            // This reference stays valid because the second pass never adds to the state list;
            // growing it here could move the states.
            AnimatorState& st = l.states[i];
            std::string sw = lw + " state '" + st.name + "'";
            if (const json* clipName = aj::find(s, "clip")) {
                if (!clipName->is_string()) aj::fail(sw + ": \"clip\" names a clip");
                st.clip = clip(clipName->get<std::string>(), sw);
            }
            st.speed = aj::number(s, "speed", 1, sw);
            if (const json* sp = aj::find(s, "speedParameter")) {
                if (!sp->is_string()) aj::fail(sw + ": \"speedParameter\" names a float parameter");
                int idx = c.parameterIndex(sp->get<std::string>());
                if (idx < 0) aj::fail(sw + ": unknown parameter '" + sp->get<std::string>() + "'");
                if (c.parameters[static_cast<size_t>(idx)].type != ParamType::Float)
                    aj::fail(sw + ": speed parameter '" + sp->get<std::string>() + "' is not a float");
                st.speedParameter = idx;
            }
            if (const json* ts = aj::find(s, "transitions")) {
                if (!ts->is_array()) aj::fail(sw + ": \"transitions\" is a list");
                for (size_t k = 0; k < ts->size(); ++k)
                    st.transitions.push_back(transition((*ts)[k], l, false, sw + " transition " + std::to_string(k)));
            }
        }
        if (const json* any = aj::find(j, "anyState")) {
            if (!any->is_array()) aj::fail(lw + ": \"anyState\" is a list");
            for (size_t k = 0; k < any->size(); ++k)
                l.anyState.push_back(transition((*any)[k], l, true, lw + " any-state transition " + std::to_string(k)));
        }
        // Without "default", the first listed state is used. A layer with no states keeps -1, and
        // naming a default there is an error.
        if (!l.states.empty()) {
            std::string def = aj::string(j, "default", l.states[0].name, lw);
            l.defaultState = l.stateIndex(def);
            if (l.defaultState < 0) aj::fail(lw + ": unknown default state '" + def + "'");
        } else if (aj::find(j, "default")) {
            aj::fail(lw + ": a default state in a layer with no states");
        }
        c.layers.push_back(std::move(l));
    }
};

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::parse(const std::string& name, const json& doc,
                                                              const ClipSource& clips, std::string& error) {
    try {
        aj::onlyKeys(doc, {"parameters", "clips", "layers"}, "controller");
        auto c = std::make_shared<AnimatorController>();
        c->name = name;
        if (const json* params = aj::find(doc, "parameters")) {
            if (!params->is_array()) aj::fail("\"parameters\" is a list");
            for (size_t i = 0; i < params->size(); ++i) {
                const json& p = (*params)[i];
                std::string pw = "parameter " + std::to_string(i);
                aj::onlyKeys(p, {"name", "type", "default"}, pw);
                AnimatorParameter ap;
                ap.name = aj::string(p, "name", pw);
                if (ap.name.empty()) aj::fail(pw + ": empty name");
                pw = "parameter '" + ap.name + "'";
                ap.type = paramTypeNamed(aj::string(p, "type", pw), pw);
                ap.id = animatorHash(ap.name);
                if (const json* d = aj::find(p, "default")) {
                    switch (ap.type) {
                    case ParamType::Float: ap.defaultFloat = aj::number(*d, pw + ".default"); break;
                    case ParamType::Int: ap.defaultInt = aj::integer(*d, pw + ".default"); break;
                    case ParamType::Bool:
                        if (!d->is_boolean()) aj::fail(pw + ".default: expected true or false");
                        ap.defaultBool = d->get<bool>();
                        break;
                    case ParamType::Trigger: aj::fail(pw + ": a trigger has no default");
                    }
                }
                // Tested before the insert, so each id belongs to one parameter. Two different
                // names with the same hash must be refused as well, because callers that pass a
                // precomputed id could not tell them apart.
                int existing = c->parameterIndex(ap.id);
                if (existing >= 0) {
                    if (c->parameters[static_cast<size_t>(existing)].name == ap.name)
                        aj::fail("two parameters named '" + ap.name + "'");
                    aj::fail(pw + ": its id clashes with parameter '" +
                             c->parameters[static_cast<size_t>(existing)].name + "'; rename one");
                }
                // The size before the append is the index the parameter is about to get: the third
                // one is stored under 2.
                c->byId_[ap.id] = static_cast<int>(c->parameters.size());
                c->parameters.push_back(std::move(ap));
            }
        }
        const json* inlineClips = aj::find(doc, "clips");
        if (inlineClips && !inlineClips->is_object()) aj::fail("\"clips\" maps names to clip documents");
        // Created only after the parameters are read, because conditions and speed parameters are
        // resolved against them.
        Reader r{*c, inlineClips, clips, {}};
        const json* layers = aj::find(doc, "layers");
        if (!layers || !layers->is_array() || layers->empty()) aj::fail("needs a non-empty \"layers\" list");
        for (size_t i = 0; i < layers->size(); ++i) r.layer((*layers)[i], "layer " + std::to_string(i));
        return c;
    } catch (const aj::AssetError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace eng
