// New objects at run time: from a prefab, or as a copy of a live object (built from
// its scene-file entry, with references into the original pointing into the copy).
#include <functional>

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"

namespace eng {

using nlohmann::json;

SceneObject* Runtime::instantiate(const std::string& prefab, SceneObject* parent) {
    Scene* scene = parent ? parent->scene() : active_.get();
    if (!scene) {
        Log::error("cannot instantiate '" + prefab + "': no scene is loaded");
        return nullptr;
    }
    PrefabSource prefabs = prefabSource();
    try {
        SceneBuilder b("instantiate " + prefab, prefabs);
        b.setBindings(&scene->bindings());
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
    // References into the original's subtree point into the copy; '/' before a path
    // (from the scene root) changes nothing here.
    auto holder = std::make_shared<SceneObject*>(nullptr);
    auto resolve = [this, holder, origPath](const std::string& path) -> SceneObject* {
        const std::string_view p = !path.empty() && path[0] == '/' ? std::string_view(path).substr(1) : path;
        if (*holder) {
            if (p == origPath) return *holder;
            if (p.size() > origPath.size() && p.compare(0, origPath.size(), origPath) == 0 && p[origPath.size()] == '/')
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
        // Now the authored values, resolved against the finished copy. Fields of the
        // original that follow a run-time binding ("@player") follow it in the copy too.
        const SceneBindings* source = original.scene() ? &original.scene()->bindings() : nullptr;
        SceneBindings& target = scene->bindings();
        SceneObject* copyRoot = root.get();
        const std::function<SceneObject*(SceneObject*)> intoCopy = [&original, copyRoot](SceneObject* o) {
            std::string rel;
            for (SceneObject* p = o; p; p = p->parent()) {
                if (p == &original) return rel.empty() ? copyRoot : copyRoot->find(rel);
                rel = rel.empty() ? p->name() : p->name() + "/" + rel;
            }
            return o;
        };
        struct Apply {
            static void run(SceneObject& o, const SceneObject& orig, const json& e,
                            const std::function<SceneObject*(const std::string&)>& r, const std::string& path,
                            const SceneBindings* source, SceneBindings& target,
                            const std::function<SceneObject*(SceneObject*)>& intoCopy) {
                const Registry& reg = Registry::instance();
                // The original's components that the entry lists, in its order.
                std::vector<const Component*> listed;
                for (const auto& c : orig.components())
                    if (reg.typeOf(*c)) listed.push_back(c.get());
                size_t ci = 0, k = 0;
                for (const json& cj : e["components"]) {
                    const Component* from = k < listed.size() ? listed[k] : nullptr;
                    ++k;
                    const TypeInfo* t = reg.find(cj["type"].get<std::string>());
                    // Components line up one to one with the entry (unregistered ones were skipped).
                    while (ci < o.components().size() && reg.typeOf(*o.components()[ci]) != t) ++ci;
                    if (ci >= o.components().size() || !t) break;
                    Component& c = *o.components()[ci++];
                    LoadContext ctx{"copy", path, t->name, r};
                    for (const FieldInfo& f : t->fields)
                        if (cj.contains(f.name)) f.read(c, cj[f.name], ctx);
                    if (source && from) target.copyFields(*source, *from, c, intoCopy);
                }
                size_t n = 0;
                for (const json& ch : e["children"]) {
                    if (n >= o.childCount() || n >= orig.childCount()) break;
                    run(*o.child(n), *orig.child(n), ch, r, path + "/" + o.child(n)->name(), source, target, intoCopy);
                    ++n;
                }
            }
        };
        Apply::run(*root, original, entry, resolve, name, source, target, intoCopy);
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
