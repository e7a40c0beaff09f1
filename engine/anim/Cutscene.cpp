/*
 * Builds cutscenes in two stages. CutsceneAsset::parse checks a JSON document by itself and
 * produces tracks sorted by time, with no scene involved. bindCutscene then takes such an asset
 * and looks up everything it names in one scene: target objects, animators, audio components,
 * their operations and hook calls. The CutsceneRef codec runs both during scene loading, so a
 * wrong name stops the load instead of showing up in playback. Parsing reports trouble by throwing
 * AssetError, which parse turns into an error string, while binding reports through the
 * LoadContext.
 */
#include "engine/anim/Cutscene.h"

#include <algorithm>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AssetJson.h"
#include "engine/core/Registry.h"

namespace eng {

using nlohmann::json;
namespace aj = assetjson;

namespace {

// True means fire. The fallback carries the track's setting down to its keys or events: an entry
// without onSkip takes the track's value, and a track without one takes false, so skip is the
// default.
bool readOnSkip(const json& j, bool fallback, const std::string& where) {
    const json* v = aj::find(j, "onSkip");
    if (!v) return fallback;
    if (!v->is_string()) aj::fail(where + ".onSkip: \"fire\" or \"skip\"");
    const std::string s = v->get<std::string>();
    if (s == "fire") return true;
    if (s == "skip") return false;
    aj::fail(where + ".onSkip: unknown value '" + s + "' (fire or skip)");
}

double readTime(const json& j, const char* key, const std::string& where) {
    const json* v = aj::find(j, key);
    if (!v) aj::fail(where + ": missing \"" + key + "\"");
    // The value passes through float before it is widened, so times have float precision and float
    // range although they are stored as double. Zero is allowed.
    float t = aj::number(*v, where + "." + key);
    if (t < 0) aj::fail(where + "." + key + ": negative time");
    return t;
}

std::vector<CutsceneSpan> readSpans(const json& track, const std::string& where) {
    const json* spans = aj::find(track, "spans");
    if (!spans || !spans->is_array()) aj::fail(where + ": needs a \"spans\" list");
    std::vector<CutsceneSpan> out;
    for (size_t i = 0; i < spans->size(); ++i) {
        std::string sw = where + ".spans[" + std::to_string(i) + "]";
        aj::onlyKeys((*spans)[i], {"start", "end"}, sw);
        CutsceneSpan s{readTime((*spans)[i], "start", sw), readTime((*spans)[i], "end", sw)};
        // An empty span is accepted: 2 to 2 passes, 2 to 1.5 fails.
        if (s.end < s.start) aj::fail(sw + ": ends before it starts");
        out.push_back(s);
    }
    return out;
}

// Reads one track into a local value and appends it to the asset as the last step, so a track that
// fails is never added. The type is read first because it decides which keys are allowed; each
// branch lists its own, and a key that is valid for one type is an error on another.
void readTrack(CutsceneAsset& c, const json& j, const CutsceneAsset::ClipSource& clips, const std::string& where) {
    if (!j.is_object()) aj::fail(where + ": expected a track object");
    const std::string type = aj::string(j, "type", where);
    CutsceneTrack t;
    if (type == "activation") {
        aj::onlyKeys(j, {"type", "target", "spans", "after"}, where);
        t.type = CutsceneTrackType::Activation;
        t.spans = readSpans(j, where);
        const std::string after = aj::string(j, "after", std::string("revert"), where);
        if (after == "revert")
            t.after = AfterPlayback::Revert;
        else if (after == "active")
            t.after = AfterPlayback::Active;
        else if (after == "inactive")
            t.after = AfterPlayback::Inactive;
        else if (after == "leave")
            t.after = AfterPlayback::Leave;
        else
            aj::fail(where + ".after: unknown value '" + after + "' (revert, active, inactive or leave)");
    } else if (type == "animation") {
        aj::onlyKeys(j, {"type", "target", "items"}, where);
        t.type = CutsceneTrackType::Animation;
        const json* items = aj::find(j, "items");
        if (!items || !items->is_array()) aj::fail(where + ": needs an \"items\" list");
        for (size_t i = 0; i < items->size(); ++i) {
            const json& it = (*items)[i];
            std::string iw = where + ".items[" + std::to_string(i) + "]";
            aj::onlyKeys(it, {"start", "clip", "duration", "speed"}, iw);
            CutsceneAnimItem item;
            item.start = readTime(it, "start", iw);
            const json* cl = aj::find(it, "clip");
            if (!cl) aj::fail(iw + ": missing \"clip\"");
            std::string err;
            if (cl->is_string()) {
                // A name is looked up through the caller's source. With an empty source no name
                // can be resolved, so only clips written inline work.
                item.clip = clips ? clips(cl->get<std::string>(), err) : nullptr;
                if (!item.clip)
                    aj::fail(iw + ": unknown clip '" + cl->get<std::string>() + "'" +
                             (err.empty() ? "" : " (" + err + ")"));
            } else if (cl->is_object()) {
                // An inline clip is named after the cutscene and its place in the list as written,
                // before sorting: the first item of 'Intro' becomes "Intro item 0". The asset's
                // name must therefore be set before its tracks are read.
                item.clip = AnimationClip::parse(c.name + " item " + std::to_string(i), *cl, err);
                if (!item.clip) aj::fail(iw + ": " + err);
            } else {
                aj::fail(iw + ".clip: a clip name or a clip document");
            }
            item.speed = aj::number(it, "speed", 1, iw);
            // The speed divides the clip length on the next line, so zero must be refused first.
            if (!(item.speed > 0)) aj::fail(iw + ".speed: must be above 0");
            // The default is the time the whole clip takes at this speed: a 3 s clip at speed 1.5
            // lasts 2 s. An authored duration is in cutscene seconds and is not scaled by the
            // speed.
            item.duration = aj::find(it, "duration") ? readTime(it, "duration", iw) : item.clip->length / item.speed;
            t.items.push_back(std::move(item));
        }
        // Stable, so items with the same start keep the order they have in the document; the key
        // and event sorts below keep ties the same way.
        std::stable_sort(t.items.begin(), t.items.end(),
                         [](const CutsceneAnimItem& a, const CutsceneAnimItem& b) { return a.start < b.start; });
    } else if (type == "animator") {
        aj::onlyKeys(j, {"type", "target", "keys", "onSkip"}, where);
        t.type = CutsceneTrackType::Animator;
        const bool fire = readOnSkip(j, false, where);
        const json* keys = aj::find(j, "keys");
        if (!keys || !keys->is_array()) aj::fail(where + ": needs a \"keys\" list");
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            std::string kw = where + ".keys[" + std::to_string(i) + "]";
            aj::onlyKeys(
                k,
                {"time", "setBool", "setInteger", "setFloat", "setTrigger", "resetTrigger", "play", "value", "onSkip"},
                kw);
            AnimatorKey key;
            key.time = readTime(k, "time", kw);
            key.fireOnSkip = readOnSkip(k, fire, kw);
            int ops = 0;
            struct Named {
                const char* key;
                AnimatorKey::Op op;
            };
            // The loop does not stop at the first match, so that ops counts every operation the
            // key names. Both none and two, such as setBool with play, then fail the test for
            // exactly one.
            for (Named n :
                 {Named{"setBool", AnimatorKey::Op::SetBool}, Named{"setInteger", AnimatorKey::Op::SetInteger},
                  Named{"setFloat", AnimatorKey::Op::SetFloat}, Named{"setTrigger", AnimatorKey::Op::SetTrigger},
                  Named{"resetTrigger", AnimatorKey::Op::ResetTrigger}, Named{"play", AnimatorKey::Op::Play}}) {
                if (!aj::find(k, n.key)) continue;
                ++ops;
                key.op = n.op;
                key.name = aj::string(k, n.key, kw);
            }
            if (ops != 1)
                aj::fail(kw + ": a key does exactly one of setBool, setInteger, setFloat, setTrigger, "
                              "resetTrigger, play");
            const json* value = aj::find(k, "value");
            const bool needsValue = key.op == AnimatorKey::Op::SetBool || key.op == AnimatorKey::Op::SetInteger ||
                                    key.op == AnimatorKey::Op::SetFloat;
            // Checks both directions: a set operation without a value fails, and so does a trigger
            // or play key with one. Past this line value is non-null for the three set operations,
            // which the dereferences below depend on.
            if (needsValue != (value != nullptr))
                aj::fail(kw + (needsValue ? ": needs a \"value\"" : ": takes no \"value\""));
            if (key.op == AnimatorKey::Op::SetBool) {
                if (!value->is_boolean()) aj::fail(kw + ".value: expected true or false");
                key.b = value->get<bool>();
            } else if (key.op == AnimatorKey::Op::SetInteger) {
                key.i = aj::integer(*value, kw + ".value");
            } else if (key.op == AnimatorKey::Op::SetFloat) {
                key.f = aj::number(*value, kw + ".value");
            }
            t.keys.push_back(std::move(key));
        }
        // Order at equal times matters here: a setFloat written before a setTrigger at the same
        // second stays before it.
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
    } else if (type == "audio") {
        aj::onlyKeys(j, {"type", "target", "spans", "component", "play", "stop"}, where);
        t.type = CutsceneTrackType::Audio;
        t.spans = readSpans(j, where);
        // The fallbacks are the values a new CutsceneTrack starts with, so the defaults live in
        // that type alone.
        t.component = aj::string(j, "component", t.component, where);
        t.playOp = aj::string(j, "play", t.playOp, where);
        t.stopOp = aj::string(j, "stop", t.stopOp, where);
    } else if (type == "hook") {
        aj::onlyKeys(j, {"type", "events", "onSkip"}, where);
        t.type = CutsceneTrackType::Hook;
        const bool fire = readOnSkip(j, false, where);
        const json* events = aj::find(j, "events");
        if (!events || !events->is_array()) aj::fail(where + ": needs an \"events\" list");
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            std::string ew = where + ".events[" + std::to_string(i) + "]";
            aj::onlyKeys(e, {"time", "calls", "onSkip"}, ew);
            CutsceneEvent ev;
            ev.time = readTime(e, "time", ew);
            ev.fireOnSkip = readOnSkip(e, fire, ew);
            const json* calls = aj::find(e, "calls");
            if (!calls || !calls->is_array()) aj::fail(ew + ": needs a \"calls\" list");
            // The calls are kept as raw JSON because reading them as a Hook needs a LoadContext;
            // bindCutscene does that later. Only their being a list is checked here.
            ev.calls = *calls;
            t.events.push_back(std::move(ev));
        }
        std::stable_sort(t.events.begin(), t.events.end(),
                         [](const CutsceneEvent& a, const CutsceneEvent& b) { return a.time < b.time; });
    } else {
        aj::fail(where + ": unknown track type '" + type + "' (activation, animation, animator, audio or hook)");
    }
    // A hook track has no target, and its key list above already refuses one. The other four types
    // must have a non-empty target.
    if (t.type != CutsceneTrackType::Hook) {
        t.target = aj::string(j, "target", where);
        if (t.target.empty()) aj::fail(where + ": empty target");
    }
    c.tracks.push_back(std::move(t));
}

