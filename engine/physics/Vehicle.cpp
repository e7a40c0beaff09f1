// Raycast vehicles: Bullet's raycast vehicle on one of our bodies, with wheel rays
// that see the world as our queries do.
#include "engine/physics/Vehicle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace {

float finiteOr0(float f) { return std::isfinite(f) ? f : 0.f; }

// Negative values count as well, so reverse drive or a left turn also wakes the chassis.
bool anyNonZero(const std::vector<float>& v) {
    return std::any_of(v.begin(), v.end(), [](float f) { return f != 0; });
}

// Keeps the nearest hit along one wheel's ray. Both pointers must be set before rayTest, because
// the filter below dereferences them for each candidate.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const PhysicsWorld::Impl* world = nullptr;
    const BodyRec* chassis = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ProxyRec* r = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!r || r->trigger) return false;
        if (r->body == chassis) return false; // the car itself and whatever rides on it
        // Each layer has a 32-bit mask of the layers it meets. For a chassis on layer 3 and an
        // object on layer 5, this reads bit 5 of matrix[3]; masking with 31 keeps index and shift
        // in range.
        return ((world->matrix[chassis->layer & 31] >> (r->layer & 31)) & 1u) != 0;
    }
};

} // namespace

// Bullet calls this for each wheel during updateVehicle. A null return means the wheel hangs in
// the air.
void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    if (!world || !chassis) return nullptr;
    WheelRay ray(from, to);
    ray.world = world;
    ray.chassis = chassis;
    world->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    // Bullet derives the spring length from this fraction. With a 0.3 m rest length and a 0.4 m
    // radius the ray is 0.7 m long, so 0.9 means 0.63 m to the ground and a spring of 0.23 m.
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet only asks whether something was hit; the ground counts as fixed.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

// ---- the world's side -----------------------------------------------------------------

void PhysicsWorld::Impl::removeVehicle(VehicleRec& v) {
    // The record is destroyed below, so its owner's pointers are cleared first and the Vehicle
    // reads as detached.
    if (v.owner) {
        v.owner->rec_ = nullptr;
        v.owner->world_ = nullptr;
    }
    // Copied out because moving another record into this slot destroys v.
    size_t slot = v.slot;
    if (slot >= vehicles.size() || vehicles[slot].get() != &v) return;
    // The last record fills the gap, which avoids shifting the rest but changes their order.
    // Removing slot 0 of three moves the record at 2 to 0, and its slot number must follow or its
    // own removal would fail the check above.
    if (slot + 1 != vehicles.size()) {
        vehicles[slot] = std::move(vehicles.back());
        vehicles[slot]->slot = slot;
    }
    vehicles.pop_back();
}

// btRaycastVehicle holds a raw pointer to the Bullet body it was built on, so it has to go when
// that body does. The record and its controls stay, and updateVehicles builds a new one once the
// chassis is back in the world.
void PhysicsWorld::Impl::dropVehicles(BodyRec& b) {
    for (auto& v : vehicles) {
        if (v->builtOn != &b) continue;
        v->raycast.reset();
        v->builtOn = nullptr;
        v->raycaster.chassis = nullptr;
        std::fill(v->grounded.begin(), v->grounded.end(), 0);
    }
}

void PhysicsWorld::Impl::buildVehicle(VehicleRec& v, BodyRec& b) {
    const VehicleTuning& t = v.tuning;
    btRaycastVehicle::btVehicleTuning bt;
    bt.m_suspensionStiffness = t.suspensionStiffness;
    bt.m_suspensionCompression = t.dampingCompression;
    bt.m_suspensionDamping = t.dampingRelaxation;
    // Bullet takes the travel in centimetres: 0.3 m becomes 30.
    bt.m_maxSuspensionTravelCm = t.suspensionTravel * 100;
    bt.m_frictionSlip = t.frictionSlip;
    bt.m_maxSuspensionForce = t.maxSuspensionAcceleration * b.owner->mass_;

    v.raycaster.world = this;
    v.raycaster.chassis = &b;
    v.raycast = std::make_unique<btRaycastVehicle>(bt, b.rb.get(), &v.raycaster);
    v.raycast->setCoordinateSystem(0, 1, 2); // right X, up Y, forward Z
    // Mounts are in the object's space, so they scale with it; the body's frame is
    // the object's position and rotation.
    Vec3 scale = glm::abs(b.pose.scale);
    for (const WheelSpec& w : v.wheels) {
        // Only the mount scales: at scale 2, (1, 0, 2) becomes (2, 0, 4), while radius and rest
        // length stay in metres. A mount at z of exactly 0 counts as a rear wheel.
        btWheelInfo& info = v.raycast->addWheel(toBt(w.mount * scale), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                w.suspensionRest, w.radius, bt, w.mount.z > 0);
        // Bullet's tuning struct has no roll influence, so it is set on each wheel.
        info.m_rollInfluence = t.rollInfluence;
        info.m_wheelsDampingCompression = t.dampingCompression;
        info.m_wheelsDampingRelaxation = t.dampingRelaxation;
    }
    v.builtOn = &b;
}

