/*
 * Turns parsed JSON into a tree of scene objects in two passes. The first walks the entries
 * recursively, makes objects and components, applies names, layers and poses, and queues a Pending
 * record for each component entry or override. The second, setFields, takes that queue in order
 * and reads the field values, when the objects they refer to exist. Each record carries the
 * resolver of the place its data was written in, which keeps a prefab's paths apart from the
 * scene's. Records point into the JSON, so it has to stay alive and unmoved until setFields is
 * done.
 */
#include "engine/core/SceneLoader.h"

#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Registry.h"

namespace eng {

using nlohmann::json;

namespace {

// "prefab" and "overrides" are left out, so an "overrides" list on an entry without "prefab" fails
// as an unknown key.
bool isObjectKey(const std::string& k) {
    return k == "name" || k == "tag" || k == "layer" || k == "active" || k == "position" || k == "rotation" ||
           k == "scale" || k == "components" || k == "children";
}

std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// A path that starts with '/' is from the scene root wherever it is written; at the
// scene's own level that is the same as the path without it.
std::function<SceneObject*(const std::string&)> fromSceneRoot(std::function<SceneObject*(const std::string&)> r) {
    // Owns the wrapped function, since copies of this end up in the queued records.
    // "/GameRoot/GameManager" is passed on as "GameRoot/GameManager"; just one slash is dropped.
    return [r = std::move(r)](const std::string& p) -> SceneObject* {
        if (!r) return nullptr;
        return r(!p.empty() && p[0] == '/' ? p.substr(1) : p);
    };
}

} // namespace

SceneObject* resolveRelative(SceneObject& root, const std::string& path) {
    // find() gives null for an empty path, so the root itself has to be handled here.
    if (path.empty()) return &root;
    return root.find(path);
}

SceneObject* resolvePath(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        // Names may repeat among roots: try each root of that name.
        if (SceneObject* o = r->find(std::string_view(path).substr(slash + 1))) return o;
    }
    return nullptr;
}

SceneBuilder::SceneBuilder(std::string file, PrefabSource prefabs)
    : file_(std::move(file)), prefabs_(std::move(prefabs)) {}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::buildScene(const json& doc) {
    LoadContext top{file_, "", "", nullptr};
    if (!doc.is_object()) top.fail("a scene file holds one object with an \"objects\" list");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "scene" && it.key() != "layers")
            top.fail("unknown key '" + it.key() + "'");
    // Layers come before objects because applyObjectKeys looks layer names up while the objects
    // are built.
    if (doc.contains("layers")) {
        const json& layers = doc["layers"];
        if (!layers.is_object()) top.fail("\"layers\" maps names to indexes");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            LoadContext lc{file_, "", "layers." + it.key(), nullptr};
            int idx = 0;
            FieldCodec<int>::read(it.value(), idx, lc);
            if (!Layers::define(idx, it.key())) lc.fail("layer index taken or out of range");
        }
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) top.fail("missing the \"objects\" list");

    // References resolve once every object exists; an index of root names keeps that
    // fast for scenes with many roots.
    struct Roots {
        std::vector<std::unique_ptr<SceneObject>> list;
        std::unordered_multimap<std::string, SceneObject*> byName;
    };
    // Shared, because the resolver below is copied into the frame and the records, and the copies
    // must see one list and one index.
    auto roots = std::make_shared<Roots>();
    Frame frame{file_, fromSceneRoot([roots](const std::string& p) -> SceneObject* {
                    // Filled at the first lookup and not refreshed afterwards, so no lookup may
                    // come before the list is complete. That holds because the resolver is first
                    // called from setFields.
                    if (roots->byName.empty())
                        for (const auto& r : roots->list) roots->byName.emplace(r->name(), r.get());
                    size_t slash = p.find('/');
                    auto [lo, hi] = roots->byName.equal_range(p.substr(0, slash));
                    // Several roots may share a name: the first in file order that has the rest.
                    std::vector<SceneObject*> candidates;
                    for (auto it = lo; it != hi; ++it) candidates.push_back(it->second);
                    // equal_range does not promise file order for equal names, so repeated names
                    // take the slower walk over the list.
                    if (candidates.size() > 1) return resolvePath(roots->list, p);
                    if (candidates.empty()) return nullptr;
                    if (slash == std::string::npos) return candidates[0];
                    // In "GameRoot/GameManager" the slash is at 8, so the part from 9 on,
                    // "GameManager", is looked up below the root.
                    return candidates[0]->find(std::string_view(p).substr(slash + 1));
                })};
    for (const json& o : doc["objects"]) roots->list.push_back(buildObject(o, "", frame, 0, 0));
    setFields();
    return std::move(roots->list);
}

