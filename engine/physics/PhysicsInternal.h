#pragma once
// Inside the physics service: the Bullet world and the records that tie Bullet objects
// to our components. Only engine/physics sources include this; game code never sees a
// Bullet type.
//
// Every Bullet object's user pointer is a record owned by the world, never a
// component: a record names its component with a pointer that the component clears
// (by leaving the world) before it goes away, and the world clears the component's
// side when the world goes first.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Vehicle.h"

namespace eng {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline bool isFinite(float f) { return std::isfinite(f); }
inline bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// An object's world pose as the world last saw it.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose& o) const {
        return position == o.position && rotation == o.rotation && scale == o.scale;
    }
    bool finite() const { return isFinite(position) && isFinite(rotation) && isFinite(scale); }
};
Pose poseOf(const SceneObject& o);

struct BodyRec;

// A change stamp no object carries yet: the first look at an object is a full one.
inline constexpr uint64_t kUnseen = ~0ull;

// What a Bullet object's user pointer leads to: a body, or a collider with an object of
// its own (static, trigger, or a mesh on a kinematic body).
struct ProxyRec {
    enum class Kind { Body, Collider };
    explicit ProxyRec(Kind k) : kind(k) {}
    Kind kind;
    int layer = 0;
    BodyRec* body = nullptr; // the body it moves with; a body's is itself
    bool dynamic = false;    // a body that physics moves
    bool trigger = false;
};

struct ColliderRec : ProxyRec {
    ColliderRec() : ProxyRec(Kind::Collider) {}
    // What every sync reads comes first, so that one or two cache lines hold it.
    SceneObject* obj = nullptr; // the owner's object
    uint64_t seen = kUnseen;    // its object's hierarchyTransformVersion() at the last look
    Handle<SceneObject> parent; // its object's parent when attached
    bool objectInWorld = false;
    bool attachDirty = true;
    bool shapeDirty = true;
    bool badPoseReported = false;
    int awakeSlot = -1;         // its place among the statics awake for a step
    Pose pose;                  // its object's pose at the last sync
    Vec3 scaledCenter{0, 0, 0}; // center x scale, in the object's rotated frame

    Collider* owner = nullptr;
    uint32_t id = 0; // joining order: the order contacts are dispatched in
    size_t slot = 0;

    // The shape as built, scaled, for the "starts inside" tests of queries.
    ColliderShape::Kind shapeKind = ColliderShape::Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float halfSegment = 0;
    int axis = 1;

    std::shared_ptr<btCollisionShape> shape; // null: nothing to collide with
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object; // set when not a part of a body's shape
    int child = -1;                            // index among its body's solids, when it is one
    uint64_t partSeen = kUnseen;               // stamps between it and its body's object, as the body last looked
    btTransform relative;                      // to its body, when a solid part of one
    bool refusalReported = false;
};

struct BodyRec : ProxyRec {
    BodyRec() : ProxyRec(Kind::Body) {}
    // What every step reads comes first, so that a few cache lines hold it.
    SceneObject* obj = nullptr; // the owner's object
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    uint64_t seen = kUnseen; // its object's hierarchyTransformVersion() at the last look
    bool inWorld = false;
    bool shapeDirty = true;
    bool badPoseReported = false; // its object's pose is not finite and could not be put back
    bool hasTarget = false;
    // The first rigid body on its object: every collider on that object moves with it.
    bool firstOnObject = false;
    float dampingStep = -1; // the step length the damping was worked out for
    // Velocity kept per step for a drag too strong to hand to Bullet (1: none).
    float linearKeep = 1, angularKeep = 1;
    Pose pose; // its object's pose at the last sync
    // Continuous forces and torques for the next step.
    Vec3 force{0, 0, 0}, acceleration{0, 0, 0}, torque{0, 0, 0}, angularAcceleration{0, 0, 0};

