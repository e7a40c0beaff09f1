// Animation and navigation costs per frame: a crowd of animated characters, a crowd
// of chasing agents on a town-sized mesh, and building that mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// ---- 100 animators, 3 layers ----

// A 12-bone character: every clip turns and shifts every bone a little.
std::string boneClip(float amplitude, float length, bool loop) {
    // Collects the curves as a comma-separated JSON list, two for each bone: rotation, then
    // position.
    std::string curves;
    for (int b = 0; b < 12; ++b) {
        // These paths must match the tree built by character(): Hips at the top and Bone1 to
        // Bone11 directly beneath it.
        const std::string path = b == 0 ? "Hips" : "Hips/Bone" + std::to_string(b);
        // The swing varies by bone in a cycle of three: an amplitude of 5 gives 5, 10, 15, then 5
        // again.
        const std::string a = std::to_string(amplitude * static_cast<float>(1 + b % 3));
        if (!curves.empty()) curves += ",";
        // The curve peaks halfway and comes back to its first value at the end, so a looping clip
        // wraps without a jump.
        curves += R"({"path":")" + path + R"(","property":"rotation","keys":[{"t":0,"v":[0,0,0]},{"t":)" +
                  std::to_string(length * 0.5f) + R"(,"v":[)" + a + R"(,)" + a + R"(,0]},{"t":)" +
                  std::to_string(length) + R"(,"v":[0,0,0]}]},)";
        // No separator is needed here, because the rotation text above already ends in a comma.
        curves += R"({"path":")" + path +
                  R"(","property":"position","interpolation":"smooth","keys":[{"t":0,"v":[0,0,0]},{"t":)" +
                  std::to_string(length * 0.5f) + R"(,"v":[0,0.05,0]},{"t":)" + std::to_string(length) +
                  R"(,"v":[0,0,0]}]})";
    }
    // Each clip also carries one event at its midpoint, so event dispatch is part of the measured
    // cost. A 2 second clip has it at 1 second.
    return R"({"loop":)" + std::string(loop ? "true" : "false") + R"(,"curves":[)" + curves +
           R"(],"events":[{"time":)" + std::to_string(length * 0.5f) + R"(,"function":"Step"}]})";
}

// The clip names here must match those given to addClipSource, and the parameter names those set
// in the timed loop. Base switches on Speed around 0.5, Arms is masked to four bones and follows
// Wave, and Flinch is additive, entered from any state on Hit and left again at exit time 1.
const char* kCharacterController = R"({
  "parameters":[{"name":"Speed","type":"float"},{"name":"Wave","type":"bool"},{"name":"Hit","type":"trigger"}],
  "layers":[
    {"name":"Base","default":"Idle","states":[
      {"name":"Idle","clip":"Idle","transitions":[{"to":"Run","conditions":[{"parameter":"Speed","mode":"greater","threshold":0.5}],"duration":0.2}]},
      {"name":"Run","clip":"Run","speedParameter":"Speed","transitions":[{"to":"Idle","conditions":[{"parameter":"Speed","mode":"less","threshold":0.5}],"duration":0.2}]}]},
    {"name":"Arms","weight":0.7,"mask":["Hips/Bone1","Hips/Bone2","Hips/Bone3","Hips/Bone4"],"states":[
      {"name":"Rest","clip":"Idle","transitions":[{"to":"Wave","conditions":[{"parameter":"Wave","mode":"if"}],"duration":0.3}]},
      {"name":"Wave","clip":"Wave","transitions":[{"to":"Rest","conditions":[{"parameter":"Wave","mode":"ifNot"}],"duration":0.3}]}]},
    {"name":"Flinch","blending":"additive","weight":0.5,"states":[
      {"name":"None","clip":"Idle"},
      {"name":"Flinch","clip":"Flinch","transitions":[{"to":"None","exitTime":1,"duration":0.1}]}],
     "anyState":[{"to":"Flinch","conditions":[{"parameter":"Hit"}],"duration":0.05}]}]})";

