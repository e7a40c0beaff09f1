/*
 * Carries a scene's objects from adoption through activation to teardown. Roots added before
 * activate() wait for it, while those added to a loaded scene become active at once. unload()
 * disables the roots, sends destroy callbacks, frees the objects and then lets the registered
 * teardown functions tidy their lists.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/SceneLoader.h"

namespace eng {

Scene::~Scene() {
    // A scene that was never activated is freed without callbacks.
    if (loaded_) unload();
}

SceneObject& Scene::createObject(std::string name) { return adopt(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->attachTo(this);
    roots_.push_back(std::move(root));
    // Done last, so callbacks find the root already in roots_.
    if (loaded_) raw->updateActive(true);
    return *raw;
}

SceneObject* Scene::find(std::string_view path) const { return resolvePath(roots_, std::string(path)); }

// The walk has no early exit: it visits the whole scene even after a match.
SceneObject* Scene::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    forEach([&](SceneObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

std::vector<SceneObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEach([&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    });
    return out;
}

void Scene::activate() {
    // Set first, so roots created by the callbacks below activate through adopt().
    loaded_ = true;
    // A snapshot: creation callbacks may move roots away (keepAcrossLoads) or add new
    // ones (which activate themselves as they join a loaded scene).
    std::vector<Handle<SceneObject>> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) roots.emplace_back(r.get());
    for (const auto& h : roots)
        if (SceneObject* r = h.get(); r && r->scene() == this && !r->parent()) r->updateActive(true);
}

void Scene::sendDestroy(SceneObject& o) {
    Handle<SceneObject> alive(&o);
    auto destroyed = [](SceneObject& x) {
        for (size_t i = 0; i < x.components().size(); ++i) {
            Component& c = *x.components()[i];
            if (c.created_ && !c.destroyCalled_) {
                // Marked before the call, so onDestroy() can't run twice for one component.
                c.destroyCalled_ = true;
                c.onDestroy();
            }
        }
    };
    visit(o, destroyed);
    if (!alive) return;
    auto stopRoutines = [](SceneObject& x) {
        for (size_t i = 0; i < x.components().size(); ++i) x.components()[i]->stopAllRoutines();
    };
    // A second walk, so routines started by an onDestroy() are stopped too.
    visit(o, stopRoutines);
}

void Scene::unload() {
    // Disable callbacks (and routines stop) for everything active...
    std::vector<Handle<SceneObject>> roots;
    for (const auto& r : roots_) roots.emplace_back(r.get());
    for (const auto& h : roots)
        if (SceneObject* r = h.get(); r && r->scene() == this) r->updateActive(false);
    // Cleared before the destroy callbacks, so a root they add isn't activated.
    loaded_ = false;
    // ...then destroy callbacks for everything that was ever created.
    for (size_t i = 0; i < roots_.size(); ++i) sendDestroy(*roots_[i]);
    roots_.clear();
    SceneTeardown::run();
}

namespace {
// Never freed, so remove() still works from static destructors at exit.
std::map<int, std::function<void()>>& teardowns() {
    static auto* t = new std::map<int, std::function<void()>>();
    return *t;
}
} // namespace

int SceneTeardown::add(std::function<void()> compact) {
    static int next = 1;
    teardowns()[next] = std::move(compact);
    return next++;
}

void SceneTeardown::remove(int id) { teardowns().erase(id); }

// A function must not remove its own entry while this loop runs.
void SceneTeardown::run() {
    for (auto& [id, compact] : teardowns())
        if (compact) compact();
}

} // namespace eng