void PhysicsWorld::Impl::updateVehicles(float dt) {
    for (auto& vp : vehicles) {
        VehicleRec& v = *vp;
        RigidBody* rb = v.chassis.get();
        BodyRec* b = rb ? rb->rec_ : nullptr;
        // The chassis may have been destroyed or disabled since attach; the vehicle then waits in
        // the list.
        if (!b || !b->inWorld) continue;
        if (!v.raycast) buildVehicle(v, *b);
        if (!b->dynamic) {
            std::fill(v.grounded.begin(), v.grounded.end(), 0);
            continue;
        }
        btRigidBody& body = *b->rb;
        // Brakes alone keep nothing awake: a parked car holds its brakes.
        if (anyNonZero(v.motor) || anyNonZero(v.steering)) body.activate(true);
        // A resting car sleeps like any body; its springs would only pile up speed
        // on a body that does not move.
        if (!body.isActive()) continue;
        btRaycastVehicle& car = *v.raycast;
        // The springs carry the chassis's mass as it is now (a loaded bus is heavier).
        const float maxSpring = v.tuning.maxSuspensionAcceleration * b->owner->mass_;
        // Wheels were added in the order of v.wheels, so Bullet's index i matches the same index
        // in the control arrays.
        for (int i = 0; i < car.getNumWheels(); ++i) {
            size_t k = static_cast<size_t>(i);
            btWheelInfo& info = car.getWheelInfo(i);
            info.m_maxSuspensionForce = maxSpring;
            car.setSteeringValue(v.steering[k], i);
            car.applyEngineForce(v.motor[k], i);
            // A brake of 3000 N at a step of 0.02 s is passed as 60 N s.
            car.setBrake(v.brake[k] * dt, i); // Bullet brakes by an impulse per step
        }
        // Casts the wheel rays and applies spring, drive and grip impulses, so the controls must
        // be in place before it and contacts can be read only after it.
        car.updateVehicle(dt);
        // A sleeping chassis does not get this far, so a parked car keeps the contacts of its last
        // awake step.
        for (int i = 0; i < car.getNumWheels(); ++i)
            v.grounded[static_cast<size_t>(i)] = car.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    }
}

// ---- the component's side ---------------------------------------------------------------

Vehicle::~Vehicle() { detach(); }

// The old attachment goes first, so it is lost even when there is no world and this returns false.
// Bullet's vehicle is not built here but in the first updateVehicles that finds the chassis in the
// world.
bool Vehicle::attach(RigidBody& chassis, const std::vector<WheelSpec>& wheels, const VehicleTuning& tuning) {
    detach();
    PhysicsWorld* w = PhysicsWorld::get();
    if (!w) return false;
    auto rec = std::make_unique<VehicleRec>();
    rec->owner = this;
    rec->chassis = Handle<RigidBody>(&chassis);
    rec->tuning = tuning;
    for (const WheelSpec& s : wheels) {
        WheelSpec ok = s;
        if (!isFinite(ok.mount)) ok.mount = Vec3(0);
        // The negated comparison catches NaN, and isFinite catches infinity. A radius of 0 or -1
        // becomes 0.4, while a rest length of 0 is accepted.
        if (!(ok.radius > 0) || !isFinite(ok.radius)) ok.radius = 0.4f;
        if (!(ok.suspensionRest >= 0) || !isFinite(ok.suspensionRest)) ok.suspensionRest = 0.3f;
        rec->wheels.push_back(ok);
    }
    // These arrays match wheels in length, which lets validWheel guard them all with one check.
    size_t n = rec->wheels.size();
    rec->steering.assign(n, 0);
    rec->motor.assign(n, 0);
    rec->brake.assign(n, 0);
    rec->grounded.assign(n, 0);
    PhysicsWorld::Impl& impl = w->impl();
    rec->slot = impl.vehicles.size();
    // The raw pointer stays good after the move, since moving a unique_ptr or growing the vector
    // does not relocate the record.
    rec_ = rec.get();
    world_ = w;
    impl.vehicles.push_back(std::move(rec));
    return true;
}