// Gives the latest moment any track reaches, and 0 for a cutscene with no content. With a span
// ending at 4, an item starting at 3 for 2 s and an event at 4.5, the result is 5.
double contentEnd(const CutsceneAsset& c) {
    double end = 0;
    for (const CutsceneTrack& t : c.tracks) {
        for (const CutsceneSpan& s : t.spans) end = std::max(end, s.end);
        for (const CutsceneAnimItem& i : t.items) end = std::max(end, i.start + i.duration);
        for (const AnimatorKey& k : t.keys) end = std::max(end, k.time);
        for (const CutsceneEvent& e : t.events) end = std::max(end, e.time);
    }
    return end;
}

} // namespace

// Returns null and fills error when the document breaks a rule; the partly built asset is dropped
// with the exception. Only AssetError is caught, so other exceptions reach the caller. On success
// error is left untouched.
std::shared_ptr<CutsceneAsset> CutsceneAsset::parse(const std::string& name, const json& doc, const ClipSource& clips,
                                                    std::string& error) {
    try {
        aj::onlyKeys(doc, {"duration", "tracks"}, "cutscene");
        auto c = std::make_shared<CutsceneAsset>();
        c->name = name;
        const json* tracks = aj::find(doc, "tracks");
        if (!tracks || !tracks->is_array()) aj::fail("needs a \"tracks\" list");
        for (size_t i = 0; i < tracks->size(); ++i) readTrack(*c, (*tracks)[i], clips, "track " + std::to_string(i));
        // Comes after the tracks because contentEnd measures them. An authored duration is taken
        // as it is, even when it is shorter than the content.
        c->duration = aj::find(doc, "duration") ? readTime(doc, "duration", "cutscene") : contentEnd(*c);
        return c;
    } catch (const aj::AssetError& e) {
        error = e.what();
        return nullptr;
    }
}

