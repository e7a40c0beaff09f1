// The navigation mesh of the open world: gathering its walkable surfaces and building
// the mesh from them (no cache), and loading a scene that holds only the world the
// first time (a build) and again (the mesh comes from the cache). The builds run on
// worker threads, so their real time is the figure; CPU time is the calling thread's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

using namespace eng;

namespace {

const char* kWorldScene = R"({"objects":[{"prefab":"World"}]})";

struct WorldRuntime {
    std::unique_ptr<Runtime> rt;
    bool ok = false;
    std::string error;

    explicit WorldRuntime(bool load = true) {
        Log::setEcho(false);
        registerAnim(Registry::instance());
        registerNav(Registry::instance());
        registerKits(Registry::instance());
        registerPhysics(Registry::instance());
        registerRender(Registry::instance());
        registerAudio(Registry::instance());
        registerPlatform(Registry::instance());
        rt = std::make_unique<Runtime>(std::string(TOWNPLAY_DEFAULT_ASSETS));
        rt->setHeadless(true);
        rt->addSceneSource("OnlyWorld", kWorldScene);
        ok = !load || rt->loadSceneNow("OnlyWorld");
        if (!ok) error = rt->lastLoadError();
    }
};

// The world's geometry as the scene load gathers it, built with the surfaces' settings
// (range 0) or with their cell size replaced by range centimetres (25: the default).
void BM_NavMeshBuild_World(benchmark::State& state) {
    WorldRuntime w;
    NavWorld* world = NavWorld::existing();
    if (!w.ok || !world || !world->mesh()) {
        state.SkipWithError(w.ok ? "the world has no navigation mesh" : w.error.c_str());
        return;
    }
    NavBuildSettings settings;
    const NavGeometry g = NavWorld::gather(*w.rt->activeScene(), &settings);
    if (state.range(0) > 0) settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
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
    state.counters["triangles"] = static_cast<double>(g.triangleCount());
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polys;
    state.counters["cell_size"] = settings.cellSize;
}
BENCHMARK(BM_NavMeshBuild_World)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walking the world's objects for its surfaces' triangles (every scene load does it).
void BM_NavGather_World(benchmark::State& state) {
    WorldRuntime w;
    if (!w.ok) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (auto _ : state) {
        NavBuildSettings settings;
        NavGeometry g = NavWorld::gather(*w.rt->activeScene(), &settings);
        benchmark::DoNotOptimize(g.hash());
    }
}
BENCHMARK(BM_NavGather_World)->Unit(benchmark::kMillisecond);

// Loading the world-only scene: range 0 in a fresh runtime each time (the mesh is
// built), range 1 again and again in one runtime (the mesh comes from the cache).
void BM_LoadWorldScene(benchmark::State& state) {
    const bool again = state.range(0) != 0;
    auto w = std::make_unique<WorldRuntime>();
    if (!w->ok) {
        state.SkipWithError(w->error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            w.reset();
            w = std::make_unique<WorldRuntime>(false);
            state.ResumeTiming();
        }
        if (!w->rt->loadSceneNow("OnlyWorld")) {
            state.SkipWithError(w->rt->lastLoadError().c_str());
            return;
        }
    }
    if (NavWorld* world = NavWorld::existing()) state.counters["builds"] = world->buildCount();
}
BENCHMARK(BM_LoadWorldScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
