/*
 * Runs the game loop and owns what it works on: the active scene, the scene kept across loads, the
 * services and the routine scheduler. Components reach the per-frame lists through queueStart(),
 * runStarts() and enlist(); dispatch() walks those lists, and delist() blanks slots that compact()
 * later closes. Queued destroys and scene loads are carried out near the end of a frame, after the
 * callback passes. A scene is built in full before switchTo() unloads the old one, so a failed
 * load leaves the current scene running.
 */
#include "engine/core/Runtime.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneJson.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace eng {

using nlohmann::json;

namespace {
// The latest runtime constructed. Each one remembers its predecessor in previous_ and puts it back
// on destruction, so nested runtimes must end in reverse order.
Runtime* s_runtime = nullptr;
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
constexpr uint32_t kListBits[3] = {kCbFixedUpdate, kCbUpdate, kCbLateUpdate};
constexpr int kMaxFixedStepsPerFrame = 20;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Malformed text comes back as a discarded value rather than an exception, so callers test
// `error`.
json parseJson(const std::string& text, const std::string& file, std::string& error) {
    json doc = parseSceneJson(text);
    if (doc.is_discarded()) error = file + ": <file>: malformed JSON";
    return doc;
}
} // namespace

Runtime::Runtime(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(s_runtime) {
    s_runtime = this;
    Time::reset();
    persistent_->activate();
}

Runtime::~Runtime() {
    // Scenes go first, with their callbacks, while services still exist.
    if (active_) active_->unload();
    // active_ stays set during its unload, so callbacks can still look up objects in the scene
    // that is ending.
    active_.reset();
    persistent_->unload();
    persistent_.reset();
    scheduler_.clear();
    services_.clear();
    byType_.clear();
    if (s_runtime == this) s_runtime = previous_;
}

Runtime* Runtime::current() { return s_runtime; }

// ---- the frame ----

void Runtime::frame(float dt) {
    inFrame_ = true;
    ++frameIndex_;
    Time::beginFrame(dt);
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->beginFrame();

    // Scaled time collects here until it fills whole steps. With a step of 0.02, adding 0.05 to an
    // empty accumulator runs two steps and carries 0.01 into the next frame.
    fixedAccumulator_ += static_cast<double>(Time::unscaledDeltaTime()) * Time::timeScale();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of it.
    while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        Time::setInFixedStep(true);
        dispatch(kFixed);
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->fixedStep(static_cast<float>(step));
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->afterFixedStep();
        scheduler_.resumeFixedStep();
        Time::setInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
    // With a step of 0.02, one second of backlog is 50 steps: 20 run and the remaining 0.6 is
    // discarded, so a slow frame can't burden the following ones. A remainder of one step or less
    // is kept.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0; // drop the backlog

    // Starts come before the update pass reads its list size, so a component started here gets its
    // first update in this same frame, but its first fixed callback in a later one.
    runStarts();
    dispatch(kUpdate);
    scheduler_.resumeFrame(Time::time(), Time::unscaledTime());
    dispatch(kLate);
    processDestroys();
    processLoads();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->endFrame();
    inFrame_ = false;
    if (!headless_)
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->render();
}

// A listIndex_ of -1 means "not on this list", which makes a second enlist() harmless. The stored
// index also lets delist() find the slot without a search.
void Runtime::enlist(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (!(c.callbacks_ & kListBits[k]) || c.listIndex_[k] >= 0) continue;
        c.listIndex_[k] = static_cast<int32_t>(lists_[k].size());
        lists_[k].push_back(&c);
    }
}

// Slots are blanked, not erased, because a dispatch() further up the stack may be walking the list
// by index. Compaction waits until no pass is running.
void Runtime::delist(Component& c) {
    for (int k = 0; k < 3; ++k) {
        int32_t i = c.listIndex_[k];
        if (i < 0) continue;
        if (i < static_cast<int32_t>(lists_[k].size()) && lists_[k][i] == &c) lists_[k][i] = nullptr;
        c.listIndex_[k] = -1;
        dirty_[k] = true;
    }
    if (dispatching_ < 0)
        for (int k = 0; k < 3; ++k)
            if (dirty_[k]) compact(k);
}

// Closes the gaps while keeping the order, and rewrites each moved component's index: [A, null, B]
// becomes [A, B] and B's index goes from 2 to 1.
void Runtime::compact(int k) {
    auto& list = lists_[k];
    size_t keep = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        c->listIndex_[k] = static_cast<int32_t>(keep);
        list[keep++] = c;
    }
    list.resize(keep);
    dirty_[k] = false;
}

void Runtime::dispatch(int k) {
    // The outer pass is remembered so that a nested one restores it, and only the outermost pass
    // compacts the lists.
    int outer = dispatching_;
    dispatching_ = k;
    auto& list = lists_[k];
    // Components enlisted during the pass run from the next frame on.
    const size_t n = list.size();
    void (Component::*callback)() = k == kUpdate ? &Component::update
                                    : k == kLate ? &Component::lateUpdate
                                                 : &Component::fixedUpdate;
    // The slot is read afresh each time: a callback may blank it through delist() or make the
    // vector reallocate through enlist().
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) (c->*callback)();
    dispatching_ = outer;
    if (dispatching_ < 0)
        for (int j = 0; j < 3; ++j)
            if (dirty_[j]) compact(j);
}

