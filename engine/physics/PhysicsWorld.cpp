#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace {

// Solid shapes this close count as touching, so that a body resting on the floor keeps
// its contact from step to step.
constexpr float kContactOffset = 0.01f;
constexpr float kMinExtent = 1e-4f;

template <class T> void eraseSlot(std::vector<std::unique_ptr<T>>& list, size_t slot) {
    if (slot >= list.size()) return;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

void eraseValue(std::vector<ColliderRec*>& list, ColliderRec* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// The loops over every body run once per step and are bound by memory, with little
// work per body: ask for the front of the record (what those loops read) well ahead,
// and for what it points at half as far ahead. Always inlined: on its own the compiler
// finds it has no effect and drops the call, hints and all.
template <class T, class F>
[[gnu::always_inline]] inline void prefetchAhead(const std::vector<std::unique_ptr<T>>& list, size_t i, F next) {
    constexpr size_t kAhead = 16;
    if (i + kAhead < list.size()) {
        const char* rec = reinterpret_cast<const char*>(list[i + kAhead].get());
        __builtin_prefetch(rec);
        __builtin_prefetch(rec + 64);
        __builtin_prefetch(rec + 128); // the front spans three lines when it starts late in one
    }
    if (i + kAhead / 2 < list.size()) next(*list[i + kAhead / 2]);
}

// Where a Bullet object keeps what the loops over every object read, for asking the
// cache for it ahead: the ids we give it, and whether it is awake.
struct BulletFields : btCollisionObject {
    static const void* ids(const btCollisionObject* o) { return &(o->*(&BulletFields::m_userIndex)); }
    static const void* activation(const btCollisionObject* o) { return &(o->*(&BulletFields::m_activationState1)); }
};

// Whether a look at a collider's object can find anything new: a part of a body on the
// body's own object is the body's to watch, and an object with no new stamp is as it was.
inline bool worthALook(const ColliderRec& c) {
    if (c.body && c.body->obj == c.obj && !c.objectInWorld) return false;
    return c.obj->hierarchyTransformVersion() != c.seen;
}

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    const float eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.f) < eps;
}

} // namespace

Pose poseOf(const SceneObject& o) { return Pose{o.position(), o.rotation(), o.lossyScale()}; }

// ---- the service ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::get() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (PhysicsWorld* w = rt->service<PhysicsWorld>()) return w;
    return rt->addService(std::make_unique<PhysicsWorld>());
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : self(owner), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    for (uint32_t& row : matrix) row = ~0u;
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(gravity));
    // Only moving objects need their bounds refreshed each step; moved statics are
    // refreshed one by one.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // The components outlive nothing of ours: tell them the world is gone. Joints first:
    // their constraints point at the bodies.
    for (auto& j : joints) {
        dropConstraint(*j);
        if (j->owner) {
            j->owner->rec_ = nullptr;
            j->owner->world_ = nullptr;
        }
    }
    for (auto& c : colliders) {
        if (c->objectInWorld) world.removeCollisionObject(c->object.get());
        if (c->owner) {
            c->owner->rec_ = nullptr;
            c->owner->world_ = nullptr;
        }
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->rb.get());
        if (b->owner) {
            b->owner->rec_ = nullptr;
            b->owner->world_ = nullptr;
        }
    }
    for (auto& r : rects) {
        if (r->owner) {
            r->owner->rec_ = nullptr;
            r->owner->world_ = nullptr;
        }
    }
    for (auto& v : vehicles) {
        if (v->owner) {
            v->owner->rec_ = nullptr;
            v->owner->world_ = nullptr;
        }
    }
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
    if (!isFinite(g)) {
        Log::error("physics: refused a non-finite world gravity");
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g)); // every body that uses gravity takes it
    for (auto& b : impl_->bodies) {
        impl_->updateGravity(*b);
        if (b->inWorld && b->dynamic) b->rb->activate(true);
    }
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || layersCollide(a, b) == collide) return;
    uint32_t* m = impl_->matrix;
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
        // Pairs that overlap already were turned away when they met: every object
        // joins again so that they meet anew.
        for (auto& r : impl_->bodies) impl_->bodyStructureChanged(*r);
        for (auto& c : impl_->colliders) impl_->colliderChanged(*c);
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
        impl_->refilterPairs();
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->matrix[a] >> b) & 1u;
}

bool PhysicsWorld::autoSyncTransforms() const { return impl_->autoSync; }
void PhysicsWorld::setAutoSyncTransforms(bool on) { impl_->autoSync = on; }
void PhysicsWorld::syncTransforms() { impl_->prepare(false); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::collider2DCount() const { return static_cast<int>(impl_->rects.size()); }

void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    if (!(dt > 0)) return;
    w.stepLength = dt;
    w.prepare(true);      // forces given since the last step go in here
    w.updateVehicles(dt); // the wheels push the chassis for this step
    w.buildJoints();      // joints whose bodies are both in the world take hold
    // One Bullet step per fixed step of ours, of exactly that length.
    w.world.stepSimulation(dt, 0, dt);
    for (ColliderRec* c : w.awakeStatics) {
        c->awakeSlot = -1;
        if (c->object) c->object->forceActivationState(ISLAND_SLEEPING);
    }
    w.awakeStatics.clear();
    w.writeBack();
    w.gatherContacts();
    w.gather2D();
}

void PhysicsWorld::afterFixedStep() {
    impl_->dispatchContacts();
    impl_->dispatch2D();
}