// Puts the prefab's name into a copy of the instance's keys, so the work is the same as for a
// prefab entry in a scene. A null instance gives the prefab unchanged, and a "prefab" key already
// in the instance is replaced.
std::unique_ptr<SceneObject> SceneBuilder::buildPrefab(const std::string& prefab, const json* instance,
                                                       Resolver outer) {
    json entry = instance ? *instance : json::object();
    entry["prefab"] = prefab;
    Frame frame{file_, fromSceneRoot(std::move(outer))};
    auto root = instantiatePrefab(entry, "", frame, 0, 0);
    // Has to run before the return: records for overrides and added components point into the
    // local entry.
    setFields();
    return root;
}

std::unique_ptr<SceneObject> SceneBuilder::buildObjectTree(const json& entry, Resolver resolve) {
    // Records point into this stored copy, not into the caller's entry. Prefabs met on the way
    // push more documents, and a deque keeps references to its elements valid when it grows at the
    // end.
    prefabDocs_.push_back(entry);
    Frame frame{file_, fromSceneRoot(std::move(resolve))};
    auto root = buildObject(prefabDocs_.back(), "", frame, 0, 0);
    setFields();
    return root;
}

// Builds one entry and its subtree, depth first. Component fields are only queued, so the returned
// tree still needs setFields.
std::unique_ptr<SceneObject> SceneBuilder::buildObject(const json& j, const std::string& parentPath, Frame& frame,
                                                       int depth, int prefabDepth) {
    LoadContext ctx{frame.file, parentPath, "", nullptr};
    // Top-level entries have depth 0, so depth 64 still passes and 65 fails.
    if (depth > kMaxDepth) ctx.fail("objects nested too deeply");
    if (!j.is_object()) ctx.fail("expected an object entry");
    // Goes before the name check, because an instance may leave its name out and keep the one from
    // the prefab.
    if (j.contains("prefab")) return instantiatePrefab(j, parentPath, frame, depth, prefabDepth);
    if (!j.contains("name") || !j["name"].is_string()) ctx.fail("object without a name");
    std::string name = j["name"].get<std::string>();
    // A slash would split the name into two steps when a path is looked up.
    if (name.empty() || name.find('/') != std::string::npos) ctx.fail("bad object name '" + name + "'");
    std::string path = childPath(parentPath, name);
    ctx.objectPath = path;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!isObjectKey(it.key())) ctx.fail("unknown key '" + it.key() + "'");

    auto obj = std::make_unique<SceneObject>(name);
    applyObjectKeys(j, *obj, ctx, false);
    if (j.contains("components")) addComponents(j["components"], *obj, path, frame);
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.fail("\"children\" is a list");
        for (const json& c : j["children"]) {
            obj->addChild(buildObject(c, path, frame, depth + 1, prefabDepth));
        }
    }
    return obj;
}

// Applies these values at once, as they refer to no other object and need no resolver. Keys
// handled elsewhere, such as "components" and "children", match no branch and are passed over. On
// a prefab instance, values left out keep what the prefab gave.
void SceneBuilder::applyObjectKeys(const json& j, SceneObject& o, LoadContext& ctx, bool prefabInstance) {
    // One walk over the entry's keys (big scenes have thousands of these).
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        ctx.name = key;
        if (key == "name") {
            if (!prefabInstance) continue;
            std::string n;
            FieldCodec<std::string>::read(v, n, ctx);
            if (n.empty() || n.find('/') != std::string::npos) ctx.fail("bad object name '" + n + "'");
            o.setName(n);
        } else if (key == "tag") {
            std::string t;
            FieldCodec<std::string>::read(v, t, ctx);
            o.setTag(t);
        } else if (key == "layer") {
            // A string is looked up among the defined layers; a number is the index itself, from 0
            // to 31.
            if (v.is_string()) {
                int idx = Layers::index(v.get_ref<const std::string&>());
                if (idx < 0) ctx.fail("unknown layer '" + v.get<std::string>() + "'");
                o.setLayer(idx);
            } else {
                int idx = 0;
                FieldCodec<int>::read(v, idx, ctx);
                if (idx < 0 || idx > 31) ctx.fail("layer out of range");
                o.setLayer(idx);
            }
        } else if (key == "active") {
            bool a = true;
            FieldCodec<bool>::read(v, a, ctx);
            o.setActive(a);
        } else if (key == "position") {
            Vec3 p;
            FieldCodec<Vec3>::read(v, p, ctx);
            o.setLocalPosition(p);
        } else if (key == "rotation") {
            Quat q;
            FieldCodec<Quat>::read(v, q, ctx);
            o.setLocalRotation(q);
        } else if (key == "scale") {
            Vec3 sc;
            FieldCodec<Vec3>::read(v, sc, ctx);
            o.setLocalScale(sc);
        }
    }
    // The caller goes on using ctx, and its later errors must not name the last key read here.
    ctx.name.clear();
}