size_t Runtime::updateListSize() const {
    size_t n = 0;
    for (Component* c : lists_[kUpdate])
        if (c) ++n;
    return n;
}

// Two flags guard the queue: startQueued_ stops duplicates while waiting, and started_ keeps
// start() from running twice.
void Runtime::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Runtime::runStarts() {
    // Starts may enable more components; those start in the same pass.
    for (int round = 0; round < 100 && !pendingStarts_.empty(); ++round) {
        // Swapping the queue out lets start() queue further components without disturbing this
        // loop; they form the next round. After 100 rounds the rest wait for the next frame.
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStarts_);
        for (const Handle<Component>& h : batch) {
            Component* c = h.get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped because it is disabled can be
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled() || !c->enableCalled_) continue;
            c->started_ = true;
            c->start();
            // Checked again because start() may have disabled its own component.
            if (c->isActiveAndEnabled() && c->enableCalled_) enlist(*c);
        }
    }
}

// ---- destroying ----

void Runtime::queueDestroy(SceneObject& o) { destroyObjects_.push_back(&o); }
void Runtime::queueDestroy(Component& c) { destroyComponents_.push_back(&c); }

// The handle is tested after each group of callbacks, since those may already have destroyed the
// object. detach() then hands over ownership, and the reset frees it.
void Runtime::destroyNow(SceneObject& o) {
    Handle<SceneObject> h(&o);
    // Disable callbacks for the subtree; its own active flags stay as they were.
    if (o.activeInHierarchy_) o.updateActive(false);
    if (!h) return;
    Scene::sendDestroy(o);
    if (!h) return;
    std::unique_ptr<SceneObject> owned = o.detach();
    owned.reset();
}

void Runtime::processDestroys() {
    // Callbacks may queue more destroys, which the next round takes. Handles that have gone null,
    // such as those of components freed earlier in the batch, are skipped.
    for (int round = 0; round < 100 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<Handle<Component>> comps;
        comps.swap(destroyComponents_);
        for (const Handle<Component>& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            SceneObject& o = c->object();
            if (c->enableCalled_) o.disableComponent(*c);
            if (c->created_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->onDestroy();
            }
            c->stopAllRoutines();
            for (size_t i = 0; i < o.components_.size(); ++i)
                if (o.components_[i].get() == c) {
                    // Ownership is taken out first, so the component's destructor runs after the
                    // erase, when the list is consistent again.
                    std::unique_ptr<Component> gone = std::move(o.components_[i]);
                    o.components_.erase(o.components_.begin() + static_cast<long>(i));
                    break;
                }
        }
        std::vector<Handle<SceneObject>> objs;
        objs.swap(destroyObjects_);
        for (const Handle<SceneObject>& h : objs)
            if (SceneObject* o = h.get()) destroyNow(*o);
    }
}

// ---- scenes ----

void Runtime::addSceneSource(const std::string& name, std::string text) { sceneSources_[name] = std::move(text); }
void Runtime::addPrefabSource(const std::string& name, std::string text) { prefabSources_[name] = std::move(text); }

// Registered text wins over a file and skips the name check, as it never touches the disk. `file`
// is set even on failure, for use in messages.
std::string Runtime::sceneText(const std::string& name, std::string& file, std::string& error) const {
    auto it = sceneSources_.find(name);
    if (it != sceneSources_.end()) {
        file = name + ".json";
        return it->second;
    }
    file = assetsDir_ + "/scenes/" + name + ".json";
    // Scene names come from game data: keep them to plain names inside the folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "bad scene name '" + name + "'";
        return {};
    }
    std::string text;
    if (!readFile(file, text)) error = file + ": cannot read the scene file";
    return text;
}

// The returned function captures this runtime and must not outlive it.
PrefabSource Runtime::prefabSource() const {
    return [this](const std::string& p, json& out, std::string& pfile, std::string& err) {
        auto it = prefabSources_.find(p);
        std::string text;
        if (it != prefabSources_.end()) {
            pfile = p + ".prefab.json";
            text = it->second;
        } else {
            if (p.empty() || p.find('/') != std::string::npos || p.find('\\') != std::string::npos ||
                p.find("..") != std::string::npos) {
                err = "bad prefab name '" + p + "'";
                return false;
            }
            pfile = assetsDir_ + "/prefabs/" + p + ".json";
            if (!readFile(pfile, text)) {
                err = "unknown prefab '" + p + "' (" + pfile + ")";
                return false;
            }
        }
        out = json::parse(text, nullptr, false);
        if (out.is_discarded()) {
            err = pfile + ": malformed JSON";
            return false;
        }
        return true;
    };
}

