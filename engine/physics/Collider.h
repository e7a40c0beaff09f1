#pragma once
// Base of the 3D colliders. A collider gives its object a shape in the physics world:
// solid, or a trigger that only reports what overlaps it. It belongs to the nearest
// enabled RigidBody on its object or an ancestor; without one it is static, and moving
// its object moves it (the next query sees the new place at once).
//
// Contacts reach every enabled component of the collider's object, and of its body's
// object when that is another one, after the fixed step that found them:
//   onTriggerEnter/Stay/Exit(other collider)     a trigger is involved
//   onCollisionEnter/Stay/Exit(const Collision&) two solid colliders, one on a moving body
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class RigidBody;
class PhysicsWorld;
struct ColliderRec;

// A collision as the object that hears about it sees it. Pointers and contacts are
// valid for the duration of the callback only.
struct Collision {
    Collider* collider = nullptr;           // the other collider
    RigidBody* rigidBody = nullptr;         // the other collider's body, or null
    SceneObject* object = nullptr;          // the other collider's object
    std::span<const ContactPoint> contacts; // empty on exit
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

// What a collider's shape is, in its object's space before scaling. Used by the world
// to build the shape; game code has no need of it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1}; // box: full edge lengths
    float radius = 0.5f;
    float height = 2.f;                          // capsule: tip to tip
    int axis = 1;                                // capsule: 0 X, 1 Y, 2 Z
    const std::vector<Vec3>* vertices = nullptr; // mesh
    const std::vector<int>* triangles = nullptr; // mesh: three vertex indices each
};

class Collider : public Component {
public:
    // The longest edge, radius or height a collider is given, in metres before its
    // object's scale: scene data beyond it fails to load, setters refuse it.
    static constexpr float kMaxExtent = 100000;

    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    // Offset of the shape's centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);

    // The body this collider moves with, or null when it is static.
    RigidBody* attachedBody() const;
    // True while the collider takes part in the world: enabled, object active.
    bool inWorld() const { return rec_ != nullptr; }

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

    // For the subclasses' reflect blocks: the fields every collider has.
    template <class T> static void reflectCommon(Reflect<T>& r) {
        r.template field<bool>("isTrigger", &Collider::trigger_)
            .template field<Vec3>("center", &Collider::center_)
            .template op<bool>("SetTrigger", &Collider::setTrigger);
    }

protected:
    // Size or form changed: the world rebuilds the shape before its next step or query.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    bool trigger_ = false;
    Vec3 center_{0, 0, 0};
    ColliderRec* rec_ = nullptr; // owned by the world while registered
    PhysicsWorld* world_ = nullptr;
};

} // namespace eng
