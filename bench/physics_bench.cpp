// Physics: our fixed step against a bare Bullet world stepping the same bodies, and
// the cost of a ray against more and more static colliders.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/kits/CarPhysics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace {

// CPU time of this thread: on a shared machine, wall time also counts the turns other
// programs take.
double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// 1,000 crates on a 40 x 25 grid fall through 1,000 trigger volumes onto a floor.
constexpr int kCrates = 1000;
constexpr int kColumns = 40;
constexpr float kSpacing = 2.f;
constexpr float kDropHeight = 4.f;
constexpr float kVolumeHeight = 2.f;
constexpr int kSteps = 150; // 3 s: the fall, the landing and the settling
constexpr float kStep = 0.02f;

eng::Vec3 cratePlace(int i) {
    return eng::Vec3((i % kColumns) * kSpacing, kDropHeight + (i % 7) * 0.1f, (i / kColumns) * kSpacing);
}

// What a trigger volume's game component would do: count what passes through.
class PassCounter : public eng::Component {
public:
    static inline int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(eng::Collider&) override { ++enters; }
    void onTriggerStay(eng::Collider&) override { ++stays; }
    void onTriggerExit(eng::Collider&) override { ++exits; }
};

// CPU seconds per fixed step of one drop in our runtime; false when a crate missed its
// volume.
bool engineDrop(double& perStep) {
    {
        eng::Runtime rt;
        rt.addSceneSource("Drop", R"({"objects":[]})");
        rt.loadSceneNow("Drop");
        eng::Scene& scene = *rt.activeScene();
        eng::SceneObject& floor = scene.createObject("Floor");
        floor.setPosition(eng::Vec3(40, -0.5f, 25));
        floor.addComponent<eng::BoxCollider>()->setSize(eng::Vec3(100, 1, 70));
        for (int i = 0; i < kCrates; ++i) {
            eng::SceneObject& v = scene.createObject("Volume");
            eng::Vec3 p = cratePlace(i);
            v.setPosition(eng::Vec3(p.x, kVolumeHeight, p.z));
            auto* c = v.addComponent<eng::BoxCollider>();
            c->setSize(eng::Vec3(1.5f, 0.5f, 1.5f));
            c->setTrigger(true);
            v.addComponent<PassCounter>();
        }
        for (int i = 0; i < kCrates; ++i) {
            eng::SceneObject& crate = scene.createObject("Crate");
            crate.setPosition(cratePlace(i));
            crate.addComponent<eng::RigidBody>();
            crate.addComponent<eng::BoxCollider>();
        }
        eng::PhysicsWorld::get()->syncTransforms(); // everything built before the clock starts
        PassCounter::enters = PassCounter::stays = PassCounter::exits = 0;
        double start = cpuSeconds();
        for (int s = 0; s < kSteps; ++s) rt.frame(kStep);
        perStep = (cpuSeconds() - start) / kSteps;
    }
    return PassCounter::enters == kCrates && PassCounter::exits == kCrates;
}

