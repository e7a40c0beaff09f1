#pragma once
// The game loop. One frame(dt):
//   1. input services turn platform events into touches, axes and buttons;
//   2. fixed steps for each whole fixed step of scaled time: fixed callbacks, the
//      physics step, contact callbacks, routines waiting for the fixed step;
//   3. start callbacks of components enabled since the last frame;
//   4. per-frame callbacks;
//   5. routines waiting for seconds, a frame or a condition;
//   6. late callbacks, deferred destroys, scene switches;
//   7. render services (none in headless runs).
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace eng {

// Something the frame calls at fixed points: input, physics, audio, rendering.
class Service {
public:
    virtual ~Service() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void afterFixedStep() {}
    virtual void endFrame() {}
    virtual void render() {}
    // The active scene was replaced.
    virtual void sceneChanged(Scene& /*scene*/) {}
};

// A background scene load: `done` turns true once the new scene is active (or the
// load failed, with `error` set). Progress goes 0 -> 0.5 -> 0.9 -> 1.
struct SceneLoad {
    std::string scene;
    bool done = false;
    bool failed = false;
    float progress = 0;
    std::string error;
};

class Runtime {
public:
    explicit Runtime(std::string assetsDir = TOWNPLAY_DEFAULT_ASSETS);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    void frame(float dt);
    int64_t frameIndex() const { return frameIndex_; }
    bool inFrame() const { return inFrame_; }
    bool headless() const { return headless_; }
    void setHeadless(bool h) { headless_ = h; }

    // ---- scenes ----
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Loads now when called between frames; inside a frame the switch happens at the
    // end of it. On a bad scene the current one stays, the error is logged and false
    // is returned (between frames) or reported at the switch.
    bool loadSceneNow(const std::string& name);
    // Switches at the end of this frame.
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    const std::string& lastLoadError() const { return lastError_; }
    // Scene text served instead of assets/scenes/NAME.json (tests).
    void addSceneSource(const std::string& name, std::string jsonText);
    void addPrefabSource(const std::string& name, std::string jsonText);
    const std::string& assetsDir() const { return assetsDir_; }

    // A prefab instance under `parent` (nullptr: a root of the active scene).
    // Returns nullptr, with an error logged, when the prefab is bad.
    SceneObject* instantiate(const std::string& prefab, SceneObject* parent = nullptr);
    // A copy of `original` and its subtree (fields copied, references inside the
    // copy pointing into the copy).
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // "Root/Child" in the active scene, then among the objects kept across loads.
    SceneObject* find(std::string_view path) const;
    SceneObject* findByName(std::string_view name) const;
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;

    // ---- services ----
    template <class T>
    T* addService(std::unique_ptr<T> s) {
        T* raw = s.get();
        services_.push_back(std::move(s));
        byType_[typeid(T)] = raw;
        return raw;
    }
    template <class T>
    T* service() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    Scheduler& scheduler() { return scheduler_; }

    // ---- used by objects and components ----
    void enlist(Component& c);
    void delist(Component& c);
    void queueStart(Component& c);
    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);
    // Frees an object now: callbacks first. Never while a frame walks the lists.
    void destroyNow(SceneObject& o);

    // Number of components on each per-frame list (benchmarks, tests).
    size_t updateListSize() const;

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<SceneLoad> handle;
        std::future<nlohmann::json> parsed; // read and parsed off the main thread
        std::string parseError;
        int stage = 0;
    };

    PrefabSource prefabSource() const;
    std::string sceneText(const std::string& name, std::string& file, std::string& error) const;
    std::unique_ptr<Scene> buildScene(const std::string& name, const nlohmann::json& doc,
                                      const std::string& file, std::string& error);
    void switchTo(std::unique_ptr<Scene> scene);
    void runStarts();
    void dispatch(int list);
    void compact(int list);
    void processDestroys();
    void processLoads();

    std::string assetsDir_;
    bool headless_ = true;
    bool inFrame_ = false;
    int64_t frameIndex_ = 0;
    double fixedAccumulator_ = 0;
    Scheduler scheduler_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> lists_[3];
    bool dirty_[3] = {false, false, false};
    int dispatching_ = -1;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<PendingLoad> loads_;
    std::string immediateLoad_;
    std::string lastError_;
    std::unordered_map<std::string, std::string> sceneSources_, prefabSources_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> byType_;
    Runtime* previous_ = nullptr;
};

template <class T>
T* Runtime::findComponent(bool includeInactive) const {
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (const auto& r : s->roots())
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

} // namespace eng
