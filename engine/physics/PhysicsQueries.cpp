// Ray casts, sphere casts and sphere overlaps against the world.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace {

// A cast that starts this deep inside a collider does not see it; one that starts on
// the surface does.
constexpr float kInsideSlop = 1e-4f;

// Returns true when the query must be refused. An infinite maxDistance passes, since reach() cuts
// it down later; only NaN is refused there. The radius has to be finite because nothing shortens
// it.
bool badQuery(const Vec3& origin, const Vec3& direction, float maxDistance, float radius) {
    if (isFinite(origin) && isFinite(direction) && !std::isnan(maxDistance) && isFinite(radius)) return false;
    Log::error("physics: refused a cast with a non-finite origin, direction, distance or radius");
    return true;
}

// Judges candidates in two stages for all three kinds of query: proxyWanted drops whole objects
// before any shape test, and hitCollider then judges the part that was really hit. A body needs
// the second stage because its parts can differ in layer.
struct QueryFilter {
    const PhysicsWorld::Impl* world;
    LayerMask mask;
    QueryTriggers triggers;

    bool proxyWanted(btBroadphaseProxy* proxy) const {
        const ProxyRec* r = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!r) return false;
        if (r->kind == ProxyRec::Kind::Body) return true; // its parts are judged one by one
        return world->queryAccepts(*static_cast<const ColliderRec*>(r), mask, triggers);
    }
    // The collider a hit landed on (for a body, the part it hit), when
    // the query takes it; null otherwise.
    ColliderRec* hitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* shape) const {
        // For a compound shape Bullet passes the index of the child in m_triangleIndex. Without
        // shape information, -1 says that no part is named.
        ColliderRec* c = world->colliderAt(o, shape ? shape->m_triangleIndex : -1);
        return c && world->queryAccepts(*c, mask, triggers) ? c : nullptr;
    }
};