const std::string& CutsceneRef::name() const {
    // Gives the returned reference something lasting to point to when no cutscene is bound.
    static const std::string none;
    return asset() ? asset()->name : none;
}

// Connects a shared asset to the objects of one scene. The result belongs to that scene, while the
// asset itself is not changed and can be bound again elsewhere. Any name that does not resolve
// ends the load through ctx.fail with the cutscene's name in front.
std::shared_ptr<const CutsceneBinding> bindCutscene(std::shared_ptr<const CutsceneAsset> asset,
                                                    LoadContext& fieldCtx) {
    // A cutscene names its objects from the scene root, also when a prefab's component
    // plays it.
    LoadContext ctx = fieldCtx;
    // Works on a copy of the context, so the caller's own resolver stays as it was. The outer
    // resolver is captured by value, because ctx.resolve is being replaced by this very lambda.
    // "Hall/Door" is looked up as "/Hall/Door", and a path that already starts with a slash is
    // passed on unchanged.
    ctx.resolve = [outer = fieldCtx.resolve](const std::string& p) -> SceneObject* {
        if (!outer) return nullptr;
        return outer(!p.empty() && p[0] == '/' ? p : "/" + p);
    };
    auto b = std::make_shared<CutsceneBinding>();
    b->asset = asset;
    const std::string who = "cutscene '" + asset->name + "'";
    const Registry& reg = Registry::instance();
    const size_t n = asset->tracks.size();
    // These lists run parallel to the asset's tracks: entry i belongs to track i. Entries that do
    // not apply to a track's type keep their initial value, so a reader must go by the track type
    // first.
    b->targets.resize(n);
    b->hooks.resize(n);
    b->audio.resize(n);
    b->audioPlay.resize(n);
    b->audioStop.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const CutsceneTrack& t = asset->tracks[i];
        if (t.type == CutsceneTrackType::Hook) {
            for (const CutsceneEvent& e : t.events) {
                Hook h;
                try {
                    FieldCodec<Hook>::read(e.calls, h, ctx);
                } catch (const LoadError& err) {
                    // The reason is reported again with the event's time added, since a hook has
                    // no name by which an author could find it.
                    ctx.fail(who + ": hook at " + std::to_string(e.time) + " s: " + err.reason);
                }
                // Added in the order of t.events, which is already sorted, so hook k of this track
                // belongs to event k.
                b->hooks[i].push_back(std::move(h));
            }
            continue;
        }
        // The wrapped resolver answers null when the outer one is missing, which then fails as an
        // unknown target.
        SceneObject* target = ctx.resolve ? ctx.resolve(t.target) : nullptr;
        if (!target) ctx.fail(who + ": unknown track target '" + t.target + "'");
        b->targets[i] = target;
        if (t.type == CutsceneTrackType::Animator) {
            Animator* a = target->getComponent<Animator>();
            if (!a) ctx.fail(who + ": track target '" + t.target + "' has no Animator");
            for (const AnimatorKey& k : t.keys) {
                ControllerExpectation e;
                e.who = who;
                e.name = k.name;
                // A play key names a state, and checkExpectation returns before it compares types
                // for those. The Trigger type that the default case gives it therefore has no
                // effect; that case is meant for setTrigger and resetTrigger.
                e.isState = k.op == AnimatorKey::Op::Play;
                switch (k.op) {
                case AnimatorKey::Op::SetBool: e.type = ParamType::Bool; break;
                case AnimatorKey::Op::SetInteger: e.type = ParamType::Int; break;
                case AnimatorKey::Op::SetFloat: e.type = ParamType::Float; break;
                default: e.type = ParamType::Trigger; break;
                }
                // Handed to the Animator instead of being checked here, because its controller may
                // be read later in the same load. AnimatorControllerRef keeps such expectations
                // and tests them when the controller arrives.
                a->expect(e, ctx);
            }
        } else if (t.type == CutsceneTrackType::Audio) {
            const TypeInfo* type = reg.find(t.component);
            if (!type) ctx.fail(who + ": unknown component type '" + t.component + "' for the audio track");
            // A registered type may have no find function, which counts as the target lacking the
            // component.
            Component* comp = type->find ? type->find(*target) : nullptr;
            if (!comp) ctx.fail(who + ": track target '" + t.target + "' has no " + t.component);
            // Looked up with ArgKind::None, so the operations must be ones that take no argument;
            // one that exists only with an argument does not match. Both are required, even though
            // a track may only ever seem to need play.
            const OpInfo* play = type->op(t.playOp, ArgKind::None);
            const OpInfo* stop = type->op(t.stopOp, ArgKind::None);
            if (!play) ctx.fail(who + ": " + t.component + " has no operation '" + t.playOp + "'");
            if (!stop) ctx.fail(who + ": " + t.component + " has no operation '" + t.stopOp + "'");
            b->audio[i] = comp;
            b->audioPlay[i] = *play;
            b->audioStop[i] = *stop;
        }
    }
    return b;
}

// Loads the asset by name and binds it at once, so the objects it names must already be reachable
// through the context's resolver when this field is read. Null clears the binding. The old binding
// is replaced only after the new one is complete.
void FieldCodec<CutsceneRef>::read(const json& j, CutsceneRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.binding = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a cutscene name");
    const std::string name = j.get<std::string>();
    AnimAssets* assets = AnimAssets::get();
    if (!assets) ctx.fail("no runtime to load cutscene '" + name + "'");
    std::string error;
    auto asset = assets->cutscene(name, error);
    if (!asset) ctx.fail("cutscene '" + name + "': " + error);
    v.binding = bindCutscene(std::move(asset), ctx);
}

// Only the name is written; the binding is made again from it on the next load.
json FieldCodec<CutsceneRef>::write(const CutsceneRef& v) {
    if (!v.asset()) return nullptr;
    return v.asset()->name;
}

} // namespace eng
