#pragma once
// The physics service: one Bullet world per runtime, stepped once per fixed step.
//
// Colliders and bodies find it themselves: the first one enabled in a runtime adds it
// as a service, so neither game code nor scene files need to set anything up. Tests
// and tools may add it by hand first (rt.addService(std::make_unique<PhysicsWorld>())).
//
// Each fixed step: components' fixed callbacks (forces added there apply now), then
// the bodies and colliders catch up with transforms that code moved, one Bullet step,
// dynamic bodies write their poses back to their objects, and the contacts of the
// step are gathered. After the step the contacts are dispatched, exits first, then
// enters, then stays, each ordered by the colliders' order of joining the world, 3D
// before 2D. A contact is not reported once either collider has left the world
// (disabled, or its object deactivated) during the dispatch, and leaving sends no exit.
//
// Pairs that make contacts: at least one side moves with a body (dynamic or
// kinematic), the two sides do not move with the same body, their layers collide, and
// for solid pairs one side is dynamic. A body's solid colliders collide as its
// object's layer; each trigger collider collides as its own object's layer.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class Collider;
class Collider2D;
class RigidBody;
class Vehicle;

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, added to it on first use; null with no runtime.
    static PhysicsWorld* get();

    // Default (0, -9.81, 0). Non-finite values are refused with an error line.
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // The collision matrix of the 32 layers; every pair collides until told otherwise.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // The nearest collider along a ray that starts at `origin` and runs `maxDistance`
    // along `direction` (any length but zero). A collider the ray starts inside is not
    // reported. Layers outside `mask` and, unless asked, triggers are passed through.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                 LayerMask mask = LayerMask::defaultRaycast(), QueryTriggers triggers = QueryTriggers::Ignore);
    // The same for a ball of `radius` swept along the ray; a collider the ball already
    // overlaps at the start is not reported. The hit point is on the struck surface.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                    float maxDistance = kInfinity, LayerMask mask = LayerMask::defaultRaycast(),
                    QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider overlapping the ball, in the order they joined the world. The
    // pointers are good for this frame.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::everything(),
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Queries first bring every body and collider to its object's current transform,
    // so a collider moved from code is where the next query looks. A scene that casts
    // many rays between moves may switch that off and call syncTransforms() itself;
    // fixed steps always sync.
    bool autoSyncTransforms() const;
    void setAutoSyncTransforms(bool on);
    void syncTransforms();

    // What the world holds now (tests, benchmarks).
    int bodyCount() const;
    int colliderCount() const;
    int collider2DCount() const;

    void fixedStep(float dt) override;
    void afterFixedStep() override;

    struct Impl;

private:
    friend class Collider;
    friend class Collider2D;
    friend class RigidBody;
    friend class Vehicle;
    friend class Joint;
    Impl& impl() { return *impl_; }

    std::unique_ptr<Impl> impl_;
};

} // namespace eng