// Keeps the nearest accepted hit of a ray. Returning m_closestHitFraction unchanged for a refused
// hit leaves the search range as it was, so colliders behind the refused one can still be found.
struct RayHits : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from;
    ColliderRec* best = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.proxyWanted(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRec* c = filter.hitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        // Signed distance is negative inside. From the middle of a box with half extents 0.5 it is
        // -0.5 and the hit is dropped; from a point on its face it is 0 and the hit stays. Meshes
        // answer infinity and are not dropped here.
        if (filter.world->signedDistance(*c, from) < -kInsideSlop) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        // Bullet may give the normal in the object's frame. Only the rotation is applied, since a
        // direction must not be moved by the object's position.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers the nearest touch of a moving ball from two sources: Bullet's own sweep reports through
// addSingleResult, and SphereSweep's exact tests call offer directly. Both compare against the
// same m_closestHitFraction, so their fractions must be measured over the same path.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    btVector3 from;
    float radius = 0;
    ColliderRec* best = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.proxyWanted(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRec* c = filter.hitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        // A mesh has no inside, so a touch at the very start counts as overlapping.
        if (c->shapeKind == ColliderShape::Kind::Mesh && r.m_hitFraction <= 0) return m_closestHitFraction;
        // A ball that already overlaps the collider at the start does not report it.
        if (filter.world->signedDistance(*c, from) < radius - kInsideSlop) return m_closestHitFraction;
        // Despite its name, m_hitPointLocal is in world space for a convex sweep, so unlike the
        // normal it is passed on without a transform.
        offer(c, r.m_hitFraction,
              normalInWorldSpace ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal,
              r.m_hitPointLocal);
        return m_closestHitFraction;
    }

    // A touch of collider c at `fraction` of the way, kept when it is the nearest yet
    // (the caller has ruled out a start inside it).
    void offer(ColliderRec* c, btScalar fraction, const btVector3& n, const btVector3& at) {
        // Only a farther touch is refused, so of two at an equal fraction the later one wins.
        if (fraction > m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        best = c;
        normal = n;
        point = at;
    }
};

// Where a thin ball meets a box, a ball, a capsule or a triangle mesh is worked out
// here exactly, in the shape's own frame, rather than by Bullet's general convex sweep:
// that sweep was most of what a spider's step cost. A body's compound shape, the one
// kind left, still goes through Bullet.
struct SphereSweep : btBroadphaseRayCallback {
    // Both pointers are borrowed from the caller and must outlive the broadphase walk.
    SweepHits* hits = nullptr;
    const btSphereShape* ball = nullptr;
    btTransform start, end;
    Vec3 origin{0}, dir{0};
    float length = 0, radius = 0;

    // Besides the path, the constructor fills the base class fields that the broadphase reads to
    // test its boxes against the ray. They must be ready before rayTest is called.
    SphereSweep(SweepHits& h, const btSphereShape& b, const btVector3& from, const btVector3& to, float r)
        : hits(&h), ball(&b), start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to),
          origin(fromBt(from)), radius(r) {
        const btVector3 way = to - from;
        length = way.length();
        // A path of no length gets a zero direction instead of a division by zero.
        const btVector3 unit = length > 0 ? way / length : btVector3(0, 0, 0);
        dir = fromBt(unit);
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge number in place of infinity. Straight down, (0, -1, 0),
            // gives inverses of (large, -1, large) and signs of 0, 1, 0.
            m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction has length 1, so the ray parameter is a distance and its limit is the
        // path's length.
        m_lambda_max = length;
    }

    // Called for each object whose box the widened ray may cross, and picks the test by record and
    // shape. Boxes, balls, capsules and triangle meshes are solved here; whatever falls through is
    // swept by Bullet.
    bool process(const btBroadphaseProxy* proxy) override {
        // No touch can come before fraction 0, so the objects still to come are passed over before
        // any work is done on them.
        if (hits->m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!hits->filter.proxyWanted(const_cast<btBroadphaseProxy*>(proxy))) return true;
        ProxyRec* r = proxyOf(o);
        if (r && r->kind == ProxyRec::Kind::Collider) {
            auto* c = static_cast<ColliderRec*>(r);
            btCollisionShape* shape = o->getCollisionShape();
            if (c->shapeKind != ColliderShape::Kind::Mesh) {
                sweepSolid(c, o->getWorldTransform());
                return true;
            }
            // The Bullet type is checked as well as the record's kind, because the cast in the
            // next step is valid only for a btBvhTriangleMeshShape.
            if (shape && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                sweepMesh(c, *o, *static_cast<btBvhTriangleMeshShape*>(shape));
                return true;
            }
        }
        // Results come back through hits->addSingleResult, which finds the part of the body and
        // applies the layer, trigger and start tests to it.
        btCollisionWorld::objectQuerySingle(ball, start, end, o, o->getCollisionShape(), o->getWorldTransform(), *hits,
                                            0.f);
        return true;
    }

    void sweepSolid(ColliderRec* c, const btTransform& t) {
        // Into the shape's frame: rotations keep lengths, so t is the same either side.
        const btVector3 lo = t.invXform(toBt(origin));
        // The transpose of a rotation is its inverse. The direction is only rotated, while the
        // origin above is also shifted by the object's position.
        const btVector3 ld = t.getBasis().transpose() * toBt(dir);
        const Vec3 o = fromBt(lo), d = fromBt(ld);
        SweepTouch touch;
        bool hit = false;
        switch (c->shapeKind) {
        case ColliderShape::Kind::Box: hit = sweepBox(o, d, length, radius, c->halfExtents, touch); break;
        case ColliderShape::Kind::Sphere: hit = sweepSphere(o, d, length, radius, c->radius, touch); break;
        case ColliderShape::Kind::Capsule:
            hit = sweepCapsule(o, d, length, radius, c->radius, c->halfSegment, c->axis, touch);
            break;
        case ColliderShape::Kind::Mesh: break;
        }
        if (hit) offer(c, touch, t);
    }

    // Lets the mesh's tree pick the triangles near the path, tests each one exactly in the mesh's
    // frame, and offers only the nearest touch to the shared result.
    void sweepMesh(ColliderRec* c, const btCollisionObject& o, btBvhTriangleMeshShape& mesh) {
        struct Triangles : btTriangleCallback {
            SphereSweep* sweep;
            Vec3 o, d;
            bool hit = false;
            SweepTouch best;
            void processTriangle(btVector3* tri, int, int) override {
                SweepTouch touch;
                if (!sweepTriangle(o, d, sweep->length, sweep->radius, fromBt(tri[0]), fromBt(tri[1]), fromBt(tri[2]),
                                   touch))
                    return;
                // Of equal touches the first is kept, as when the ball meets an edge shared by two
                // triangles.
                if (hit && touch.t >= best.t) return;
                hit = true;
                best = touch;
            }
        };
        const btTransform& t = o.getWorldTransform();
        Triangles tris;
        tris.sweep = this;
        tris.o = fromBt(t.invXform(toBt(origin)));
        tris.d = fromBt(t.getBasis().transpose() * toBt(dir));
        // The cube around the ball has the same half size on each axis, so it still encloses the
        // ball in the mesh's rotated frame.
        const btVector3 from = toBt(tris.o), to = toBt(tris.o + tris.d * length), grow(radius, radius, radius);
        // This only selects triangles by their boxes, so a triangle visited here may still be
        // missed by the ball.
        mesh.performConvexcast(&tris, from, to, -grow, grow);
        if (tris.hit) offer(c, tris.best, t);
    }

    // Brings a touch from the shape's frame back to the world. A touch after 2.5 units of a 10
    // unit path becomes fraction 0.25, the measure Bullet's own results use.
    void offer(ColliderRec* c, const SweepTouch& touch, const btTransform& t) {
        const btScalar fraction = length > 0 ? touch.t / length : 0;
        hits->offer(c, fraction, t.getBasis() * toBt(touch.normal), t * toBt(touch.point));
    }
};

