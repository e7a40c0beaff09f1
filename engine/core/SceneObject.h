#pragma once
// A node of a scene: name, tag, layer, activation, transform, ordered children and
// components. Objects own their children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    // Identity.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        int v = (l >= 0 && l < 32) ? l : 0;
        if (v != layer_) {
            layer_ = v;
            touchTransform();
        }
    }
    // "Root/Child/Leaf" from the scene root.
    std::string path() const;

    // Activation. Active in the hierarchy = active itself and every ancestor active,
    // in a loaded scene.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under `newParent` (nullptr: a root of its scene), keeping its
    // world pose when asked.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    // Takes a subtree that belongs to nothing yet as the last child.
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    // A new empty child.
    SceneObject& createChild(std::string name);
    // Relative path "A/B" of descendants, inactive ones included; nullptr if none.
    SceneObject* find(std::string_view path) const;
    SceneObject* findChild(std::string_view name) const;
    int siblingIndex() const;
    // Moves this object after all its siblings: a UI item is then drawn over them and
    // takes touches first. Not while a walk over the siblings is under way.
    void setAsLastSibling();
    Scene* scene() const { return scene_; }

    // Deferred to the end of the frame: disable and destroy callbacks, then gone.
    void destroy();
    bool destroyQueued() const { return destroyQueued_; }
    // Keep this object (moved to the root) when the next scene loads.
    void keepAcrossLoads();

    // Transform. Rotation is a unit quaternion; forward = +Z, up = +Y, right = +X.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        if (!(localPosition_ == p)) touchTransform();
        localPosition_ = p;
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { writeLocalRotation(glm::normalize(q)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        if (!(localScale_ == s)) touchTransform();
        localScale_ = s;
    }
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { writeLocalRotation(eulerDegrees(deg)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(eulerDegrees(deg)); }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Turns the forward axis to `forward` with the up axis near `up`; an undefined
    // direction (zero, or parallel to up) keeps the current rotation.
    void setLookRotation(const Vec3& forward, const Vec3& up = kUp);
    void lookAt(const Vec3& target, const Vec3& up = kUp) { setLookRotation(target - position(), up); }
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const Vec3& eulerDeg) { setLocalRotation(localRotation_ * eulerDegrees(eulerDeg)); }
    glm::mat4 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Components.
    template <class T> T* addComponent();
    // Takes an already made component (the registry's factories).
    Component* addComponent(std::unique_ptr<Component> c, uint32_t callbackMask);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then descendants depth-first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Change stamps, for systems that keep copies of world poses (physics). Every write
    // that changes an object's local transform, its parent or its layer takes the next
    // number of one count kept for the whole program and stamps the object with it. A
    // copy taken when transformEpoch() read E is still good while it reads E; a copy of
    // one object is still good while hierarchyTransformVersion() reads what it read.
    static uint64_t transformEpoch() { return transformEpoch_; }
    uint64_t transformVersion() const { return transformVersion_; }
    // The newest stamp on this object and its ancestors.
    uint64_t hierarchyTransformVersion() const {
        uint64_t v = transformVersion_;
        for (const SceneObject* p = parent_; p; p = p->parent_) v = p->transformVersion_ > v ? p->transformVersion_ : v;
        return v;
    }
    // A hint for loops over many objects' transforms: asks the cache for the fields the
    // stamps and the local transform live in.
    void prefetchTransform() const {
        __builtin_prefetch(&parent_);
        __builtin_prefetch(&localPosition_);
        __builtin_prefetch(&localScale_);
    }
    // True once a component that overrides a contact callback was added here; it stays
    // true after that component goes. Physics passes objects nobody listens on by.
    bool hasContactListeners() const { return contactListeners_; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;

    void attachTo(Scene* scene); // this subtree joins a scene
    void updateActive(bool parentActiveInHierarchy);
    void activateComponents();
    void deactivateComponents();
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void createComponent(Component& c);
    std::unique_ptr<SceneObject> detach();
    void touchTransform() { transformVersion_ = ++transformEpoch_; }
    void writeLocalRotation(const Quat& q) {
        if (!(localRotation_ == q)) touchTransform();
        localRotation_ = q;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool contactListeners_ = false;
    SceneObject* parent_ = nullptr;
    uint64_t transformVersion_ = 0; // beside parent_: the walk up reads both
    static inline uint64_t transformEpoch_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

template <class T> T* SceneObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(addComponent(std::make_unique<T>(), callbackMaskOf<T>()));
}

// Shows or hides the object a reference points at; nothing when there is none (left
// empty in the scene data, or destroyed since).
inline void setActive(const Handle<SceneObject>& o, bool on) {
    if (SceneObject* s = o.get()) s->setActive(on);
}

template <class T> T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeSelf_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (const auto& ch : children_)
        for (T* t : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace eng
