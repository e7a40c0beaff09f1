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
    if (t)
        for (const FieldInfo& f : t->fields) out[f.name] = f.write(c);
    return out;
}

json dumpObject(const SceneObject& o) {
    json comps = json::array();
    for (const auto& c : o.components()) comps.push_back(dumpComponent(*c));
    Vec3 p = o.position();
    Vec3 r = o.eulerAngles();
    return {{"path", o.path()},
            {"active", o.activeInHierarchy()},
            {"activeSelf", o.activeSelf()},
            {"tag", o.tag()},
            {"layer", o.layer()},
            {"position", {p.x, p.y, p.z}},
            {"rotation", {r.x, r.y, r.z}},
            {"components", comps}};
}

namespace {
std::map<std::string, std::function<json()>>& sections() {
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
        for (const FieldInfo& f : t->fields) cj[f.name] = f.write(*c);
        comps.push_back(cj);
    }
    e["components"] = comps;
    json children = json::array();
    for (const auto& ch : o.children()) children.push_back(objectEntry(*ch));
    e["children"] = children;
    return e;
}

// ---- instantiation lives here: it is built on the object entries above ----

SceneObject* Runtime::instantiate(const std::string& prefab, SceneObject* parent) {
    Scene* scene = parent ? parent->scene() : active_.get();
    if (!scene) {
        Log::error("cannot instantiate '" + prefab + "': no scene is loaded");
        return nullptr;
    }
    PrefabSource prefabs = prefabSource();
    try {
        SceneBuilder b("instantiate " + prefab, prefabs);
        auto root = b.buildPrefab(prefab, nullptr, [this](const std::string& p) { return find(p); });
        SceneObject* raw = root.get();
        if (parent)
            parent->addChild(std::move(root));
        else
            scene->adopt(std::move(root));
        return raw;
    } catch (const std::exception& e) {
        Log::error(std::string("cannot instantiate: ") + e.what());
        return nullptr;
    }
}

SceneObject* Runtime::instantiate(const SceneObject& original, SceneObject* parent) {
    Scene* scene = parent ? parent->scene() : (original.scene() ? original.scene() : active_.get());
    if (!scene) return nullptr;
    json entry = objectEntry(original);
    std::string name = original.name() + "(Clone)";
    entry["name"] = name;
    const std::string origPath = original.path();
    // References into the original's subtree point into the copy.
    auto holder = std::make_shared<SceneObject*>(nullptr);
    auto resolve = [this, holder, origPath](const std::string& p) -> SceneObject* {
        if (*holder) {
            if (p == origPath) return *holder;
            if (p.size() > origPath.size() && p.compare(0, origPath.size(), origPath) == 0 &&
                p[origPath.size()] == '/')
                return (*holder)->find(std::string_view(p).substr(origPath.size() + 1));
        }
        return find(p);
    };
    try {
        // Build the tree first with references unresolved into the copy, then fields.
        SceneBuilder b("copy of " + origPath, nullptr);
        json shell = entry;
        std::function<void(json&)> strip = [&](json& e) {
            for (json& c : e["components"]) {
                json keep = {{"type", c["type"]}, {"enabled", c["enabled"]}};
                c = keep;
            }
            for (json& ch : e["children"]) strip(ch);
        };
        strip(shell);
        auto root = b.buildObjectTree(shell, resolve);
        *holder = root.get();
        // Now the authored values, resolved against the finished copy.
        struct Apply {
            static void run(SceneObject& o, const json& e, const std::function<SceneObject*(const std::string&)>& r,
                            const std::string& path) {
                const Registry& reg = Registry::instance();
                size_t ci = 0;
                for (const json& cj : e["components"]) {
                    const TypeInfo* t = reg.find(cj["type"].get<std::string>());
                    // Components line up one to one with the entry (unregistered ones were skipped).
                    while (ci < o.components().size() && reg.typeOf(*o.components()[ci]) != t) ++ci;
                    if (ci >= o.components().size() || !t) break;
                    Component& c = *o.components()[ci++];
                    LoadContext ctx{"copy", path, t->name, r};
                    for (const FieldInfo& f : t->fields)
                        if (cj.contains(f.name)) f.read(c, cj[f.name], ctx);
                }
                size_t k = 0;
                for (const json& ch : e["children"]) {
                    if (k >= o.childCount()) break;
                    run(*o.child(k), ch, r, path + "/" + o.child(k)->name());
                    ++k;
                }
            }
        };
        Apply::run(*root, entry, resolve, name);
        SceneObject* raw = root.get();
        if (parent)
            parent->addChild(std::move(root));
        else
            scene->adopt(std::move(root));
        return raw;
    } catch (const std::exception& e) {
        Log::error(std::string("cannot copy '") + origPath + "': " + e.what());
        return nullptr;
    }
}

} // namespace eng