// Collects a collider once per contact point, so one collider can appear several times until
// overlapSphere removes the repeats.
struct OverlapHits : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderRec*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.proxyWanted(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The probe can be on either side of the pair, so the other object and its part index must
        // be taken from the same side.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRec* c = filter.world->colliderAt(other, probeFirst ? index1 : index0);
        // Bullet can report points that are near but still apart, with a positive distance. Exact
        // touching, at 0, counts as overlap.
        if (c && cp.getDistance() <= 0 && filter.world->queryAccepts(*c, filter.mask, filter.triggers))
            found.push_back(c);
        return 0;
    }
};

} // namespace

// The layer is read from the owner's object at query time and not from the record's own copy, so
// the answer follows the object's current layer.
bool PhysicsWorld::Impl::queryAccepts(const ColliderRec& c, LayerMask mask, QueryTriggers triggers) const {
    if (c.trigger && triggers == QueryTriggers::Ignore) return false;
    return mask.contains(c.owner->object().layer());
}

// Gives the distance from a world point to the collider's surface, negative inside. The casts use
// it to leave out colliders they start in. The sizes in the record are already scaled, so the
// point is only moved and rotated into the shape's frame.
float PhysicsWorld::Impl::signedDistance(const ColliderRec& c, const btVector3& worldPoint) const {
    btTransform t;
    if (c.objectInWorld) {
        t = c.object->getWorldTransform();
    } else if (c.body && c.child >= 0) {
        // A solid part has no Bullet object of its own; its place is the body's transform followed
        // by the part's offset.
        t = c.body->rb->getWorldTransform() * c.relative;
    } else {
        // A collider that is not placed in the world counts as infinitely far, so the start tests
        // do not drop it.
        return kInfinity;
    }
    Vec3 p = fromBt(t.invXform(worldPoint));
    switch (c.shapeKind) {
    case ColliderShape::Kind::Box: return boxSignedDistance(c.halfExtents, p);
    case ColliderShape::Kind::Sphere: return sphereSignedDistance(c.radius, p);
    case ColliderShape::Kind::Capsule: return capsuleSignedDistance(c.radius, c.halfSegment, c.axis, p);
    case ColliderShape::Kind::Mesh: return kInfinity;
    }
    return kInfinity;
}