void Vehicle::detach() {
    if (rec_ && world_) world_->impl().removeVehicle(*rec_);
    rec_ = nullptr;
    world_ = nullptr;
}

int Vehicle::wheelCount() const { return rec_ ? static_cast<int>(rec_->wheels.size()) : 0; }

namespace {

// Also covers a null record, so the accessors can be called while detached.
bool validWheel(const VehicleRec* r, int wheel) {
    return r && wheel >= 0 && static_cast<size_t>(wheel) < r->wheels.size();
}

} // namespace

void Vehicle::setSteering(int wheel, float radians) {
    if (validWheel(rec_, wheel)) rec_->steering[static_cast<size_t>(wheel)] = finiteOr0(radians);
}

void Vehicle::setMotorForce(int wheel, float newtons) {
    if (validWheel(rec_, wheel)) rec_->motor[static_cast<size_t>(wheel)] = finiteOr0(newtons);
}

void Vehicle::setBrakeForce(int wheel, float newtons) {
    // A negative brake becomes 0, so it cannot push the car.
    if (validWheel(rec_, wheel)) rec_->brake[static_cast<size_t>(wheel)] = std::max(0.f, finiteOr0(newtons));
}

float Vehicle::steering(int wheel) const {
    return validWheel(rec_, wheel) ? rec_->steering[static_cast<size_t>(wheel)] : 0.f;
}

float Vehicle::motorForce(int wheel) const {
    return validWheel(rec_, wheel) ? rec_->motor[static_cast<size_t>(wheel)] : 0.f;
}

float Vehicle::brakeForce(int wheel) const {
    return validWheel(rec_, wheel) ? rec_->brake[static_cast<size_t>(wheel)] : 0.f;
}

bool Vehicle::wheelGrounded(int wheel) const {
    return validWheel(rec_, wheel) && rec_->grounded[static_cast<size_t>(wheel)] != 0;
}

int Vehicle::groundedWheels() const {
    if (!rec_) return 0;
    return static_cast<int>(std::count(rec_->grounded.begin(), rec_->grounded.end(), 1));
}

Vec3 Vehicle::wheelPosition(int wheel) const {
    RigidBody* rb = rec_ ? rec_->chassis.get() : nullptr;
    if (!rb) return Vec3(0);
    SceneObject& o = rb->object();
    if (!validWheel(rec_, wheel)) return o.position();
    if (btRaycastVehicle* car = rec_->raycast.get()) {
        // Recomputed on each call so the wheel follows a chassis that moved since the last step;
        // false takes the body's own transform, not the interpolated one.
        car->updateWheelTransform(wheel, false);
        return fromBt(car->getWheelTransformWS(wheel).getOrigin());
    }
    // No wheels in the world: hanging at rest under the mount.
    const WheelSpec& w = rec_->wheels[static_cast<size_t>(wheel)];
    // For an unrotated, unscaled chassis at the origin, a mount of (1, 0, 2) with a rest length of
    // 0.3 gives (1, -0.3, 2).
    return o.transformPoint(w.mount) - o.up() * w.suspensionRest;
}

Quat Vehicle::wheelRotation(int wheel) const {
    RigidBody* rb = rec_ ? rec_->chassis.get() : nullptr;
    if (!rb) return Quat(1, 0, 0, 0);
    if (validWheel(rec_, wheel)) {
        if (btRaycastVehicle* car = rec_->raycast.get()) {
            car->updateWheelTransform(wheel, false);
            return glm::normalize(fromBt(car->getWheelTransformWS(wheel).getRotation()));
        }
    }
    return rb->object().rotation();
}

} // namespace eng