void BM_FixedStep_Engine(benchmark::State& state) {
    eng::registerPhysics(eng::Registry::instance());
    for (auto _ : state) {
        double perStep = 0;
        if (!engineDrop(perStep)) state.SkipWithError("not every crate passed through its volume");
        state.SetIterationTime(perStep);
    }
    state.counters["enters"] = PassCounter::enters;
    state.counters["stays"] = PassCounter::stays;
}
BENCHMARK(BM_FixedStep_Engine)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// The same bodies in Bullet alone, set up as our world sets them up.
double bareDrop() {
    {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        btBoxShape floorShape(btVector3(50, 0.5f, 35)), volumeShape(btVector3(0.75f, 0.25f, 0.75f)),
            crateShape(btVector3(0.5f, 0.5f, 0.5f));
        std::vector<std::unique_ptr<btCollisionObject>> statics;
        std::vector<std::unique_ptr<btRigidBody>> crates;
        auto addStatic = [&](btCollisionShape* shape, const btVector3& at, int flags) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            o->setCollisionFlags(flags);
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            o->forceActivationState(ISLAND_SLEEPING);
            statics.push_back(std::move(o));
        };
        addStatic(&floorShape, btVector3(40, -0.5f, 25), btCollisionObject::CF_STATIC_OBJECT);
        for (int i = 0; i < kCrates; ++i) {
            eng::Vec3 p = cratePlace(i);
            addStatic(&volumeShape, btVector3(p.x, kVolumeHeight, p.z),
                      btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btVector3 inertia;
        crateShape.calculateLocalInertia(1, inertia);
        // Our default angular drag of 0.05, as damping per step.
        float angularDamping = 1.f - std::pow(1.f + 0.05f * kStep, -1.f / kStep);
        for (int i = 0; i < kCrates; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crateShape, inertia);
            auto rb = std::make_unique<btRigidBody>(info);
            eng::Vec3 p = cratePlace(i);
            rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            rb->setDamping(0, angularDamping);
            world.addRigidBody(rb.get());
            crates.push_back(std::move(rb));
        }
        double start = cpuSeconds();
        for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 0, kStep);
        double perStep = (cpuSeconds() - start) / kSteps;
        for (auto& rb : crates) world.removeRigidBody(rb.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
        return perStep;
    }
}

void BM_FixedStep_BareBullet(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(bareDrop());
}
BENCHMARK(BM_FixedStep_BareBullet)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// The two taken in turns, so that both meet the same load from other programs; the
// fastest drop of each stands for it. The time is ours, "ratio" the goal's figure.
void BM_FixedStep_Ratio(benchmark::State& state) {
    eng::registerPhysics(eng::Registry::instance());
    double bestEngine = 1e9, bestBare = 1e9;
    for (auto _ : state) {
        double perStep = 0;
        if (!engineDrop(perStep)) state.SkipWithError("not every crate passed through its volume");
        bestEngine = std::min(bestEngine, perStep);
        bestBare = std::min(bestBare, bareDrop());
        state.SetIterationTime(perStep);
    }
    state.counters["engine_us"] = bestEngine * 1e6;
    state.counters["bare_us"] = bestBare * 1e6;
    state.counters["ratio"] = bestEngine / bestBare;
}
BENCHMARK(BM_FixedStep_Ratio)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(9);

// Static boxes scattered over a level that grows with them (one box per 40 m² of
// ground, up to 20 m high), and rays of up to 60 m from random places in random
// directions. A bigger level, not a denser one: what the broadphase should make cheap.
void raycasts(benchmark::State& state, bool autoSync, bool moveEach = false) {
    eng::registerPhysics(eng::Registry::instance());
    const int n = static_cast<int>(state.range(0));
    const float side = std::sqrt(40.f * n);
    eng::Runtime rt;
    rt.addSceneSource("Field", R"({"objects":[]})");
    rt.loadSceneNow("Field");
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(0, side), up(0, 20), unit(-1, 1);
    eng::SceneObject* block = nullptr;
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& o = rt.activeScene()->createObject("Block");
        o.setPosition(eng::Vec3(across(rng), up(rng), across(rng)));
        o.addComponent<eng::BoxCollider>();
        block = &o;
    }
    const eng::Vec3 home = block->position();
    eng::PhysicsWorld& world = *eng::PhysicsWorld::get();
    world.setAutoSyncTransforms(autoSync);
    world.syncTransforms();
    rt.frame(0.02f); // one step settles the broadphase as play would
    std::vector<eng::Vec3> from(1024), dir(1024);
    for (size_t i = 0; i < from.size(); ++i) {
        from[i] = eng::Vec3(across(rng), up(rng), across(rng));
        dir[i] = eng::Vec3(unit(rng), unit(rng) * 0.2f, unit(rng));
    }
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        if (moveEach) block->setPosition(home + eng::Vec3(0, (i & 1) ? 0.5f : 0.f, 0));
        eng::RaycastHit hit;
        hits += world.raycast(from[i], dir[i], &hit, 60.f);
        i = (i + 1) & 1023;
    }
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