// Turns a possibly infinite distance into a finite one, which the casts need to compute an end
// point.
float PhysicsWorld::Impl::reach(const btVector3& from, float maxDistance, float radius) const {
    // Nothing lies beyond the far corner of everything in the world, so an endless
    // cast stops there. The far corner is at least half the box's diagonal away, so a
    // cast no longer than that keeps its length.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // For a world box from -10 to 10 on each axis the half diagonal is about 17.3, so a ray of up
    // to about 18.3 returns here without visiting the corners.
    if (maxDistance <= 0.5f * (hi - lo).length() + radius + 1.f) return maxDistance;
    float far = 0;
    for (int i = 0; i < 8; ++i) {
        btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, (corner - from).length());
    }
    // The radius and one extra unit carry the end past the farthest corner. In the same box, an
    // endless ray from the centre is cut to about 18.3.
    return std::min(maxDistance, far + radius + 1.f);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    if (badQuery(origin, direction, maxDistance, 0)) return false;
    float len = glm::length(direction);
    // Written as negated comparisons so that a NaN would also end the query.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    Impl& w = *impl_;
    // With autoSync the scene's poses are brought over first. Without it, only a pending rebuild
    // is done, and moved objects are met where the last sync left them.
    if (w.autoSync)
        w.prepare(false);
    else if (w.dirty)
        w.rebuild();
    // The direction is brought to length 1, so callers may pass any length and distances still
    // come out in world units.
    btVector3 from = toBt(origin), dir = toBt(direction / len);
    float dist = w.reach(from, maxDistance, 0);
    RayHits cb;
    cb.filter = {&w, mask, triggers};
    cb.from = from;
    // The exact cast: the default one stops short of curved surfaces by millimetres.
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.world.rayTest(from, from + dir * dist, cb);
    if (!cb.best) return false;
    if (hit) {
        // The fraction belongs to the shortened length, not to maxDistance: with dist 20 and
        // fraction 0.25 the hit is 5 away, even for an endless cast.
        float d = dist * cb.m_closestHitFraction;
        hit->distance = d;
        hit->point = fromBt(from + dir * d);
        hit->normal = glm::normalize(fromBt(cb.normal));
        hit->collider = Handle<Collider>(cb.best->owner);
    }
    return true;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    if (badQuery(origin, direction, maxDistance, radius)) return false;
    // A ball with no size is a ray, so zero and negative radii are handed to raycast.
    if (!(radius > 0)) return raycast(origin, direction, hit, maxDistance, mask, triggers);
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    Impl& w = *impl_;
    if (w.autoSync)
        w.prepare(false);
    else if (w.dirty)
        w.rebuild();
    btVector3 from = toBt(origin), dir = toBt(direction / len);
    float dist = w.reach(from, maxDistance, radius);
    btSphereShape ball(radius);
    SweepHits cb;
    cb.filter = {&w, mask, triggers};
    cb.from = from;
    cb.radius = radius;
    SphereSweep sweep(cb, ball, from, from + dir * dist, radius);
    const btVector3 grow(radius, radius, radius);
    // The boxes are widened by the radius on each side, so the walk also finds objects that the
    // ball grazes while its centre line passes them by.
    w.broadphase.rayTest(from, from + dir * dist, sweep, -grow, grow);
    if (!cb.best) return false;
    if (hit) {
        // This is how far the ball's centre travels, not the distance to the touching point. A
        // ball of radius 0.5 dropped from height 3 onto a floor at 0 reports 2.5, with its point
        // at height 0.
        hit->distance = dist * cb.m_closestHitFraction;
        hit->point = fromBt(cb.point);
        hit->normal = glm::normalize(fromBt(cb.normal));
        hit->collider = Handle<Collider>(cb.best->owner);
    }
    return true;
}

// Returns borrowed pointers to the colliders that touch the ball, each once and in joining order.
// A refused query or a radius that is not positive gives an empty list.
std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    // An overlap has no direction or distance, so zeros stand in for them; badQuery checks only
    // that they are valid numbers.
    if (badQuery(center, Vec3(0), 0, radius) || !(radius > 0)) return out;
    Impl& w = *impl_;
    if (w.autoSync)
        w.prepare(false);
    else if (w.dirty)
        w.rebuild();
    btSphereShape ball(radius);
    // The probe and its shape live on the stack and are not added to the world, so there is
    // nothing to remove afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapHits cb;
    cb.filter = {&w, mask, triggers};
    cb.probe = &probe;
    w.world.contactTest(&probe, cb);
    // Sorting by id makes the order independent of how Bullet walks its pairs, and puts repeats
    // side by side, which std::unique needs.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.reserve(cb.found.size());
    for (ColliderRec* c : cb.found) out.push_back(c->owner);
    return out;
}

} // namespace eng