// ---- membership ----------------------------------------------------------------------

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    if (rb.rec_) return;
    SceneObject& o = rb.object();
    for (const auto& c : o.components()) {
        auto* other = dynamic_cast<RigidBody*>(c.get());
        if (other && other != &rb && other->rec_) {
            Log::error("physics: '" + o.path() + "' already has a rigid body; the second one is left out");
            return;
        }
    }
    auto rec = std::make_unique<BodyRec>();
    BodyRec& b = *rec;
    b.owner = &rb;
    b.obj = &o;
    b.body = &b;
    b.slot = bodies.size();
    b.layer = o.layer();
    b.dynamic = !rb.kinematic_;
    b.firstOnObject = o.getComponent<RigidBody>() == &rb;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &b.empty, btVector3(0, 0, 0));
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(static_cast<ProxyRec*>(&b));
    b.rb->setUserIndex(-1);
    b.pose = poseOf(o);
    if (!b.pose.finite()) b.pose = Pose{};
    btTransform t = toBt(b.pose.position, b.pose.rotation);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.rb->setLinearVelocity(toBt(rb.velocity_));
    b.rb->setAngularVelocity(toBt(rb.angularVelocity_));
    b.shapeDirty = true;
    rb.rec_ = &b;
    rb.world_ = &self;
    bodies.push_back(std::move(rec));
    ++membership;
    // Colliders below may belong to this body now.
    for (Collider* c : o.getComponentsInChildren<Collider>())
        if (c->rec_) c->rec_->attachDirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    rb.velocity_ = fromBt(b->rb->getLinearVelocity());
    rb.angularVelocity_ = fromBt(b->rb->getAngularVelocity());
    dropVehicles(*b);
    dropJoints(*b);
    if (b->inWorld) world.removeRigidBody(b->rb.get());
    for (ColliderRec* c : b->attached) {
        c->body = nullptr;
        c->child = -1;
        c->attachDirty = true;
    }
    rb.rec_ = nullptr;
    rb.world_ = nullptr;
    eraseSlot(bodies, b->slot);
    ++membership;
    dirty = true;
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    if (c.rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->owner = &c;
    rec->obj = &c.object();
    rec->id = nextId++;
    rec->slot = colliders.size();
    rec->trigger = c.trigger_;
    rec->layer = c.object().layer();
    rec->parent = Handle<SceneObject>(c.object().parent());
    c.rec_ = rec.get();
    c.world_ = &self;
    colliders.push_back(std::move(rec));
    ++membership;
    dirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    if (r->objectInWorld) world.removeCollisionObject(r->object.get());
    r->objectInWorld = false;
    if (BodyRec* b = r->body) {
        eraseValue(b->attached, r);
        if (r->child >= 0) b->shapeDirty = true;
    }
    unwakeStatic(*r);
    retire(*r);
    c.rec_ = nullptr;
    c.world_ = nullptr;
    eraseSlot(colliders, r->slot);
    ++membership;
    dirty = true;
}

void PhysicsWorld::Impl::retire(ColliderRec& c) {
    // A body's compound may still point at the old shape until that body is rebuilt.
    if (c.shape) retiredShapes.push_back(std::move(c.shape));
    if (c.mesh) retiredMeshes.push_back(std::move(c.mesh));
}

void PhysicsWorld::Impl::wakeStatic(ColliderRec& c) {
    if (!c.object) return;
    c.object->forceActivationState(ACTIVE_TAG);
    if (c.awakeSlot >= 0) return;
    c.awakeSlot = static_cast<int>(awakeStatics.size());
    awakeStatics.push_back(&c);
}

void PhysicsWorld::Impl::wakeBodiesAround(const ColliderRec& c) {
    // A static solid moved from code onto a sleeping body: Bullet would leave the body
    // asleep inside it.
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
            return true;
        }
    } wake;
    btVector3 lo, hi;
    c.shape->getAabb(c.object->getWorldTransform(), lo, hi);
    broadphase.aabbTest(lo, hi, wake);
}

void PhysicsWorld::Impl::unwakeStatic(ColliderRec& c) {
    if (c.awakeSlot < 0) return;
    size_t slot = static_cast<size_t>(c.awakeSlot);
    if (slot < awakeStatics.size()) {
        awakeStatics[slot] = awakeStatics.back();
        awakeStatics[slot]->awakeSlot = static_cast<int>(slot);
        awakeStatics.pop_back();
    }
    c.awakeSlot = -1;
}