// As game code gets it: every query first brings moved colliders up to date.
void BM_Raycast(benchmark::State& state) { raycasts(state, true); }
// The cast alone, for a scene that syncs by hand.
void BM_Raycast_NoAutoSync(benchmark::State& state) { raycasts(state, false); }
// One collider moved before every ray: each query looks over every record once, to
// find the one that moved.
void BM_Raycast_AfterEachMove(benchmark::State& state) { raycasts(state, true, true); }
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_NoAutoSync)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_AfterEachMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N cars on one floor, all at full throttle and half lock: one step of the world with
// their four wheel rays each, the springs and the tyres.
void BM_Cars(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::Runtime rt;
    rt.addSceneSource("Lot", R"({"objects":[]})");
    rt.loadSceneNow("Lot");
    eng::Scene& scene = *rt.activeScene();
    eng::SceneObject& floor = scene.createObject("Floor");
    floor.setPosition(eng::Vec3(0, -0.5f, 0));
    floor.addComponent<eng::BoxCollider>()->setSize(eng::Vec3(2000, 1, 2000));
    std::vector<eng::CarPhysics*> cars;
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& car = scene.createObject("Car");
        car.setPosition(eng::Vec3((i % 20) * 8.f - 80, 0.9f, (i / 20) * 12.f - 300));
        car.addComponent<eng::RigidBody>()->setMass(1200);
        car.addComponent<eng::BoxCollider>()->setSize(eng::Vec3(1.8f, 0.8f, 4.2f));
        cars.push_back(car.addComponent<eng::CarPhysics>());
    }
    for (int s = 0; s < 25; ++s) rt.frame(kStep); // on their wheels
    for (eng::CarPhysics* c : cars) c->drive(0.5f, 1, 1, 0);
    for (auto _ : state) {
        double start = cpuSeconds();
        rt.frame(kStep);
        state.SetIterationTime(cpuSeconds() - start);
    }
    int grounded = 0;
    for (eng::CarPhysics* c : cars) grounded += c->vehicle().groundedWheels();
    if (grounded < 3 * n) state.SkipWithError("the cars left the ground");
}
BENCHMARK(BM_Cars)->Arg(8)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// A kid's ragdoll (the content's: eleven bodies, ten joints) dropped where the kid stood
// and nudged: the time is one fixed step's, the average over the 3 s it takes to fall
// and settle on the ground.
void BM_RagdollSettling(benchmark::State& state) {
    eng::registerPhysics(eng::Registry::instance());
    eng::registerRender(eng::Registry::instance());
    constexpr int kSettleSteps = 150;
    for (auto _ : state) {
        eng::Runtime rt;
        rt.addSceneSource("Yard", R"({"objects":[{"name":"Ground","position":[0,-0.5,0],
            "components":[{"type":"BoxCollider","size":[60,1,60]}]}]})");
        rt.loadSceneNow("Yard");
        eng::SceneObject* doll = rt.instantiate("BoyRagdoll");
        if (!doll) {
            state.SkipWithError("no BoyRagdoll prefab");
            return;
        }
        doll->setPosition(eng::Vec3(0, 1, 0));
        doll->find("Spine")->getComponent<eng::RigidBody>()->setVelocity(eng::Vec3(2, 0, 1));
        rt.frame(kStep); // joins the world
        double start = cpuSeconds();
        for (int s = 0; s < kSettleSteps; ++s) rt.frame(kStep);
        state.SetIterationTime((cpuSeconds() - start) / kSettleSteps);
        if (doll->find("Hips")->position().y > 0.6f) state.SkipWithError("the ragdoll did not fall");
    }
}
BENCHMARK(BM_RagdollSettling)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
