#pragma once
// A scene: the root objects of one loaded scene file (or the objects kept across
// loads). Only a loaded scene runs callbacks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/SceneObject.h"

namespace eng {

// Lists of live components kept outside the scenes (renderers, cameras, lights, sound
// sources) compact themselves when a scene is torn down: in a headless run nothing else
// walks them, and load after load they would only grow.
class SceneTeardown {
public:
    static int add(std::function<void()> compact);
    static void remove(int id);
    // After a scene's objects are gone.
    static void run();
};

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The references its scene data leaves to be bound at run time ("@player").
    SceneBindings& bindings() { return bindings_; }
    const SceneBindings& bindings() const { return bindings_; }

    // A new root object. In a loaded scene it is active at once.
    SceneObject& createObject(std::string name);
    // Takes ownership of a built subtree as a new root (activates it if loaded).
    SceneObject& adopt(std::unique_ptr<SceneObject> root);
    // "Root/Child/Leaf"; inactive objects included.
    SceneObject* find(std::string_view path) const;
    // The first object with this name anywhere in the scene, depth-first.
    SceneObject* findByName(std::string_view name) const;
    // Every object with this tag, active or not.
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    // Calls f on every object, depth-first, parents first.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& r : roots_) visit(*r, f);
    }

private:
    friend class SceneObject;
    friend class Runtime;

    template <class F>
    static void visit(SceneObject& o, F& f) {
        f(o);
        for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], f);
    }
    // Runs creation and enable callbacks for every active object.
    void activate();
    // Disable, then destroy callbacks, for every object; then frees them.
    void unload();
    // Destroy callbacks (each component once, only if it was created), then stops
    // every routine, for `o` and its descendants. Both scene unloads and single
    // destroys end an object's life through here.
    static void sendDestroy(SceneObject& o);

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    SceneBindings bindings_;
};

} // namespace eng
