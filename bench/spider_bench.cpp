// Spiders on a city block: 1, 10, 100 and 1000 of them wandering over a floor among
// buildings (some climbing their walls), one fixed step per iteration, with the casts
// and the heap allocations each step makes; and 800 legs (100 spiders' worth) reaching
// for their feet in one frame's late step.
//
// Allocations are counted by this binary's own operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Register.h"
#include "game/spider/SurfaceProbe.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::string v3(float x, float y, float z) {
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "]";
}

// Eight legs round the body: feet on the floor under it, legs 0 to 3 ordered so that
// cross(f0 - f1, f2 - f3) points up. With `rig`, each leg has a hip, a knee and a foot
// bone and a TwoBoneIK reaching for its foot target.
std::string spider(int i, float x, float z, float yaw, bool rig) {
    const float feet[8][2] = {{-0.35f, 0.3f}, {0.35f, -0.3f}, {0.35f, 0.3f},  {-0.35f, -0.3f},
                              {-0.4f, 0.1f},  {0.4f, 0.1f},   {-0.4f, -0.1f}, {0.4f, -0.1f}};
    std::string targets, children;
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k);
        targets += std::string(k ? "," : "") + "\"Spider" + std::to_string(i) + "/Body/Foot" + n + "\"";
        children += std::string(k ? "," : "") + R"({"name":"Foot)" + n + R"(","position":)" +
                    v3(feet[k][0], -0.15f, feet[k][1]) + "}";
        if (rig) {
            const std::string base = "Spider" + std::to_string(i) + "/Body/";
            const float hx = feet[k][0] * 0.3f, hz = feet[k][1] * 0.3f;
            children += R"(,{"name":"Pole)" + n + R"(","position":)" + v3(feet[k][0], 0.6f, feet[k][1]) + "}";
            children += R"(,{"name":"Hip)" + n + R"(","position":)" + v3(hx, 0, hz) +
                        R"(,"components":[{"type":"TwoBoneIK","root":")" + base + "Hip" + n + R"(","joint":")" + base +
                        "Hip" + n + R"(/Knee","tip":")" + base + "Hip" + n + R"(/Knee/Tip","target":")" + base +
                        "Foot" + n + R"(","pole":")" + base + "Pole" + n +
                        R"("}],"children":[{"name":"Knee","position":)" +
                        v3(feet[k][0] * 0.5f, 0.2f, feet[k][1] * 0.5f) + R"(,"children":[{"name":"Tip","position":)" +
                        v3(feet[k][0] * 0.3f, -0.3f, feet[k][1] * 0.3f) + "}]}]}";
        }
    }
    return R"({"name":"Spider)" + std::to_string(i) + R"(","layer":2,"position":)" + v3(x, 0, z) + R"(,"rotation":)" +
           v3(0, yaw, 0) +
           R"(,"components":[{"type":"SpiderMover","speed":0.75,"wander":30},{"type":"SpiderController"}],)"
           R"("children":[{"name":"Body","layer":2,"position":[0,0.15,0],"components":[)"
           R"({"type":"SpiderProceduralAnimation","legTargets":[)" +
           targets + R"(]}],"children":[)" + children + "]}]}";
}

// A city block: a 90 m square of ground, a ring of buildings and a few props in the
// middle, and the spiders on a grid between them.
std::string block(int spiders, bool rig) {
    std::string objects =
        R"({"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[90,1,90]}]})";
    int b = 0;
    for (int side = 0; side < 4; ++side)
        for (int k = -2; k <= 2; ++k) {
            const float along = k * 14.0f, out = 38.0f, h = 9.0f + 3.0f * ((side + k + 5) % 4);
            const float x = side < 2 ? along : (side == 2 ? out : -out);
            const float z = side < 2 ? (side == 0 ? out : -out) : along;
            objects += R"(,{"name":"Building)" + std::to_string(b++) + R"(","position":)" + v3(x, h / 2, z) +
                       R"(,"components":[{"type":"BoxCollider","size":)" + v3(11, h, 11) + "}]}";
        }
    for (int k = 0; k < 12; ++k)
        objects += R"(,{"name":"Prop)" + std::to_string(k) + R"(","position":)" +
                   v3(-27.5f + 5 * k, 0.4f, (k % 3 - 1) * 20.0f) +
                   R"(,"components":[{"type":"BoxCollider","size":[1.5,0.8,1.5]}]})";
    const int side = 1;
    int across = side;
    while (across * across < spiders) ++across;
    const float spacing = std::min(2.5f, 60.0f / static_cast<float>(across));
    for (int i = 0; i < spiders; ++i) {
        const float x = (static_cast<float>(i % across) - (across - 1) * 0.5f) * spacing;
        const float z = (static_cast<float>(i / across) - (across - 1) * 0.5f) * spacing;
        objects += "," + spider(i, x, z, static_cast<float>((i * 137) % 360), rig);
    }
    return R"({"objects":[)" + objects + "]}";
}

struct Block {
    std::unique_ptr<eng::Runtime> rt;
    explicit Block(int spiders, bool rig) {
        eng::Log::setEcho(false);
        eng::Random::seed(7);
        eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
        static const bool registered = [] {
            game::registerGame(eng::Registry::instance());
            return true;
        }();
        (void)registered;
        rt = std::make_unique<eng::Runtime>(std::string(TOWNPLAY_DEFAULT_ASSETS));
        rt->setHeadless(true);
        rt->addSceneSource("Block", block(spiders, rig));
        if (!rt->loadSceneNow("Block")) std::abort();
        rt->frame(eng::Time::fixedDeltaTime()); // creation and start
    }
};

// One fixed step of N spiders per iteration (each frame is exactly one fixed step).
void BM_SpiderFixedStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Block b(n, false);
    const float step = eng::Time::fixedDeltaTime();
    for (int i = 0; i < 200; ++i) b.rt->frame(step); // into their stride: buffers grown, steps under way
    const uint64_t casts = game::surfaceCasts();
    const uint64_t allocations = g_allocations.load();
    for (auto _ : state) b.rt->frame(step);
    const double steps = static_cast<double>(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["casts_per_step"] = static_cast<double>(game::surfaceCasts() - casts) / steps;
    state.counters["casts_per_spider"] = static_cast<double>(game::surfaceCasts() - casts) / steps / n;
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - allocations) / steps;
    state.counters["us_per_cast"] = benchmark::Counter(static_cast<double>(game::surfaceCasts() - casts) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpiderFixedStep)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The legs of 100 spiders (800 TwoBoneIK) in one frame with no fixed step: the late
// step's solving is all the frame does beyond its bookkeeping.
void BM_SpiderLegsIK(benchmark::State& state) {
    Block b(100, true);
    for (int i = 0; i < 50; ++i) b.rt->frame(eng::Time::fixedDeltaTime());
    eng::Time::setTimeScale(0); // no fixed steps: the spiders stand, the legs still solve
    const uint64_t allocations = g_allocations.load();
    for (auto _ : state) b.rt->frame(1.0f / 60.0f);
    eng::Time::setTimeScale(1);
    state.counters["legs"] = 800;
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - allocations) / static_cast<double>(state.iterations());
    state.counters["ns_per_leg"] = benchmark::Counter(800e-9 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpiderLegsIK)->Unit(benchmark::kMicrosecond);

} // namespace
