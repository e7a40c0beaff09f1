#pragma once
// What game code includes for physics: the components, the queries and the world
// settings of the current runtime, and the registration of the physics components.
//
//   RaycastHit hit;
//   if (Physics::raycast(object().position(), object().forward(), &hit, raycastDistance, groundLayer))
//       attachTo(hit);
#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PathHold.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

// The world of the current runtime, made on first use. With no runtime the queries
// find nothing and the settings read as their defaults.
class Physics {
public:
    static Vec3 gravity();
    static void setGravity(const Vec3& g);

    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool layersCollide(int a, int b);

    static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::defaultRaycast(),
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                           float maxDistance = kInfinity, LayerMask mask = LayerMask::defaultRaycast(),
                           QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                                LayerMask mask = LayerMask::everything(),
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static void syncTransforms();
};

// RigidBody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Collider2D,
// BoxCollider2D, HingeJoint, ConeTwistJoint, DistanceJoint; and the dump's "physics"
// section (the world's gravity).
void registerPhysics(Registry& r);

} // namespace eng