void SceneBuilder::addComponents(const json& list, SceneObject& o, const std::string& path, Frame& frame) {
    LoadContext ctx{frame.file, path, "components", nullptr};
    if (!list.is_array()) ctx.fail("\"components\" is a list");
    const Registry& reg = Registry::instance();
    for (const json& c : list) {
        ctx.name = "components";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.fail("a component entry needs a \"type\"");
        std::string type = c["type"].get<std::string>();
        ctx.name = type;
        const TypeInfo* info = reg.find(type);
        if (!info) ctx.fail("unknown component type '" + type + "'");
        // Check every key now, so a bad field fails before anything is set.
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled") continue;
            if (!info->field(it.key())) {
                ctx.name = type + "." + it.key();
                ctx.fail("unknown field '" + it.key() + "'");
            }
        }
        Component* comp = info->add(o);
        if (c.contains("enabled")) {
            bool e = true;
            ctx.name = type + ".enabled";
            FieldCodec<bool>::read(c["enabled"], e, ctx);
            comp->setEnabled(e);
        }
        // Holds the address of the entry but a copy of the resolver, because a prefab's inner
        // frame is gone by the time the fields are read.
        pending_.push_back(Pending{comp, type, &c, frame.file, path, frame.resolve});
    }
}

// Builds the prefab's root from its own document, then lays the instance's keys over it: object
// values, added components, overrides, children. What the prefab file wrote is built with the
// inner frame, what the instance wrote with the one passed in.
std::unique_ptr<SceneObject> SceneBuilder::instantiatePrefab(const json& j, const std::string& parentPath, Frame& frame,
                                                             int depth, int prefabDepth) {
    LoadContext ctx{frame.file, parentPath, "prefab", nullptr};
    if (!j["prefab"].is_string()) ctx.fail("\"prefab\" names a prefab");
    std::string name = j["prefab"].get<std::string>();
    ctx.name = "prefab " + name;
    // Depths 0 to 7 pass, so at most 8 prefabs nest. Checking before the document is fetched ends
    // the recursion of a prefab that contains itself.
    if (prefabDepth >= kMaxPrefabDepth) ctx.fail("prefabs nested too deeply (a prefab that contains itself?)");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "prefab" && it.key() != "overrides" && !isObjectKey(it.key()))
            ctx.fail("unknown key '" + it.key() + "'");

    json doc;
    std::string prefabFile, error;
    if (!prefabs_ || !prefabs_(name, doc, prefabFile, error)) ctx.fail(error.empty() ? "unknown prefab" : error);
    prefabDocs_.push_back(std::move(doc));
    const json& pdoc = prefabDocs_.back();
    LoadContext pctx{prefabFile, "", "", nullptr};
    if (!pdoc.is_object() || !pdoc.contains("root") || !pdoc["root"].is_object())
        pctx.fail("a prefab file holds {\"root\": {...}}");

    // The prefab's own references resolve inside the instance; those starting with '/'
    // go out to the scene the instance is in.
    auto holder = std::make_shared<SceneObject*>(nullptr);
    // The resolver is needed to build the root it looks in, so it shares a slot that is filled
    // once the root exists. From nested prefabs a path with '/' is handed outwards unchanged,
    // until fromSceneRoot drops the slash.
    Frame inner{prefabFile, [holder, outer = frame.resolve](const std::string& p) -> SceneObject* {
                    if (!p.empty() && p[0] == '/') return outer ? outer(p) : nullptr;
                    return *holder ? resolveRelative(**holder, p) : nullptr;
                }};
    auto root = buildObject(pdoc["root"], "", inner, depth + 1, prefabDepth + 1);
    *holder = root.get();

    // Error paths use the instance's name where it has one, such as "Door2" for a Door, since
    // applyObjectKeys is about to give the root that name.
    std::string path = childPath(parentPath, j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                                         : root->name());
    ctx.objectPath = path;
    applyObjectKeys(j, *root, ctx, true);
    // Components the instance adds to the prefab's root, after the prefab's own ones;
    // their references are the scene's.
    if (j.contains("components")) addComponents(j["components"], *root, path, frame);

    if (j.contains("overrides")) {
        const json& ov = j["overrides"];
        ctx.name = "overrides";
        if (!ov.is_array()) ctx.fail("\"overrides\" is a list");
        const Registry& reg = Registry::instance();
        for (const json& o : ov) {
            ctx.name = "overrides";
            if (!o.is_object() || !o.contains("component") || !o["component"].is_string() || !o.contains("fields") ||
                !o["fields"].is_object())
                ctx.fail("an override needs \"component\" and \"fields\"");
            std::string rel = o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : "";
            // Prefabs nested in this one are built by now, so a path may reach into them. The
            // instance's own children join further down and cannot be found yet.
            SceneObject* target = resolveRelative(*root, rel);
            if (!target) ctx.fail("no object at path '" + rel + "' in prefab " + name);
            std::string type = o["component"].get<std::string>();
            const TypeInfo* info = reg.find(type);
            ctx.name = type;
            if (!info) ctx.fail("unknown component type '" + type + "'");
            bool add = false;
            if (o.contains("add")) {
                ctx.name = type + ".add";
                FieldCodec<bool>::read(o["add"], add, ctx);
                ctx.name = type;
            }
            // "add": the instance gives that object of the prefab a component of its own.
            Component* comp = add ? (info->add ? info->add(*target) : nullptr) : info->find(*target);
            if (!comp) ctx.fail("prefab " + name + " has no " + type + " at '" + rel + "'");
            for (auto it = o["fields"].begin(); it != o["fields"].end(); ++it)
                if (!info->field(it.key())) {
                    ctx.name = type + "." + it.key();
                    ctx.fail("unknown field '" + it.key() + "'");
                }
            // Queued behind the prefab's own record for the same component, so the override is
            // read last. Fields it does not list keep the prefab's values.
            pending_.push_back(Pending{comp, type, &o["fields"], frame.file, childPath(path, rel), frame.resolve});
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.fail("\"children\" is a list");
        for (const json& c : j["children"]) {
            // Built with the same prefabDepth, since these children belong to the instance and are
            // not inside the prefab.
            root->addChild(buildObject(c, path, frame, depth + 1, prefabDepth));
        }
    }
    return root;
}