    RigidBody* owner = nullptr;
    size_t slot = 0;
    btEmptyShape empty;
    std::vector<ColliderRec*> attached; // every collider that moves with it
    std::vector<ColliderRec*> solids;   // the parts of its shape, in child order
    Vec3 targetPosition{0, 0, 0};
    Quat targetRotation{1, 0, 0, 0};
};

struct Collider2DRec {
    Collider2D* owner = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    Rect2D rect; // the last valid rectangle
    bool badPoseReported = false;
};

// The wheel rays of one vehicle: the nearest solid that is not part of its chassis,
// on a layer the chassis collides with.
struct WheelRaycaster : btVehicleRaycaster {
    const PhysicsWorld::Impl* world = nullptr;
    const BodyRec* chassis = nullptr;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
};

// A raycast vehicle on a body. Its Bullet vehicle exists while the chassis is in the
// world; the body leaving drops it, and the next step builds it again.
struct VehicleRec {
    Vehicle* owner = nullptr;
    Handle<RigidBody> chassis;
    std::vector<WheelSpec> wheels;
    VehicleTuning tuning;
    // Controls per wheel, kept while the Bullet vehicle comes and goes.
    std::vector<float> steering, motor, brake;
    std::vector<char> grounded;

    WheelRaycaster raycaster;
    std::unique_ptr<btRaycastVehicle> raycast;
    BodyRec* builtOn = nullptr;
    size_t slot = 0;
};

// A joint between two bodies (or a body and the world). Its Bullet constraint exists
// while both bodies are in the world; either leaving drops it, and the next step
// builds it again from the joint's rest pose.
struct JointRec {
    Joint* owner = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRec* self = nullptr;  // the bodies it was built on
    BodyRec* other = nullptr; // null: the world
    bool reportedNoBody = false;
    size_t slot = 0;
};

// Touching points of one collider pair found in one manifold, before the pairs are
// put in order.
struct ContactGroup {
    uint64_t key;
    const btCollisionObject* a; // the side with the lower id, and its part
    const btCollisionObject* b;
    int childA;
    int childB;
    bool trigger;
    uint32_t first; // into the scratch points
    uint32_t count;
};

// A group's place in dispatch order: by pair, then by the order the groups were found.
struct ContactOrder {
    uint64_t key;
    uint32_t group;
};

// Broadphase pair filter: the world's rules for which pairs make contacts.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