void PhysicsWorld::Impl::colliderChanged(ColliderRec& c) {
    c.shapeDirty = true;
    if (c.body) c.body->shapeDirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::bodyStructureChanged(BodyRec& b) {
    b.shapeDirty = true;
    for (ColliderRec* c : b.attached) c->shapeDirty = true;
    dirty = true;
}

// ---- keeping Bullet in step with the scene ------------------------------------------

void PhysicsWorld::Impl::prepare(bool forStep) {
    if (dirty) rebuild();
    // No transform, parent or layer anywhere was written since the records last caught
    // up: a query finds them all where they should be. A step still has forces and
    // targets to hand over.
    if (!forStep && SceneObject::transformEpoch() == syncedEpoch) return;
    syncPoses(forStep);
    if (dirty) rebuild(); // a scale, a layer or a parent changed
    syncedEpoch = SceneObject::transformEpoch();
}

void PhysicsWorld::Impl::rebuild() {
    dirty = false;
    for (auto& c : colliders)
        if (c->attachDirty) resolveAttachment(*c);
    for (auto& c : colliders)
        if (c->shapeDirty) buildCollider(*c);
    for (auto& b : bodies)
        if (b->shapeDirty) buildBody(*b);
    retiredShapes.clear();
    retiredMeshes.clear();
    followers.clear();
    for (auto& c : colliders)
        if (c->body && c->objectInWorld) followers.push_back(c.get());
    // Forget sizes no collider has any more, now and then.
    if (sharedShapes.size() >= sharedShapesPruneAt) {
        std::erase_if(sharedShapes, [](const auto& kv) { return kv.second.expired(); });
        sharedShapesPruneAt = std::max<size_t>(64, 2 * sharedShapes.size());
    }
}

void PhysicsWorld::Impl::resolveAttachment(ColliderRec& c) {
    c.attachDirty = false;
    SceneObject& o = c.owner->object();
    c.parent = Handle<SceneObject>(o.parent());
    BodyRec* nb = nullptr;
    if (RigidBody* rb = c.owner->attachedBody()) nb = rb->rec_;
    if (nb == c.body) return;
    if (c.body) {
        eraseValue(c.body->attached, &c);
        c.body->shapeDirty = true;
    }
    c.body = nb;
    c.child = -1;
    ++membership; // its contacts are heard by another object now
    if (nb) {
        nb->attached.push_back(&c);
        nb->shapeDirty = true;
    }
    c.shapeDirty = true;
}

namespace {

using SharedShapes = std::map<std::array<uint32_t, 4>, std::weak_ptr<btCollisionShape>>;

// The shared shape of this form and these sizes, made by `make` when there is none.
template <class F>
std::shared_ptr<btCollisionShape> sharedShape(SharedShapes& shapes, uint32_t form, float a, float b, float c, F make) {
    std::array<uint32_t, 4> key{form, std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b),
                                std::bit_cast<uint32_t>(c)};
    std::weak_ptr<btCollisionShape>& slot = shapes[key];
    if (std::shared_ptr<btCollisionShape> kept = slot.lock()) return kept;
    std::shared_ptr<btCollisionShape> made = make();
    slot = made;
    return made;
}

// Bullet shapes for our collider shapes, with the object's scale taken in.
std::shared_ptr<btCollisionShape> makeShape(const ColliderShape& s, const Vec3& scale, ColliderRec& c,
                                            const std::string& path, SharedShapes& shapes) {
    Vec3 sc = glm::abs(scale);
    c.shapeKind = s.kind;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 half = glm::max(s.size * sc * 0.5f, Vec3(kMinExtent));
        c.halfExtents = half;
        return sharedShape(shapes, 0, half.x, half.y, half.z, [&] { return std::make_shared<btBoxShape>(toBt(half)); });
    }
    case ColliderShape::Kind::Sphere: {
        float r = std::max(s.radius * std::max(sc.x, std::max(sc.y, sc.z)), kMinExtent);
        c.radius = r;
        return sharedShape(shapes, 1, r, 0, 0, [&] { return std::make_shared<btSphereShape>(r); });
    }
    case ColliderShape::Kind::Capsule: {
        int axis = (s.axis >= 0 && s.axis <= 2) ? s.axis : 1;
        float across = axis == 0 ? std::max(sc.y, sc.z) : axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y);
        float r = std::max(s.radius * across, kMinExtent);
        float h = s.height * sc[axis];
        c.radius = r;
        c.axis = axis;
        c.halfSegment = capsuleHalfSegment(r, h);
        float core = 2 * c.halfSegment;
        return sharedShape(shapes, 2 + static_cast<uint32_t>(axis), r, core, 0,
                           [&]() -> std::shared_ptr<btCollisionShape> {
                               if (axis == 0) return std::make_shared<btCapsuleShapeX>(r, core);
                               if (axis == 2) return std::make_shared<btCapsuleShapeZ>(r, core);
                               return std::make_shared<btCapsuleShape>(r, core);
                           });
    }
    case ColliderShape::Kind::Mesh: {
        if (!s.vertices || !s.triangles) return nullptr;
        const std::vector<Vec3>& v = *s.vertices;
        const std::vector<int>& t = *s.triangles;
        auto mesh = std::make_unique<btTriangleMesh>();
        int outOfRange = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            int a = t[i], b = t[i + 1], d = t[i + 2];
            int n = static_cast<int>(v.size());
            if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) {
                ++outOfRange;
                continue;
            }
            Vec3 p0 = v[a] * scale, p1 = v[b] * scale, p2 = v[d] * scale;
            if (!isFinite(p0) || !isFinite(p1) || !isFinite(p2)) {
                ++outOfRange;
                continue;
            }
            // No area: nothing to hit, and no normal to speak of.
            if (glm::length(glm::cross(p1 - p0, p2 - p0)) <= 1e-12f) continue;
            mesh->addTriangle(toBt(p0), toBt(p1), toBt(p2));
        }
        if (outOfRange > 0 || t.size() % 3 != 0)
            Log::error("physics: mesh collider on '" + path + "': " + std::to_string(outOfRange) +
                       " triangle(s) with bad indices or vertices and " + std::to_string(t.size() % 3) +
                       " stray index(es) left out");
        if (mesh->getNumTriangles() == 0) return nullptr;
        auto shape = std::make_shared<btBvhTriangleMeshShape>(mesh.get(), true);
        c.mesh = std::move(mesh);
        return shape;
    }
    }
    return nullptr;
}

} // namespace