// The scene isn't loaded yet, so adopt() runs no activation here. Exceptions end as a null result
// with `error` set, and the half-built scene is freed.
std::unique_ptr<Scene> Runtime::buildScene(const std::string& name, const json& doc, const std::string& file,
                                           std::string& error) {
    PrefabSource prefabs = prefabSource();
    try {
        auto scene = std::make_unique<Scene>(name);
        SceneBuilder builder(file, prefabs);
        builder.setBindings(&scene->bindings());
        auto roots = builder.buildScene(doc);
        for (auto& r : roots) scene->adopt(std::move(r));
        return scene;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
    }
    return nullptr;
}

// The new scene becomes active_ before it is activated, so its creation callbacks can already find
// its objects. Services hear of the change last.
void Runtime::switchTo(std::unique_ptr<Scene> scene) {
    if (active_) active_->unload();
    active_ = std::move(scene);
    active_->activate();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->sceneChanged(*active_);
}

// Inside a frame, true means only that the request was noted; a failure shows up later in
// lastLoadError().
bool Runtime::loadSceneNow(const std::string& name) {
    if (inFrame_) {
        loadScene(name);
        return true;
    }
    std::string file, error;
    std::string text = sceneText(name, file, error);
    json doc;
    if (error.empty()) doc = parseJson(text, file, error);
    std::unique_ptr<Scene> scene;
    if (error.empty()) scene = buildScene(name, doc, file, error);
    if (!scene) {
        lastError_ = printable(error);
        Log::error("scene load failed: " + error);
        return false;
    }
    lastError_.clear();
    switchTo(std::move(scene));
    return true;
}

// One name is held, so a later call in the same frame replaces an earlier one.
void Runtime::loadScene(const std::string& name) { immediateLoad_ = name; }

// The text is read on the calling thread. A read error is kept in the entry and reported when the
// load reaches its last stage.
std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(const std::string& name) {
    auto handle = std::make_shared<SceneLoad>();
    handle->scene = name;
    PendingLoad p;
    p.name = name;
    p.handle = handle;
    std::string file, error;
    std::string text = sceneText(name, file, error);
    if (!error.empty()) {
        p.parseError = error;
    } else {
        // Parsing runs off the main thread; the build and the switch run on it.
        p.parsed = std::async(std::launch::async, [text = std::move(text)] { return parseSceneJson(text); });
    }
    loads_.push_back(std::move(p));
    return handle;
}

void Runtime::processLoads() {
    if (!immediateLoad_.empty()) {
        std::string name;
        name.swap(immediateLoad_);
        bool was = inFrame_;
        // Without this, loadSceneNow() would see a running frame and just queue the name again.
        inFrame_ = false;
        loadSceneNow(name);
        inFrame_ = was;
    }
    // Each entry moves one stage per call: a load requested during frame 10 shows 0.5 at the end
    // of frame 10, 0.9 after frame 11, and switches in frame 12.
    for (size_t i = 0; i < loads_.size();) {
        PendingLoad& p = loads_[i];
        if (p.stage == 0) {
            p.stage = 1;
            p.handle->progress = 0.5f;
            ++i;
            continue;
        }
        if (p.stage == 1) {
            p.stage = 2;
            p.handle->progress = 0.9f;
            ++i;
            continue;
        }
        // Stage 2: build and switch. Take the entry out first: the switch runs
        // callbacks that may start more loads.
        PendingLoad done = std::move(p);
        // `i` stays put, because the next entry slides into this position.
        loads_.erase(loads_.begin() + static_cast<long>(i));
        std::string file = assetsDir_ + "/scenes/" + done.name + ".json";
        if (sceneSources_.count(done.name)) file = done.name + ".json";
        std::string error = done.parseError;
        json doc;
        if (error.empty()) {
            // Waits here if the worker is still parsing.
            doc = done.parsed.get();
            if (doc.is_discarded()) error = file + ": <file>: malformed JSON";
        }
        std::unique_ptr<Scene> scene;
        if (error.empty()) scene = buildScene(done.name, doc, file, error);
        if (!scene) {
            lastError_ = printable(error);
            done.handle->failed = true;
            done.handle->error = lastError_;
            Log::error("scene load failed: " + error);
        } else {
            lastError_.clear();
            switchTo(std::move(scene));
        }
        // Set after the switch, so the new scene's activation callbacks still see `done` as false.
        done.handle->progress = 1;
        done.handle->done = true;
    }
}

// ---- finding and making objects ----

SceneObject* Runtime::find(std::string_view path) const {
    if (active_)
        if (SceneObject* o = active_->find(path)) return o;
    return persistent_->find(path);
}

SceneObject* Runtime::findByName(std::string_view name) const {
    if (active_)
        if (SceneObject* o = active_->findByName(name)) return o;
    return persistent_->findByName(name);
}

std::vector<SceneObject*> Runtime::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    if (active_) out = active_->findWithTag(tag);
    for (SceneObject* o : persistent_->findWithTag(tag)) out.push_back(o);
    return out;
}

} // namespace eng