inline ProxyRec* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<ProxyRec*>(o->getUserPointer()) : nullptr;
}

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& self);
    ~Impl();

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    Vec3 gravity{0, -9.81f, 0};
    uint32_t matrix[32];
    bool autoSync = true;
    float stepLength = 0.02f;
    uint32_t nextId = 1;
    uint32_t nextId2D = 1;
    bool dirty = false; // some record waits for a rebuild
    // SceneObject::transformEpoch() when the records last caught up with the scene:
    // while it reads the same, a query has nothing to sync.
    uint64_t syncedEpoch = kUnseen;
    // SceneObject::transformEpoch() after the last write-back, and whether every write
    // since the sync before it was the write-back's own, to childless objects that hold
    // no collider but their bodies'. While the epoch still reads so, static colliders
    // cannot have moved and the sync passes them by.
    uint64_t writtenEpoch = kUnseen;
    bool onlyBodiesWritten = false;

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<Collider2DRec>> rects;
    std::vector<std::unique_ptr<VehicleRec>> vehicles; // after the bodies: they go first
    std::vector<std::unique_ptr<JointRec>> joints;     // likewise
    // Shapes replaced or left behind, kept until the bodies that used them are rebuilt.
    std::vector<std::shared_ptr<btCollisionShape>> retiredShapes;
    // Boxes, balls and capsules of one form and size share one Bullet shape: a level of
    // like crates keeps one box, which the step reads far more cheaply than a thousand.
    // Keyed by the form and the bits of its sizes.
    std::map<std::array<uint32_t, 4>, std::weak_ptr<btCollisionShape>> sharedShapes;
    size_t sharedShapesPruneAt = 64;
    std::vector<std::unique_ptr<btTriangleMesh>> retiredMeshes;
    // Static objects that moved or joined, awake for one step so that sleeping bodies
    // they now touch are noticed.
    std::vector<ColliderRec*> awakeStatics;
    // Colliders with an object of their own that moves with a body (triggers on bodies,
    // meshes on kinematic ones), listed again with every rebuild.
    std::vector<ColliderRec*> followers;

    // Contacts of the last step and of the one before, and what changed.
    std::vector<ContactPair> before, now;
    std::vector<ContactPoint> points;
    std::vector<ContactEvent> events;
    std::vector<ContactGroup> groups;
    std::vector<ContactPoint> scratch;
    // The groups in dispatch order, and their keys as found: while the manifolds hold
    // the same pairs in the same order from step to step, the order is kept, not sorted
    // again.
    std::vector<ContactOrder> order;
    std::vector<uint64_t> orderKeys;
    std::vector<ContactEvent> enters, stays;
    // Counts colliders and bodies leaving and joining (and colliders changing body), so
    // that a dispatch knows when the pointers it gathered may have gone stale.
    uint64_t membership = 0;
    uint64_t gatheredAt = ~0ull;
    std::vector<ContactPair> before2D, now2D;
    std::vector<ContactEvent> events2D;
    std::vector<Collider2DRec*> order2D;

    // ---- membership ----
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(ColliderRec& c);
    void bodyStructureChanged(BodyRec& b); // kinematic switch: rebuilt before the next step
    void add2D(Collider2D& c);
    void remove2D(Collider2D& c);

    // ---- keeping Bullet in step with the scene ----
    void prepare(bool forStep);
    void rebuild();
    void resolveAttachment(ColliderRec& c);
    void buildCollider(ColliderRec& c);
    void buildBody(BodyRec& b);
    void syncPoses(bool forStep);
    void syncCollider(ColliderRec& c);
    void updateDamping(BodyRec& b, float dt);
    void updateMass(BodyRec& b);
    void updateFactors(BodyRec& b);
    void updateGravity(BodyRec& b);
    void writeBack();
    btTransform colliderWorld(const ColliderRec& c) const; // where its shape is now
    void retire(ColliderRec& c);
    void wakeStatic(ColliderRec& c);
    void wakeBodiesAround(const ColliderRec& c);
    void unwakeStatic(ColliderRec& c);
    void applyForces(BodyRec& b, float dt);

    // ---- contacts ----
    bool pairAllowed(const ProxyRec& a, const ProxyRec& b) const;
    ColliderRec* colliderAt(const btCollisionObject* o, int childIndex) const;
    static bool colliderLive(const Handle<Component>& h, uint32_t id);
    static bool collider2DLive(const Handle<Component>& h, uint32_t id);
    static RigidBody* bodyOf(const Collider& c);
    static void describe(ContactPair& p); // fills who hears, from the live colliders
    void gatherContacts();
    void dispatchContacts();
    void gather2D();
    void dispatch2D();
    void refilterPairs();

    // ---- raycast vehicles (Vehicle.cpp) ----
    void removeVehicle(VehicleRec& v);
    void dropVehicles(BodyRec& b); // the body leaves the world
    void buildVehicle(VehicleRec& v, BodyRec& b);
    void updateVehicles(float dt);

    // ---- joints (Joint.cpp) ----
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void dropConstraint(JointRec& j);
    void dropJoints(BodyRec& b); // the body leaves the world
    void buildJoints();
    bool buildJoint(JointRec& j);

    // ---- queries ----
    float reach(const btVector3& from, float maxDistance, float radius) const;
    bool queryAccepts(const ColliderRec& c, LayerMask mask, QueryTriggers triggers) const;
    float signedDistance(const ColliderRec& c, const btVector3& worldPoint) const;
};

} // namespace eng