// Call this once the whole tree is built and while the JSON is still alive.
void SceneBuilder::setFields() {
    const Registry& reg = Registry::instance();
    // Entries are taken in order: a prefab's own values first, then the overrides.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        const TypeInfo* info = reg.find(p.type);
        LoadContext ctx{p.file, p.objectPath, p.type, p.resolve};
        ctx.bindings = bindings_;
        for (auto it = p.data->begin(); it != p.data->end(); ++it) {
            // A component entry is queued whole, so its two keys that are not fields turn up here.
            if (it.key() == "type" || it.key() == "enabled") continue;
            const FieldInfo* f = info ? info->field(it.key()) : nullptr;
            ctx.name = p.type + "." + it.key();
            if (!f) ctx.fail("unknown field '" + it.key() + "'");
            // A field naming a run-time binding is kept, to be read again when it is bound.
            const bool bound = bindings_ && SceneBindings::mentionsBinding(it.value());
            // The pair encloses the read, and endField gets the component, key and value that a
            // later read needs.
            if (bound) bindings_->beginField(true);
            f->read(*p.component, it.value(), ctx);
            if (bound) bindings_->endField(*p.component, p.type, it.key(), it.value(), ctx);
        }
    }
    // The builder can be used again, and these pointers must not be followed after the caller's
    // document is gone.
    pending_.clear();
}

} // namespace eng