void PhysicsWorld::Impl::buildCollider(ColliderRec& c) {
    c.shapeDirty = false;
    Collider& owner = *c.owner;
    SceneObject& o = owner.object();
    Pose p = poseOf(o);
    if (!p.finite()) p = c.pose.finite() ? c.pose : Pose{};
    c.pose = p;
    c.layer = o.layer();
    c.trigger = owner.trigger_;
    c.dynamic = false;

    if (c.objectInWorld) {
        world.removeCollisionObject(c.object.get());
        c.objectInWorld = false;
        unwakeStatic(c);
    }
    retire(c);
    ColliderShape form = owner.shape();
    c.shape = makeShape(form, p.scale, c, o.path(), sharedShapes);
    c.scaledCenter = form.kind == ColliderShape::Kind::Mesh ? Vec3(0) : owner.center_ * p.scale;
    if (!c.shape) return;

    BodyRec* b = c.body;
    bool convex = form.kind != ColliderShape::Kind::Mesh;
    if (b && convex && !c.trigger) {
        b->shapeDirty = true; // a part of the body's own shape
        return;
    }
    if (b && !convex && !b->owner->kinematic_) {
        if (!c.refusalReported)
            Log::error("physics: mesh collider on '" + o.path() +
                       "' cannot move with a body that physics moves; make the body kinematic");
        c.refusalReported = true;
        return;
    }
    // An object of its own: static, or following its body.
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(static_cast<ProxyRec*>(&c));
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserIndex(static_cast<int>(c.id));
    c.object->setUserIndex2(c.trigger ? 1 : 0);
    int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setWorldTransform(colliderWorld(c));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    world.addCollisionObject(c.object.get());
    c.objectInWorld = true;
    if (b) {
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Awake for its first step, so that it notices a sleeping body it was put on.
        wakeStatic(c);
    }
}

btTransform PhysicsWorld::Impl::colliderWorld(const ColliderRec& c) const {
    Vec3 centre = c.pose.position + c.pose.rotation * c.scaledCenter;
    return toBt(centre, c.pose.rotation);
}

