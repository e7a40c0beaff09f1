/*
 * Translates layer masks and constraints between JSON and bit sets, and carries the static physics
 * calls to the world that PhysicsWorld::get() returns. The forwarders look the world up anew on
 * every call and keep no state of their own. When there is none, setters do nothing, casts and
 * overlaps find nothing, and gravity and layersCollide answer with fixed defaults. The
 * registration at the end binds component types to their names and publishes gravity through the
 * same forwarder.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Dump.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace eng {

// ---- value types ---------------------------------------------------------------------

LayerMask LayerMask::defaultRaycast() { return LayerMask(Layers::defaultRaycastMask()); }

// Unknown names are passed over without a report, unlike in the JSON reader below, which fails on
// them. A repeated name sets the same bit again and changes nothing.
LayerMask LayerMask::named(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) {
        int i = Layers::index(std::string(n));
        // Index 3 sets 1u << 3, which is 8. A negative index must not reach the shift, where it
        // would be undefined behaviour.
        if (i >= 0) m.bits |= 1u << i;
    }
    return m;
}

void FieldCodec<LayerMask>::read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Held in 64 bits so that a mask with its top bit set, such as 0x80000000, stays positive
        // and passes the range test.
        long long x = j.get<long long>();
        if (x < 0 || x > 0xffffffffll) {
            // A mask of every layer is often written as -1.
            if (x != -1) ctx.fail("layer mask out of range");
            x = 0xffffffffll;
        }
        v.bits = static_cast<uint32_t>(x);
        return;
    }
    if (!j.is_array()) ctx.fail("expected a layer mask: a number or a list of layer names");
    // Built aside, so v is assigned only once the whole list has been read.
    LayerMask m;
    for (const auto& e : j) {
        if (!e.is_string()) ctx.fail("expected a layer name");
        int i = Layers::index(e.get<std::string>());
        if (i < 0) ctx.fail("unknown layer '" + e.get<std::string>() + "'");
        m.bits |= 1u << i;
    }
    v = m;
}

namespace {
// One row ties a name to its bits. Reading looks a name up here, and writing walks the rows in
// order, so the order decides which names are written.
struct ConstraintName {
    const char* name;
    Constraints bits;
};
// Composite names first, so that writing prefers them.
constexpr ConstraintName kConstraintNames[] = {
    {"FreezeAll", Constraints::FreezeAll},
    {"FreezePosition", Constraints::FreezePosition},
    {"FreezeRotation", Constraints::FreezeRotation},
    {"FreezePositionX", Constraints::FreezePositionX},
    {"FreezePositionY", Constraints::FreezePositionY},
    {"FreezePositionZ", Constraints::FreezePositionZ},
    {"FreezeRotationX", Constraints::FreezeRotationX},
    {"FreezeRotationY", Constraints::FreezeRotationY},
    {"FreezeRotationZ", Constraints::FreezeRotationZ},
    {"None", Constraints::None},
};
} // namespace

// Takes raw bits as a number, a single name, or a list of names whose bits are joined. An empty
// list gives None.
void FieldCodec<Constraints>::read(const nlohmann::json& j, Constraints& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        long long x = j.get<long long>();
        if (x < 0 || x > static_cast<long long>(Constraints::FreezeAll)) ctx.fail("constraints out of range");
        v = static_cast<Constraints>(x);
        return;
    }
    if (j.is_string()) {
        // A lone name becomes a list of one and is read again, so "FreezeAll" and ["FreezeAll"]
        // share one lookup. The second call gets an array and cannot recurse further.
        nlohmann::json list = nlohmann::json::array({j});
        read(list, v, ctx);
        return;
    }
    if (!j.is_array()) ctx.fail("expected constraints: a number or a list of names");
    Constraints c = Constraints::None;
    for (const auto& e : j) {
        if (!e.is_string()) ctx.fail("expected a constraint name");
        const std::string& s = e.get_ref<const std::string&>();
        bool known = false;
        for (const ConstraintName& n : kConstraintNames)
            if (s == n.name) {
                c = c | n.bits;
                known = true;
            }
        if (!known) ctx.fail("unknown constraint '" + s + "'");
    }
    v = c;
}

// Takes names greedily from the top of the table. For FreezePosition joined with FreezeRotationX,
// FreezeAll does not fit, FreezePosition is written and its bits are removed, and then only
// FreezeRotationX is left to write.
nlohmann::json FieldCodec<Constraints>::write(const Constraints& v) {
    nlohmann::json out = nlohmann::json::array();
    Constraints left = v;
    for (const ConstraintName& n : kConstraintNames) {
        // None has no bits to look for, so it is skipped and a value without constraints becomes
        // an empty list, which reads back as None.
        if (n.bits == Constraints::None || !hasAll(left, n.bits)) continue;
        out.push_back(n.name);
        // Without this, the single-axis names would be written again after the composite that
        // covers them.
        left = left & ~n.bits;
    }
    return out;
}

// The handle is resolved on each call, so the answer can turn null after the hit was recorded.
SceneObject* RaycastHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

RigidBody* RaycastHit::rigidBody() const {
    Collider* c = collider.get();
    return c ? c->attachedBody() : nullptr;
}

// ---- the facade ----------------------------------------------------------------------

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::get();
    // The fallback equals the gravity that PhysicsWorld::Impl starts with.
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(const Vec3& g) {
    // With no world the value is dropped, not kept for a later one.
    if (PhysicsWorld* w = PhysicsWorld::get()) w->setGravity(g);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    // The flag is turned round, because the world stores which layers collide: ignoring layers 8
    // and 9 sets their entry to false.
    if (PhysicsWorld* w = PhysicsWorld::get()) w->setLayersCollide(a, b, !ignore);
}

bool Physics::layersCollide(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::get();
    // Without a world, two layers from 0 to 31 count as colliding, while -1 or 32 gives false.
    return w ? w->layersCollide(a, b) : (a >= 0 && a < 32 && b >= 0 && b < 32);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::get();
    // With no world the call stops here and leaves *hit untouched.
    return w && w->raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit, float maxDistance,
                         LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::get();
    return w && w->sphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::get();
    return w ? w->overlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

void Physics::syncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::get()) w->syncTransforms();
}

// Gravity goes to the dump as a callback, so it is read when that callback runs.
void registerPhysics(Registry& r) {
    r.add<RigidBody>("RigidBody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<Collider2D>("Collider2D");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<HingeJoint>("HingeJoint");
    r.add<ConeTwistJoint>("ConeTwistJoint");
    r.add<DistanceJoint>("DistanceJoint");
    r.add<PathHold>("PathHold");
    // The world's settings in the runner's dump: "physics": {"gravity": [x, y, z]}.
    addDumpSection("physics", [] { return nlohmann::json{{"gravity", FieldCodec<Vec3>::write(Physics::gravity())}}; });
}

} // namespace eng
