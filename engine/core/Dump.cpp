/*
 * Turns live state into JSON in two forms. The dump form walks the active scene and then the
 * persistent one, writing each component's reflected fields and current state, and ends with
 * sections that other services have added. The entry form recurses through an object's children
 * and keeps only what can be read back as scene data. Both find a component's fields through the
 * registry, so an unregistered type has none to show.
 */
#include "engine/core/Dump.h"

#include <map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace eng {

using nlohmann::json;

json dumpComponent(const Component& c) {
    json out = json::object();
    const TypeInfo* t = Registry::instance().typeOf(c);
    out["type"] = t ? t->name : std::string("?");
    out["enabled"] = c.enabled();
    if (t) {
        for (const FieldInfo& f : t->fields) out[f.name] = f.write(c);
        // Written after the fields, so a state with the same name as a field replaces it.
        for (const StateInfo& s : t->states) out[s.name] = s.write(c);
    }
    return out;
}

json dumpObject(const SceneObject& o) {
    json comps = json::array();
    for (const auto& c : o.components()) comps.push_back(dumpComponent(*c));
    Vec3 p = o.position();
    Vec3 r = o.eulerAngles();
    return {
        {"path", o.path()},   {"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}, {"tag", o.tag()},
        {"layer", o.layer()}, {"position", {p.x, p.y, p.z}},     {"rotation", {r.x, r.y, r.z}},  {"components", comps}};
}

namespace {
std::map<std::string, std::function<json()>>& sections() {
    // Allocated once and never freed, so it outlives other static objects that might still use it
    // at exit.
    static auto* s = new std::map<std::string, std::function<json()>>();
    return *s;
}
} // namespace

void addDumpSection(const std::string& key, std::function<json()> source) { sections()[key] = std::move(source); }

json dumpState(const Runtime& rt) {
    json out;
    out["scene"] = rt.activeScene() ? rt.activeScene()->name() : std::string();
    out["frame"] = Time::frameCount();
    out["time"] = Time::time();
    out["unscaledTime"] = Time::unscaledTime();
    out["timeScale"] = Time::timeScale();
    out["volume"] = Time::volume();
    json prefs = json::object();
    for (const auto& [k, v] : Prefs::all()) prefs[k] = v;
    out["prefs"] = prefs;
    json log = json::array();
    // Levels other than Error are all reported as "info".
    for (const LogLine& l : Log::history())
        log.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
    out["log"] = log;
    json objects = json::array();
    auto add = [&](const Scene* s) {
        if (!s) return;
        s->forEach([&](SceneObject& o) { objects.push_back(dumpObject(o)); });
    };
    add(rt.activeScene());
    add(&const_cast<Runtime&>(rt).persistentScene());
    out["objects"] = objects;
    for (const auto& [key, source] : sections())
        if (source && !out.contains(key)) out[key] = source();
    return out;
}

// Transforms are local, since each child entry is nested in its parent's, and they go through the
// field codecs so that they have the form those codecs read.
json objectEntry(const SceneObject& o) {
    json e;
    e["name"] = o.name();
    e["tag"] = o.tag();
    e["layer"] = o.layer();
    e["active"] = o.activeSelf();
    e["position"] = FieldCodec<Vec3>::write(o.localPosition());
    e["rotation"] = FieldCodec<Quat>::write(o.localRotation());
    e["scale"] = FieldCodec<Vec3>::write(o.localScale());
    json comps = json::array();
    for (const auto& c : o.components()) {
        const TypeInfo* t = Registry::instance().typeOf(*c);
        if (!t) continue; // an unregistered helper component has nothing authored to copy
        json cj = json::object();
        cj["type"] = t->name;
        cj["enabled"] = c->enabled();
        // Fields only: runtime states are left out because they are not authored data.
        for (const FieldInfo& f : t->fields) cj[f.name] = f.write(*c);
        comps.push_back(cj);
    }
    e["components"] = comps;
    json children = json::array();
    for (const auto& ch : o.children()) children.push_back(objectEntry(*ch));
    e["children"] = children;
    return e;
}

} // namespace eng
