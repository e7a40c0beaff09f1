/*
 * Keeps the tree of scene objects and runs their components' callbacks when it changes. Parents
 * and scenes own their objects through lists of unique_ptr, while parent_ and scene_ point back
 * without owning. Switching, adding and moving objects lead to updateActive, which works out
 * whether an object is active and runs onCreate, onEnable or onDisable down the tree. Callbacks
 * may change the same tree, so flags are set before a call and read again after it. World poses
 * are worked out from local ones by walking up the parents.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// The loops fix the order, because a vector's own destructor leaves the order of its elements
// open.
SceneObject::~SceneObject() {
    // Children first, then components, each in reverse order of creation.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// Without a loaded scene nothing becomes active, so objects can be built and switched with no
// callbacks run.
static bool sceneLive(const Scene* s) { return s && s->loaded(); }

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (!sceneLive(scene_)) return;
    updateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::updateActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && sceneLive(scene_);
    // An unchanged state ends the walk, since the children take theirs from it. Switching on a
    // child of an inactive parent stops here too.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        activateComponents();
    } else {
        deactivateComponents();
    }
    if (children_.empty()) return;
    // A snapshot: callbacks may move children away or add new ones (a new child
    // takes its state from this object as it joins).
    std::vector<Handle<SceneObject>> kids;
    kids.reserve(children_.size());
    for (const auto& c : children_) kids.emplace_back(c.get());
    for (const auto& h : kids) {
        // A creation or enable callback may have switched this object off again.
        if (activeInHierarchy_ != now) break;
        if (SceneObject* c = h.get(); c && c->parent_ == this) c->updateActive(now);
    }
}

void SceneObject::activateComponents() {
    // Goes by index and reads the size anew, because a callback may add components and move the
    // vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;
        Component& c = *components_[i];
        if (c.destroyCalled_) continue;
        // onCreate belongs to the first activation; later ones go straight to onEnable.
        if (!c.created_) {
            createComponent(c);
            if (!activeInHierarchy_) return;
        }
        if (c.enabled_ && !c.enableCalled_) enableComponent(c);
    }
}

void SceneObject::deactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enableCalled_) disableComponent(c);
    }
    // A second pass, after the onDisable calls, which also covers components that were not
    // enabled.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->stopAllRoutines();
}

void SceneObject::createComponent(Component& c) {
    // Set first, so that an onCreate that switches the object off and on is not run a second time.
    c.created_ = true;
    c.onCreate();
}

void SceneObject::enableComponent(Component& c) {
    c.enableCalled_ = true;
    c.onEnable();
    // onEnable may have undone the enabling, and the runtime must not be given a component that is
    // off again.
    if (!c.enableCalled_ || !c.enabled_ || !activeInHierarchy_) return;
    Runtime* rt = Runtime::current();
    if (!rt) return;
    if (c.started_)
        rt->enlist(c);
    else
        rt->queueStart(c);
}

void SceneObject::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    // Cleared first, so a nested call from onDisable returns at once.
    c.enableCalled_ = false;
    if (Runtime* rt = Runtime::current()) rt->delist(c);
    c.onDisable();
}

Component* SceneObject::addComponent(std::unique_ptr<Component> c, uint32_t mask) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->callbacks_ = mask;
    if (mask & kCbContacts) contactListeners_ = true;
    components_.push_back(std::move(c));
    // On an inactive object both callbacks wait for activateComponents.
    if (activeInHierarchy_) {
        createComponent(*raw);
        // onCreate may have switched the object off, or off and on again, in which case the
        // component is enabled already.
        if (activeInHierarchy_ && raw->enabled_ && !raw->enableCalled_) enableComponent(*raw);
    }
    return raw;
}

void SceneObject::attachTo(Scene* scene) {
    scene_ = scene;
    touchTransform(); // joins a scene, or a new parent
    for (auto& c : children_) c->attachTo(scene);
}

// Hands ownership to the caller, or gives null if nothing owns the object. scene_ and the active
// state are left as they were; callers follow up with attachTo or updateActive as needed.
std::unique_ptr<SceneObject> SceneObject::detach() {
    std::vector<std::unique_ptr<SceneObject>>* owner = nullptr;
    if (parent_)
        owner = &parent_->children_;
    else if (scene_)
        owner = &scene_->roots_;
    if (!owner) return nullptr;
    for (size_t i = 0; i < owner->size(); ++i) {
        if ((*owner)[i].get() == this) {
            // Taken out before the erase, which would otherwise destroy the object.
            std::unique_ptr<SceneObject> self = std::move((*owner)[i]);
            owner->erase(owner->begin() + static_cast<long>(i));
            parent_ = nullptr;
            touchTransform();
            return self;
        }
    }
    return nullptr;
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->attachTo(scene_);
    children_.push_back(std::move(child));
    // Comes last, so that callbacks find the child already in the tree.
    raw->updateActive(activeInHierarchy_);
    return *raw;
}

SceneObject& SceneObject::createChild(std::string name) {
    return addChild(std::make_unique<SceneObject>(std::move(name)));
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // No cycles: the new parent may not be this object or one of its descendants.
    for (const SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;
    if (!newParent && !scene_) return;
    // Read before the detach, as the world pose depends on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    std::unique_ptr<SceneObject> self = detach();
    if (!self) return; // not owned by anything yet: nothing to move
    if (newParent) {
        parent_ = newParent;
        attachTo(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives 3. An axis where the parent has 0 takes
        // the world value, to avoid dividing by zero.
        localScale_ =
            Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    touchTransform();
    updateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view n) const {
    for (const auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

// With two children named A, "A/B" gives the B of the first A that has one, so a first A without B
// does not end the search.
SceneObject* SceneObject::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != first) continue;
        if (slash == std::string_view::npos) return c.get();
        if (SceneObject* o = c->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

int SceneObject::siblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::setAsLastSibling() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& c) { return c.get() == this; });
    // Rotating keeps the others in order: A, B, C with A moved becomes B, C, A.
    if (it != list->end()) std::rotate(it, it + 1, list->end());
}

void SceneObject::destroy() {
    // Repeated calls must not queue the object twice.
    if (destroyQueued_) return;
    destroyQueued_ = true;
    if (Runtime* rt = Runtime::current()) rt->queueDestroy(*this);
}

void SceneObject::keepAcrossLoads() {
    Runtime* rt = Runtime::current();
    if (!rt) return;
    Scene& keep = rt->persistentScene();
    if (scene_ == &keep && !parent_) return;
    // Made a root first, so that its local pose becomes its world pose and holds without the old
    // parent.
    if (parent_) setParent(nullptr, true);
    std::unique_ptr<SceneObject> self = detach();
    if (!self) return;
    attachTo(&keep);
    keep.roots_.push_back(std::move(self));
    // Still active: both scenes are live, so no callbacks run.
    updateActive(true);
}

// ---- transform ----

glm::mat4 SceneObject::localToWorld() const {
    // Read from right to left: a point is scaled, then rotated, then moved, and after that goes
    // through the parent's matrix.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1));
}

void SceneObject::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void SceneObject::setRotation(const Quat& world) {
    // Normalized here and after the product, so that the stored rotation stays a unit quaternion
    // despite rounding.
    Quat w = glm::normalize(world);
    writeLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * w) : w);
}

// Multiplies axis by axis and leaves rotations out, so it is approximate for an object turned
// under an unevenly scaled parent.
Vec3 SceneObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void SceneObject::setLookRotation(const Vec3& fwd, const Vec3& up) { setRotation(lookRotation(fwd, up, rotation())); }

Vec3 SceneObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

// Needs a non-zero scale on each axis up the chain, as the matrix has no inverse otherwise.
// setPosition relies on this for objects with a parent.
Vec3 SceneObject::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

} // namespace eng