// Receives the clips' midpoint events. It sits on the same object as the Animator.
class Stepper : public Component {
public:
    int steps = 0;
    void Step() { ++steps; }
    // The operation's name has to equal the "function" text that boneClip writes.
    static void reflect(Reflect<Stepper>& r) { r.op("Step", &Stepper::Step); }
};

// Builds one scene object with the Animator on the root and the twelve bones below it. The index
// goes into the name, "C0" to "C99", by which the benchmark finds it again.
std::string character(int i) {
    std::string bones;
    for (int b = 1; b < 12; ++b)
        bones += std::string(b > 1 ? "," : "") + R"({"name":"Bone)" + std::to_string(b) + R"("})";
    return R"({"name":"C)" + std::to_string(i) +
           R"(","components":[{"type":"Animator","controller":"Character"},{"type":"Stepper"}],
        "children":[{"name":"Hips","children":[)" +
           bones + "]}]}";
}

// One iteration is one whole frame of the crowd, including the parameter changes before it. Types,
// clips and controller are all in place before the scene that names them is loaded.
void BM_Animators100x3Layers(benchmark::State& state) {
    Registry::instance().add<Stepper>("Stepper");
    registerAnim(Registry::instance());
    registerNav(Registry::instance());
    registerKits(Registry::instance());
    Runtime rt;
    AnimAssets& assets = *AnimAssets::get();
    assets.addClipSource("Idle", boneClip(5, 2, true));
    assets.addClipSource("Run", boneClip(25, 0.7f, true));
    assets.addClipSource("Wave", boneClip(40, 1.2f, true));
    assets.addClipSource("Flinch", boneClip(15, 0.4f, false));
    assets.addControllerSource("Character", kCharacterController);
    std::string objects;
    for (int i = 0; i < 100; ++i) objects += (i ? "," : "") + character(i);
    rt.addSceneSource("Crowd", R"({"objects":[)" + objects + "]}");
    if (!rt.loadSceneNow("Crowd")) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    // Looked up once here so that the searches by name stay out of the timed loop.
    std::vector<Animator*> anims;
    for (int i = 0; i < 100; ++i) anims.push_back(rt.find("C" + std::to_string(i))->getComponent<Animator>());
    // The fixed seed makes the sequence of choices the same from run to run.
    std::mt19937 rng(7);
    int frame = 0;
    for (auto _ : state) {
        // Each character changes its mind now and then, so fades run all the time.
        for (size_t i = 0; i < anims.size(); ++i) {
            // The index shifts each character's turn: number 0 chooses at frame 0, number 1 at
            // frame 83, since 83 + 7 = 90. As 7 and 90 share no factor, one or two of the hundred
            // choose in a frame. Speed becomes 0, 0.8 or 1.6, which falls on either side of the
            // controller's 0.5 threshold.
            if ((frame + static_cast<int>(i) * 7) % 90 == 0) anims[i]->setFloat("Speed", (rng() % 3) * 0.8f);
            // The different multiplier and period keep these changes, and the hits below, from
            // falling in step with the speed changes. Here at most one character has its turn in a
            // frame.
            if ((frame + static_cast<int>(i) * 11) % 120 == 0) anims[i]->setBool("Wave", rng() % 2 == 0);
            if ((frame + static_cast<int>(i) * 13) % 150 == 0) anims[i]->setTrigger("Hit");
        }
        rt.frame(kDt);
        ++frame;
    }
    state.counters["animators"] = 100;
}
BENCHMARK(BM_Animators100x3Layers)->Unit(benchmark::kMicrosecond);

// ---- navigation on a 200 x 200 m town ----

// On a jittered grid, blocks of buildings with streets between them; the ground is
// 200 x 200 m around them. Buildings are obstacles: the streets are what is walked.
struct Block {
    // The size is the full extent along each axis, not half of it.
    Vec3 centre, size;
};

// The generator is seeded afresh on each call, so the mesh build and the agent benchmark get the
// same town.
std::vector<Block> townBlocks() {
    std::vector<Block> blocks;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> jitter(-2, 2), size(4, 9), height(3, 15);
    for (int x = -4; x <= 4; ++x)
        for (int z = -4; z <= 4; ++z) {
            // Drops 27 of the 81 grid cells and leaves 54 blocks. The test also holds for negative
            // sums, since -3 % 3 is 0.
            if ((x + z) % 3 == 0) continue; // squares and parks
            // Centres are 20 m apart, each moved by up to 2 m, and buildings are at most 9 m wide,
            // so neighbours in a row keep at least 7 m of street between them.
            Vec3 c(static_cast<float>(x) * 20 + jitter(rng), 0, static_cast<float>(z) * 20 + jitter(rng));
            const float h = height(rng);
            // Raising the centre by half the height stands the block on the ground at y = 0.
            blocks.push_back(Block{c + Vec3(0, h * 0.5f, 0), Vec3(size(rng), h, size(rng))});
        }
    return blocks;
}

// The ground box is 1 m thick and centred at -0.5, which puts its walkable top at y = 0.
NavGeometry town() {
    NavGeometry g;
    g.addBox(glm::mat4(1), Vec3(0, -0.5f, 0), Vec3(200, 1, 200), true);
    for (const Block& b : townBlocks()) g.addBox(glm::mat4(1), b.centre, b.size, false);
    return g;
}

// Writes the scene-file counterpart of addBox, so the agents' town can be loaded as objects with
// the same boxes as town(). The name goes into the JSON unescaped and must hold no quotes or
// backslashes.
std::string boxObject(const std::string& name, const Vec3& c, const Vec3& s, bool walkable) {
    auto v = [](const Vec3& p) {
        return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
    };
    return R"({"name":")" + name + R"(","position":)" + v(c) + R"(,"components":[{"type":"NavSurface","walkable":)" +
           (walkable ? "true" : "false") + R"(,"size":)" + v(s) + "}]}";
}

// The geometry is made once outside the loop, so only the build from it is timed. A failed build
// ends the benchmark with its message.
void BM_NavMeshBuild_Town(benchmark::State& state) {
    const NavGeometry g = town();
    const NavBuildSettings settings; // the game's: 0.25 m cells, 64-cell tiles
    int tiles = 0, polys = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = buildNavMesh(g, settings, error);
        if (!mesh) {
            state.SkipWithError(error.c_str());
            return;
        }
        tiles = mesh->tileCount();
        polys = mesh->polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polys;
}
// Real time is measured rather than the main thread's CPU time, so work done on other threads
// would count too.
BENCHMARK(BM_NavMeshBuild_Town)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 agents chasing 20 runners that circle the town along the streets; every agent
// sets its destination every frame through the AI character control.
void BM_NavAgents200_Town(benchmark::State& state) {
    registerAnim(Registry::instance());
    registerNav(Registry::instance());
    registerKits(Registry::instance());
    Runtime rt;
    std::string objects = boxObject("Ground", Vec3(0, -0.5f, 0), Vec3(200, 1, 200), true);
    int n = 0;
    // Ground is already in the list, so each later entry starts with its own comma.
    for (const Block& b : townBlocks())
        objects += "," + boxObject("Block" + std::to_string(n++), b.centre, b.size, false);
    // The runners have no components; moveRunners places them by hand.
    for (int r = 0; r < 20; ++r) objects += R"(,{"name":"Runner)" + std::to_string(r) + R"("})";
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-95, 95);
    // Starting points stay 5 m inside the ground's edge. The remainder shares the agents out
    // evenly, ten to a runner.
    for (int i = 0; i < 200; ++i)
        objects +=
            R"(,{"name":"Agent)" + std::to_string(i) + R"(","position":[)" + std::to_string(pos(rng)) + ",0," +
            std::to_string(pos(rng)) +
            R"(],"components":[{"type":"NavAgent","stoppingDistance":1.5},{"type":"AICharacterControl","target":"Runner)" +
            std::to_string(i % 20) + R"("}]})";
    rt.addSceneSource("Town", R"({"objects":[)" + objects + "]}");
    LogCapture quiet;
    if (!rt.loadSceneNow("Town")) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    // Checked before timing, because without a mesh the frames would run with no paths to follow.
    NavWorld* world = NavWorld::existing();
    if (!world || !world->mesh()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::vector<SceneObject*> runners;
    for (int r = 0; r < 20; ++r) runners.push_back(rt.find("Runner" + std::to_string(r)));
    double t = 0;
    auto moveRunners = [&] {
        for (size_t r = 0; r < runners.size(); ++r) {
            // Runners turn at 0.05 radians a second, spaced 0.314 apart, about a twentieth of a
            // circle, so they spread around the whole town. Radii run from 30 to 87 m, inside the
            // ground's 100 m half-width.
            const double a = t * 0.05 + static_cast<double>(r) * 0.314;
            const float radius = 30.0f + 3.0f * static_cast<float>(r);
            Vec3 p(radius * static_cast<float>(std::cos(a)), 0, radius * static_cast<float>(std::sin(a)));
            // p is both the point asked about and the place the answer is written.
            world->samplePosition(p, 10, &p); // runners keep to the streets
            runners[r]->setPosition(p);
        }
        // Time advances with each call, so this must be called once per frame to keep the runners'
        // speed right.
        t += kDt;
    };
    for (int i = 0; i < 120; ++i) { // everyone has a path and is on the move
        moveRunners();
        rt.frame(kDt);
    }
    for (auto _ : state) {
        moveRunners();
        rt.frame(kDt);
    }
    // Counted after timing, as a check on the load: a low number means few agents were following a
    // path when the run ended.
    int walking = 0;
    for (int i = 0; i < 200; ++i)
        if (NavAgent* a = rt.find("Agent" + std::to_string(i))->getComponent<NavAgent>(); a && a->hasPath()) ++walking;
    state.counters["agents_with_a_path"] = walking;
}
BENCHMARK(BM_NavAgents200_Town)->Unit(benchmark::kMicrosecond);