void PhysicsWorld::Impl::buildBody(BodyRec& b) {
    b.shapeDirty = false;
    RigidBody& owner = *b.owner;
    SceneObject& o = owner.object();
    btRigidBody& rb = *b.rb;
    btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity();
    if (b.inWorld) world.removeRigidBody(&rb);
    b.inWorld = false;

    // The parts of its shape: its solid convex colliders, in joining order.
    std::sort(b.attached.begin(), b.attached.end(),
              [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
    b.solids.clear();
    for (ColliderRec* c : b.attached) {
        c->child = -1;
        if (c->shape && !c->trigger && c->shapeKind != ColliderShape::Kind::Mesh) b.solids.push_back(c);
    }
    Pose bp = poseOf(o);
    if (!bp.finite()) bp = b.pose;
    b.pose = bp;
    btTransform bodyWorld = toBt(bp.position, bp.rotation);
    btCollisionShape* shape = &b.empty;
    b.compound.reset();
    if (b.solids.size() == 1 && &b.solids[0]->owner->object() == &o && b.solids[0]->scaledCenter == Vec3(0)) {
        shape = b.solids[0]->shape.get();
        b.solids[0]->child = 0;
        b.solids[0]->relative.setIdentity();
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec& c = *b.solids[i];
            c.pose = poseOf(c.owner->object());
            c.relative = bodyWorld.inverseTimes(colliderWorld(c));
            b.compound->addChildShape(c.relative, c.shape.get());
            c.child = static_cast<int>(i);
        }
        shape = b.compound.get();
    }
    rb.setCollisionShape(shape);
    // A body of one part carries that part's id, so that gathering contacts needs no
    // look into our records; a body of several parts says so with -1.
    rb.setUserIndex(!b.compound && !b.solids.empty() ? static_cast<int>(b.solids[0]->id) : -1);
    rb.setUserIndex2(0);

    bool kinematic = owner.kinematic_;
    b.dynamic = !kinematic;
    b.layer = o.layer();
    rb.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    updateMass(b);
    updateFactors(b);
    b.dampingStep = -1;
    updateDamping(b, stepLength);
    btTransform t = bodyWorld;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    world.addRigidBody(&rb);
    b.inWorld = true;
    updateGravity(b);
    if (kinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setLinearVelocity(v * rb.getLinearFactor());
        rb.setAngularVelocity(w * rb.getAngularFactor());
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
}

void PhysicsWorld::Impl::updateMass(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.owner->kinematic_) {
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        float m = b.owner->mass_;
        btVector3 inertia(0, 0, 0);
        btCollisionShape* s = rb.getCollisionShape();
        if (s && s != &b.empty)
            s->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(0.1f, 0.1f, 0.1f) * m; // a ball of half a metre
        rb.setMassProps(m, inertia);
    }
    rb.updateInertiaTensor();
}

void PhysicsWorld::Impl::updateFactors(BodyRec& b) {
    Constraints c = b.owner->constraints_;
    auto freeAxis = [c](Constraints axis) { return hasAll(c, axis) ? 0.f : 1.f; };
    btVector3 lin(freeAxis(Constraints::FreezePositionX), freeAxis(Constraints::FreezePositionY),
                  freeAxis(Constraints::FreezePositionZ));
    btVector3 ang(freeAxis(Constraints::FreezeRotationX), freeAxis(Constraints::FreezeRotationY),
                  freeAxis(Constraints::FreezeRotationZ));
    btRigidBody& rb = *b.rb;
    rb.setLinearFactor(lin);
    rb.setAngularFactor(ang);
    rb.setLinearVelocity(rb.getLinearVelocity() * lin);
    rb.setAngularVelocity(rb.getAngularVelocity() * ang);
    updateMass(b); // the inverse mass Bullet keeps carries the linear factor
}

void PhysicsWorld::Impl::updateDamping(BodyRec& b, float dt) {
    if (b.dampingStep == dt || !(dt > 0)) return;
    b.dampingStep = dt;
    // Bullet scales velocity by (1 - d)^dt per step; we want 1 / (1 + drag x dt). For a
    // strong drag, 1 - d is too small for a float next to 1 and Bullet would stop the
    // body dead; such a drag is applied here instead, to the velocity before the step.
    auto split = [dt](float drag, float& bulletDamping, float& keep) {
        bulletDamping = 0;
        keep = 1;
        if (!(drag > 0)) return;
        const double left = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
        if (left >= 1e-6)
            bulletDamping = static_cast<float>(1.0 - left);
        else
            keep = static_cast<float>(1.0 / (1.0 + static_cast<double>(drag) * dt));
    };
    float linear = 0, angular = 0;
    split(b.owner->drag_, linear, b.linearKeep);
    split(b.owner->angularDrag_, angular, b.angularKeep);
    b.rb->setDamping(linear, angular);
}

void PhysicsWorld::Impl::updateGravity(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.owner->useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::syncPoses(bool forStep) {
    for (size_t bi = 0; bi < bodies.size(); ++bi) {
        prefetchAhead(bodies, bi, [](const BodyRec& r) { r.obj->prefetchTransform(); });
        BodyRec& b = *bodies[bi];
        if (forStep) applyForces(b, stepLength);
        if (!b.inWorld) continue;
        SceneObject& o = *b.obj;
        // Only an object stamped since the last look can have moved or changed layer.
        const uint64_t version = o.hierarchyTransformVersion();
        const bool stamped = version != b.seen;
        b.seen = version;
        Pose p = stamped ? poseOf(o) : b.pose;
        if (stamped && o.layer() != b.layer) {
            b.layer = o.layer();
            bodyStructureChanged(b); // joins again under the new layer
        }
        if (stamped && !(p == b.pose)) {
            if (!p.finite()) {
                if (!b.badPoseReported)
                    Log::error("physics: refused a non-finite pose for '" + o.path() + "'; put back");
                o.setPosition(b.pose.position);
                o.setRotation(b.pose.rotation);
                // Put back: a later bad write is news. Under a parent that is itself
                // broken it cannot be, and the body waits where it was.
                b.badPoseReported = !poseOf(o).finite();
                continue;
            }
            b.badPoseReported = false;
            if (p.scale != b.pose.scale) bodyStructureChanged(b);
            btTransform t = toBt(p.position, p.rotation);
            b.rb->setWorldTransform(t);
            if (b.dynamic) {
                // Moved from code: a teleport that keeps the velocity.
                b.rb->setInterpolationWorldTransform(t);
                b.rb->activate(true);
            }
            if (!forStep) world.updateSingleAabb(b.rb.get());
            b.pose = p;
        }
        if (forStep && b.hasTarget && !b.dynamic) b.rb->setWorldTransform(toBt(b.targetPosition, b.targetRotation));
        // Parts on child objects that moved against the body.
        if (b.compound) {
            btTransform bodyWorld = toBt(b.pose.position, b.pose.rotation);
            bool changed = false;
            for (ColliderRec* c : b.solids) {
                SceneObject& co = *c->obj;
                if (&co == &o) continue;
                // Where it sits on the body changes only with a stamp between it and
                // the body's object.
                uint64_t partVersion = 0;
                for (const SceneObject* up = &co; up && up != &o; up = up->parent())
                    partVersion = std::max(partVersion, up->transformVersion());
                if (partVersion == c->partSeen) continue;
                c->partSeen = partVersion;
                Pose cp = poseOf(co);
                if (cp == c->pose) continue;
                if (!cp.finite()) continue; // the object's own record reports it
                if (cp.scale != c->pose.scale) {
                    colliderChanged(*c);
                    continue;
                }
                c->pose = cp;
                btTransform rel = bodyWorld.inverseTimes(colliderWorld(*c));
                if (nearlyEqual(rel, c->relative)) continue;
                c->relative = rel;
                if (c->child >= 0 && c->child < b.compound->getNumChildShapes())
                    b.compound->updateChildTransform(c->child, rel, false);
                changed = true;
            }
            if (changed) {
                b.compound->recalculateLocalAabb();
                if (!forStep) world.updateSingleAabb(b.rb.get());
            }
        }
    }
    // Only the write-back wrote since the last sync: the statics are where they were,
    // and only colliders that follow a body can have moved.
    if (onlyBodiesWritten && SceneObject::transformEpoch() == writtenEpoch) {
        for (ColliderRec* c : followers) syncCollider(*c);
        return;
    }
    // No hints ahead here: most records are passed by after one look at their object,
    // and asking for more than that costs the loop more than it saves.
    for (auto& c : colliders)
        if (worthALook(*c)) syncCollider(*c);
}

void PhysicsWorld::Impl::syncCollider(ColliderRec& c) {
    if (!worthALook(c)) return;
    SceneObject& o = *c.obj;
    c.seen = o.hierarchyTransformVersion();
    // Under another parent it may belong to another body now. Only the direct
    // parent is watched.
    if (!(Handle<SceneObject>(o.parent()) == c.parent)) {
        c.attachDirty = true;
        dirty = true;
    }
    if (o.layer() != c.layer) colliderChanged(c);
    if (!c.objectInWorld) return;
    Pose p = poseOf(o);
    if (p == c.pose) return;
    if (!p.finite()) {
        if (!c.badPoseReported) Log::error("physics: refused a non-finite pose for '" + o.path() + "'");
        c.badPoseReported = true;
        // A static collider puts its object back; one on a body waits for the body.
        if (!c.body) {
            o.setPosition(c.pose.position);
            o.setRotation(c.pose.rotation);
            c.badPoseReported = !poseOf(o).finite();
        }
        return;
    }
    c.badPoseReported = false;
    if (p.scale != c.pose.scale) {
        colliderChanged(c);
        return;
    }
    c.pose = p;
    c.object->setWorldTransform(colliderWorld(c));
    world.updateSingleAabb(c.object.get());
    if (!c.body) {
        wakeStatic(c);
        if (!c.trigger) wakeBodiesAround(c);
    }
}

void PhysicsWorld::Impl::applyForces(BodyRec& b, float dt) {
    updateDamping(b, dt);
    if ((b.linearKeep < 1 || b.angularKeep < 1) && b.inWorld && b.dynamic) {
        btRigidBody& rb = *b.rb;
        rb.setLinearVelocity(rb.getLinearVelocity() * b.linearKeep);
        rb.setAngularVelocity(rb.getAngularVelocity() * b.angularKeep);
    }
    const Vec3 none(0);
    if (b.force == none && b.acceleration == none && b.torque == none && b.angularAcceleration == none) return;
    if (!b.inWorld || !b.dynamic) {
        b.force = b.acceleration = b.torque = b.angularAcceleration = Vec3(0);
        return;
    }
    btRigidBody& rb = *b.rb;
    if (b.force != Vec3(0) || b.acceleration != Vec3(0)) {
        rb.applyCentralForce(toBt(b.force + b.acceleration * b.owner->mass_));
        rb.activate(true);
    }
    if (b.torque != Vec3(0) || b.angularAcceleration != Vec3(0)) {
        btVector3 t = toBt(b.torque);
        if (b.angularAcceleration != Vec3(0)) {
            // Torque that gives this angular acceleration: R I R^T a.
            const btMatrix3x3& r = rb.getWorldTransform().getBasis();
            btVector3 inv = rb.getInvInertiaDiagLocal();
            btVector3 local = r.transpose() * toBt(b.angularAcceleration);
            for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
            t += r * local;
        }
        rb.applyTorque(t);
        rb.activate(true);
    }
    b.force = b.acceleration = b.torque = b.angularAcceleration = Vec3(0);
}

void PhysicsWorld::Impl::writeBack() {
    // Whether these writes are all that changed since the sync; see onlyBodiesWritten.
    bool onlyBodies = SceneObject::transformEpoch() == syncedEpoch;
    for (size_t bi = 0; bi < bodies.size(); ++bi) {
        prefetchAhead(bodies, bi, [](const BodyRec& r) {
            const btRigidBody* rb = r.rb.get();
            __builtin_prefetch(BulletFields::activation(rb));
            __builtin_prefetch(&rb->getWorldTransform());
            __builtin_prefetch(&rb->getWorldTransform().getOrigin());
            __builtin_prefetch(&rb->getLinearVelocity());
            __builtin_prefetch(&rb->getAngularVelocity());
            r.obj->prefetchTransform();
        });
        BodyRec& b = *bodies[bi];
        if (!b.inWorld) continue;
        SceneObject& o = *b.obj;
        if (!b.dynamic) {
            if (b.hasTarget) {
                b.hasTarget = false;
                if (!b.firstOnObject || !o.children().empty()) onlyBodies = false;
                const bool current = b.seen == o.hierarchyTransformVersion();
                o.setPosition(b.targetPosition);
                o.setRotation(b.targetRotation);
                b.pose = poseOf(o);
                if (current) b.seen = o.hierarchyTransformVersion();
            }
            continue;
        }
        btRigidBody& rb = *b.rb;
        if (!rb.isActive() || b.badPoseReported) continue;
        const btTransform& t = rb.getWorldTransform();
        Vec3 pos = fromBt(t.getOrigin());
        Quat rot = fromBt(t.getRotation());
        if (!isFinite(pos) || !isFinite(rot) || !isFinite(fromBt(rb.getLinearVelocity())) ||
            !isFinite(fromBt(rb.getAngularVelocity()))) {
            Log::error("physics: '" + o.path() + "' reached a non-finite state; put back at rest");
            btTransform back = toBt(b.pose.position, b.pose.rotation);
            rb.setWorldTransform(back);
            rb.setInterpolationWorldTransform(back);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.clearForces();
            continue;
        }
        if (!b.firstOnObject || !o.children().empty()) onlyBodies = false;
        // Our own writes need no second look, as long as the record was up to date.
        const bool current = b.seen == o.hierarchyTransformVersion();
        o.setPosition(pos);
        o.setRotation(rot);
        // Kept as the object will report it, so that only moves made by code differ.
        if (o.parent())
            b.pose = poseOf(o);
        else
            b.pose = Pose{pos, glm::normalize(rot), b.pose.scale};
        if (current) b.seen = o.hierarchyTransformVersion();
    }
    writtenEpoch = SceneObject::transformEpoch();
    onlyBodiesWritten = onlyBodies;
}

// ---- contacts ------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ProxyRec* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ProxyRec* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    return impl->pairAllowed(*a, *b);
}

bool PhysicsWorld::Impl::pairAllowed(const ProxyRec& a, const ProxyRec& b) const {
    if (!a.body && !b.body) return false; // nothing moves
    if (a.body == b.body) return false;   // parts of one body
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    int la = a.layer & 31, lb = b.layer & 31;
    return (matrix[la] >> lb) & 1u;
}

void PhysicsWorld::Impl::refilterPairs() {
    struct Drop : btOverlapCallback {
        const Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override {
            const ProxyRec* a = proxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
            const ProxyRec* b = proxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
            return !a || !b || !impl->pairAllowed(*a, *b);
        }
    } drop;
    drop.impl = this;
    world.getPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
}

ColliderRec* PhysicsWorld::Impl::colliderAt(const btCollisionObject* o, int childIndex) const {
    ProxyRec* p = proxyOf(o);
    if (!p) return nullptr;
    if (p->kind == ProxyRec::Kind::Collider) return static_cast<ColliderRec*>(p);
    auto* b = static_cast<BodyRec*>(p);
    if (b->compound) {
        if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
        return b->solids[childIndex];
    }
    return b->solids.empty() ? nullptr : b->solids[0];
}

bool PhysicsWorld::Impl::colliderLive(const Handle<Component>& h, uint32_t id) {
    auto* c = static_cast<Collider*>(h.get());
    return c && c->rec_ && c->rec_->id == id;
}

RigidBody* PhysicsWorld::Impl::bodyOf(const Collider& c) {
    return c.rec_ && c.rec_->body ? c.rec_->body->owner : nullptr;
}

void PhysicsWorld::Impl::describe(ContactPair& p) {
    for (int side = 0; side < 2; ++side) {
        auto* c = static_cast<Collider*>(side == 0 ? p.rawA : p.rawB);
        SceneObject** hear = side == 0 ? p.hearA : p.hearB;
        RigidBody* rb = bodyOf(*c);
        hear[0] = &c->object();
        hear[1] = rb && &rb->object() != hear[0] ? &rb->object() : nullptr;
        (side == 0 ? p.bodyA : p.bodyB) = rb;
    }
}

void PhysicsWorld::Impl::gatherContacts() {
    before.swap(now);
    now.clear();
    // When colliders left or joined since, pairs whose collider is gone are forgotten
    // without an exit, and the others' pointers are looked up again.
    if (membership != gatheredAt) {
        size_t kept = 0;
        for (ContactPair& p : before) {
            if (!colliderLive(p.a, p.idA) || !colliderLive(p.b, p.idB)) continue;
            p.rawA = p.a.get();
            p.rawB = p.b.get();
            describe(p);
            before[kept++] = p;
        }
        before.resize(kept);
    }

    groups.clear();
    scratch.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        // The step has left most manifolds out of the cache. Each keeps its points first
        // and its bodies and count after them: ask for those well ahead, then for the
        // points it has and the ids its bodies carry.
        if (i + 8 < manifolds)
            __builtin_prefetch(&dispatcher.getManifoldByIndexInternal(i + 8)->getContactPoint(0) + MANIFOLD_CACHE_SIZE);
        if (i + 4 < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 4);
            for (int k = 0, n = ahead->getNumContacts(); k < n; ++k) {
                const btManifoldPoint& pt = ahead->getContactPoint(k);
                __builtin_prefetch(&pt.m_positionWorldOnB);
                __builtin_prefetch(&pt.m_distance1);
            }
            __builtin_prefetch(BulletFields::ids(ahead->getBody0()));
            __builtin_prefetch(BulletFields::ids(ahead->getBody1()));
        }
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        int id0 = o0->getUserIndex(), id1 = o1->getUserIndex();
        if (id0 > 0 && id1 > 0) {
            // Two single colliders, known by the ids their Bullet objects carry.
            const bool trigger = o0->getUserIndex2() != 0 || o1->getUserIndex2() != 0;
            const bool swapped = id0 > id1;
            const uint32_t first = static_cast<uint32_t>(scratch.size());
            bool touching = false;
            for (int k = 0; k < count; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > (trigger ? 0.f : kContactOffset)) continue;
                touching = true;
                if (trigger) break; // touching is all a trigger needs to know
                // Bullet's normal points from B to A; kept as the lower id sees it.
                btVector3 n = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                scratch.push_back({fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), fromBt(n),
                                   pt.getDistance()});
            }
            if (!touching) continue;
            // Filled in place: put together on the stack and copied, a group stalls on
            // its own stores.
            ContactGroup& g = groups.emplace_back();
            g.key = contactKey(uint32_t(swapped ? id1 : id0), uint32_t(swapped ? id0 : id1));
            g.a = swapped ? o1 : o0;
            g.b = swapped ? o0 : o1;
            g.childA = -1;
            g.childB = -1;
            g.trigger = trigger;
            g.first = first;
            g.count = static_cast<uint32_t>(scratch.size()) - first;
            continue;
        }
        // A body of several parts: each point says which part it is on.
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRec* a = colliderAt(o0, pt.m_index0);
            ColliderRec* b = colliderAt(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->trigger || b->trigger;
            if (pt.getDistance() > (trigger ? 0.f : kContactOffset)) continue;
            const bool swapped = a->id > b->id;
            ContactGroup& g = groups.emplace_back();
            g.key = contactKey(swapped ? b->id : a->id, swapped ? a->id : b->id);
            g.a = swapped ? o1 : o0;
            g.b = swapped ? o0 : o1;
            g.childA = swapped ? pt.m_index1 : pt.m_index0;
            g.childB = swapped ? pt.m_index0 : pt.m_index1;
            g.trigger = trigger;
            g.first = static_cast<uint32_t>(scratch.size());
            g.count = 0;
            if (!trigger) {
                btVector3 n = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                scratch.push_back({fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), fromBt(n),
                                   pt.getDistance()});
                g.count = 1;
            }
        }
    }

    // Dispatch order: by pair, and a pair's groups as they were found. Bullet keeps its
    // manifolds in place from step to step, so once the bodies settle the groups come
    // in the same order as the step before and keep its sorting.
    bool sameOrder = orderKeys.size() == groups.size();
    for (size_t i = 0; sameOrder && i < groups.size(); ++i) sameOrder = orderKeys[i] == groups[i].key;
    if (!sameOrder) {
        orderKeys.resize(groups.size());
        order.resize(groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            orderKeys[i] = groups[i].key;
            order[i] = {groups[i].key, static_cast<uint32_t>(i)};
        }
        std::sort(order.begin(), order.end(), [](const ContactOrder& x, const ContactOrder& y) {
            return x.key != y.key ? x.key < y.key : x.group < y.group;
        });
    }

    // Pairs that touched before keep what they knew; only new ones look up their
    // colliders. The events come out of the same walk: exits (pairs of the step before
    // that are gone), then enters, then stays, each in key order.
    points.clear();
    events.clear();
    enters.clear();
    stays.clear();
    size_t old = 0;
    for (const ContactOrder& o : order) {
        const ContactGroup& g = groups[o.group];
        if (now.empty() || now.back().key != g.key) {
            for (; old < before.size() && before[old].key < g.key; ++old)
                events.push_back({ContactPhase::Exit, static_cast<uint32_t>(old)});
            if (old < before.size() && before[old].key == g.key) {
                stays.push_back({ContactPhase::Stay, static_cast<uint32_t>(now.size())});
                now.push_back(before[old++]);
            } else {
                ColliderRec* a = colliderAt(g.a, g.childA);
                ColliderRec* b = colliderAt(g.b, g.childB);
                if (!a || !b) continue;
                enters.push_back({ContactPhase::Enter, static_cast<uint32_t>(now.size())});
                ContactPair& p = now.emplace_back();
                p.key = g.key;
                p.idA = a->id;
                p.idB = b->id;
                p.a = Handle<Component>(a->owner);
                p.b = Handle<Component>(b->owner);
                p.rawA = a->owner;
                p.rawB = b->owner;
                p.trigger = g.trigger;
                describe(p);
            }
            now.back().first = static_cast<uint32_t>(points.size());
            now.back().count = 0;
        }
        points.insert(points.end(), scratch.begin() + g.first, scratch.begin() + g.first + g.count);
        now.back().count += g.count;
    }
    for (; old < before.size(); ++old) events.push_back({ContactPhase::Exit, static_cast<uint32_t>(old)});
    events.insert(events.end(), enters.begin(), enters.end());
    events.insert(events.end(), stays.begin(), stays.end());
    gatheredAt = membership;
}

