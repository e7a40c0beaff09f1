#pragma once
// Base of every behaviour. The runtime calls the callbacks in the frame order of the
// game loop; a component that does not override a per-frame callback is never put on
// that callback's list, so it costs nothing per frame.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Collider;
class Collider2D;
struct Collision;

enum CallbackBits : uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbContacts = 1u << 3, // any trigger or collision callback, 3D or 2D
};

// Cache-line aligned: a small component and its vtable pointer share one line, which
// is what the per-frame walk over thousands of them reads.
class alignas(64) Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Deferred to the end of the frame.
    void destroy();

    // Timed routines: the first step runs inside this call. The routine belongs to
    // this component and stops when its object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Routines of this component still running.
    int runningRoutines() const;

    // Lifecycle. These are public so the runtime can tell, per class, which ones a
    // component overrides.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}

    // Contacts, delivered after the physics step that found them.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}

    uint32_t callbackMask() const { return callbacks_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;

    // Kept small: the per-frame lists walk thousands of these.
    SceneObject* object_ = nullptr;
    uint8_t callbacks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false; // onEnable delivered and onDisable not yet
    bool destroyQueued_ = false;
    bool destroyCalled_ = false; // onDestroy delivered
    int32_t listIndex_[3] = {-1, -1, -1};
    struct RoutineList {
        std::vector<RoutineId> ids;
        size_t pruneAt = 16;
    };
    std::unique_ptr<RoutineList> routines_; // made by the first routine
};

// Whether a class may hear contacts: true unless every contact callback it can name is
// Component's own. One it hides or overloads counts as heard, to be safe.
template <class T>
constexpr bool overridesContacts() {
    if constexpr (requires {
                      &T::onTriggerEnter;
                      &T::onTriggerStay;
                      &T::onTriggerExit;
                      &T::onCollisionEnter;
                      &T::onCollisionStay;
                      &T::onCollisionExit;
                      &T::onTriggerEnter2D;
                      &T::onTriggerStay2D;
                      &T::onTriggerExit2D;
                  }) {
        using Trigger = void (Component::*)(Collider&);
        using Hit = void (Component::*)(const Collision&);
        using Trigger2D = void (Component::*)(Collider2D&);
        return !(std::is_same_v<decltype(&T::onTriggerEnter), Trigger> &&
                 std::is_same_v<decltype(&T::onTriggerStay), Trigger> &&
                 std::is_same_v<decltype(&T::onTriggerExit), Trigger> &&
                 std::is_same_v<decltype(&T::onCollisionEnter), Hit> &&
                 std::is_same_v<decltype(&T::onCollisionStay), Hit> &&
                 std::is_same_v<decltype(&T::onCollisionExit), Hit> &&
                 std::is_same_v<decltype(&T::onTriggerEnter2D), Trigger2D> &&
                 std::is_same_v<decltype(&T::onTriggerStay2D), Trigger2D> &&
                 std::is_same_v<decltype(&T::onTriggerExit2D), Trigger2D>);
    } else {
        return true;
    }
}

// Which per-frame callbacks a class overrides, and whether it hears contacts, known at
// compile time.
template <class T>
constexpr uint32_t callbackMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kCbLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kCbFixedUpdate;
    if constexpr (overridesContacts<T>()) m |= kCbContacts;
    return m;
}

} // namespace eng