// ---- the third-person player ----

// One player walking in circles with the orbit camera, among 400 static boxes: the
// controller's own cost per frame (ground probes, camera ray) on top of its physics.
void BM_ThirdPersonPlayerFrame(benchmark::State& state) {
    // This scene also uses colliders, a rigid body and a camera, so more modules are registered
    // than for the crowds above.
    registerAnim(Registry::instance());
    registerNav(Registry::instance());
    registerKits(Registry::instance());
    registerPhysics(Registry::instance());
    registerRender(Registry::instance());
    registerAudio(Registry::instance());
    registerPlatform(Registry::instance());
    Runtime rt;
    std::string boxes;
    for (int i = 0; i < 400; ++i) {
        // Lays the boxes out 10 m apart in 20 columns and 20 rows, from (-100, -100) for the first
        // to (90, 90) for the last. The player starts at (5, 5), midway between four of them.
        const int x = (i % 20) * 10 - 100, z = (i / 20) * 10 - 100;
        boxes += R"(,{"name":"B)" + std::to_string(i) + R"(","position":[)" + std::to_string(x) + ",1," +
                 std::to_string(z) + R"(],"components":[{"type":"BoxCollider","size":[1,2,1]}]})";
    }
    rt.addSceneSource("Walk", R"({"objects":[
      {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]},
      {"name":"Player","position":[5,0,5],"components":[{"type":"RigidBody","constraints":["FreezeRotation"]},
         {"type":"CapsuleCollider","center":[0,1,0],"radius":0.4,"height":2},
         {"type":"BehaviourManager","orbitCamera":"Cam"},{"type":"WalkBehaviour"}]},
      {"name":"Cam","tag":"MainCamera","components":[{"type":"Camera"},{"type":"OrbitCamera","target":"Player"}]})" +
                                  boxes + "]}");
    if (!rt.loadSceneNow("Walk")) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    // Both axes are set once, before the loop, so the timed frames contain no input calls from
    // here.
    InputSystem* in = InputSystem::current();
    in->setAxis("Vertical", InputSystem::kScript, 1);
    in->setAxis("Mouse X", InputSystem::kScript, 0.5f); // the camera keeps turning, so the walk circles
    for (auto _ : state) rt.frame(kDt);
    state.counters["boxes"] = 400;
}
BENCHMARK(BM_ThirdPersonPlayerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