void PhysicsWorld::Impl::dispatchContacts() {
    if (events.empty()) return;
    std::vector<ContactPoint>& flipped = scratch;
    // While no collider or body has left or joined since the gathering, the pointers
    // gathered are good; after that every look goes through the handles.
    auto live = [this](const ContactPair& p) {
        if (membership == gatheredAt) return true;
        return colliderLive(p.a, p.idA) && colliderLive(p.b, p.idB);
    };
    ContactPair fresh;
    for (size_t ei = 0; ei < events.size(); ++ei) {
        // Most events are of pairs nobody listens to, and finding that out is a look
        // at both objects: ask for them ahead, while the pointers are good.
        if (ei + 8 < events.size() && membership == gatheredAt) {
            const ContactEvent& ahead = events[ei + 8];
            const ContactPair& q = ahead.phase == ContactPhase::Exit ? before[ahead.pair] : now[ahead.pair];
            q.hearA[0]->prefetchTransform();
            q.hearB[0]->prefetchTransform();
        }
        const ContactEvent& e = events[ei];
        const ContactPair* pp = e.phase == ContactPhase::Exit ? &before[e.pair] : &now[e.pair];
        if (!live(*pp)) continue;
        if (membership != gatheredAt) {
            // Someone moved in or out during this dispatch: ask the colliders afresh.
            fresh = *pp;
            describe(fresh);
            pp = &fresh;
        }
        const ContactPair& p = *pp;
        for (int side = 0; side < 2; ++side) {
            SceneObject* const* hear = side == 0 ? p.hearA : p.hearB;
            // Nobody on this side has a contact callback: nothing to tell.
            if (!hear[0]->hasContactListeners() && !(hear[1] && hear[1]->hasContactListeners())) continue;
            auto* other = static_cast<Collider*>(side == 0 ? p.rawB : p.rawA);
            Collision col;
            if (!p.trigger) {
                col.collider = other;
                col.rigidBody = static_cast<RigidBody*>(side == 0 ? p.bodyB : p.bodyA);
                col.object = side == 0 ? p.hearB[0] : p.hearA[0];
                if (e.phase != ContactPhase::Exit && p.first + p.count <= points.size()) {
                    col.contacts = std::span<const ContactPoint>(points.data() + p.first, p.count);
                    if (side == 1) {
                        flipped.assign(col.contacts.begin(), col.contacts.end());
                        for (ContactPoint& cp : flipped) cp.normal = -cp.normal;
                        col.contacts = std::span<const ContactPoint>(flipped);
                    }
                }
            }
            for (int t = 0; t < 2 && hear[t]; ++t) {
                SceneObject* o = hear[t];
                if (!o->hasContactListeners()) continue;
                for (size_t i = 0; i < o->components().size(); ++i) {
                    // A callback may have taken either collider out of the world, or
                    // this object out of play.
                    if (!live(p) || !o->activeInHierarchy()) break;
                    Component* c = o->components()[i].get();
                    if (!c || !c->enabled()) continue;
                    if (p.trigger) {
                        if (e.phase == ContactPhase::Enter)
                            c->onTriggerEnter(*other);
                        else if (e.phase == ContactPhase::Stay)
                            c->onTriggerStay(*other);
                        else
                            c->onTriggerExit(*other);
                    } else {
                        if (e.phase == ContactPhase::Enter)
                            c->onCollisionEnter(col);
                        else if (e.phase == ContactPhase::Stay)
                            c->onCollisionStay(col);
                        else
                            c->onCollisionExit(col);
                    }
                }
            }
            if (!live(p)) break;
        }
    }
}

} // namespace eng
