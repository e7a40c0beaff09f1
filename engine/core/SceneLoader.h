#pragma once
// Builds scene objects from scene data. The whole document is read and checked before
// anything reaches a live scene: objects and components are made first, then fields
// and hooks are set (so references may point anywhere in the file). Any problem is a
// LoadError naming the file, the object path and the name.
//
//   { "objects": [ { "name": "GameRoot", "tag": "Untagged", "layer": "Default",
//                    "active": true, "position": [0,0,0], "rotation": [0,90,0],
//                    "scale": [1,1,1],
//                    "components": [ { "type": "Activity", "OnInitDelayTimer": 2 } ],
//                    "children": [ ... ] },
//                  { "prefab": "Door", "name": "Door2", "position": [4,0,0],
//                    "overrides": [ { "path": "Hinge", "component": "Door",
//                                     "fields": { "speed": 2 } } ],
//                    "components": [ { "type": "DoorSound" } ] } ] }
//
// Paths in a scene are from the scene root; paths inside a prefab are from the
// prefab's root ("" is the root itself), and a path starting with '/' is from the root
// of the scene the instance is in ("/GameRoot/GameManager"). An instance changes the
// prefab's components through "overrides" and may add components of its own to the
// prefab's root; an override with "add": true adds its component to the object at its
// path instead ({ "path": "Model/Torso", "component": "Wardrobe", "add": true,
// "fields": { ... } }), so a scene can give a prefab's parts components the prefab
// itself does not know.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace eng {

// Finds a prefab document by name: fills doc and file, or returns false with error.
using PrefabSource =
    std::function<bool(const std::string& name, nlohmann::json& doc, std::string& file, std::string& error)>;

class SceneBuilder {
public:
    SceneBuilder(std::string file, PrefabSource prefabs);
    // The table of the scene the objects go to, for fields that name a run-time binding
    // ("@player"); without one such a field fails the load.
    void setBindings(SceneBindings* bindings) { bindings_ = bindings; }

    // A whole scene document. Throws LoadError.
    std::vector<std::unique_ptr<SceneObject>> buildScene(const nlohmann::json& doc);
    // One prefab instance; `instance` may add the instance keys of a scene entry.
    // `outer` resolves paths of the surrounding scene (for overrides). Throws LoadError.
    std::unique_ptr<SceneObject> buildPrefab(const std::string& prefab, const nlohmann::json* instance,
                                             std::function<SceneObject*(const std::string&)> outer);
    // A document in the shape of one object entry, such as a copy made by
    // Runtime::instantiate. Throws LoadError.
    std::unique_ptr<SceneObject> buildObjectTree(const nlohmann::json& entry,
                                                 std::function<SceneObject*(const std::string&)> resolve);

    // Nesting limits keep hostile files from exhausting the stack.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxPrefabDepth = 8;

private:
    using Resolver = std::function<SceneObject*(const std::string&)>;
    struct Pending {
        Component* component;
        std::string type;
        const nlohmann::json* data;
        std::string file;
        std::string objectPath;
        Resolver resolve;
    };
    struct Frame {
        std::string file;
        Resolver resolve; // for field values authored in this file
    };

    std::unique_ptr<SceneObject> buildObject(const nlohmann::json& j, const std::string& path, Frame& frame, int depth,
                                             int prefabDepth);
    std::unique_ptr<SceneObject> instantiatePrefab(const nlohmann::json& j, const std::string& path, Frame& frame,
                                                   int depth, int prefabDepth);
    void applyObjectKeys(const nlohmann::json& j, SceneObject& o, LoadContext& ctx, bool prefabInstance);
    void addComponents(const nlohmann::json& list, SceneObject& o, const std::string& path, Frame& frame);
    void setFields();

    std::string file_;
    PrefabSource prefabs_;
    SceneBindings* bindings_ = nullptr;
    std::vector<Pending> pending_;
    std::deque<nlohmann::json> prefabDocs_; // stable addresses for pending field data
};

// Resolves "A/B/C" among root objects: the first root named A, then children by name.
SceneObject* resolvePath(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& path);
SceneObject* resolveRelative(SceneObject& root, const std::string& path);

} // namespace eng
