// The runtime's own costs: per-frame dispatch, waiting routines, scene loading.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneJson.h"

using namespace eng;

namespace {

// A small piece of per-frame work, the same in both loops.
inline void step(float& x, float& v) {
    // The time step is a constant rather than the frame's, so both loops do identical arithmetic.
    // From rest, the first call gives v = 0.008 and x = 0.000128; the wrap at 100 keeps x from
    // growing without end.
    v += 0.5f * 0.016f;
    x += v * 0.016f;
    if (x > 100.f) x = -100.f;
}

// The fields are public so that the plain loop can call step() on them without going through
// update().
class Mover : public Component {
public:
    float x = 0, v = 0;
    void update() override { step(x, v); }
};

// Overrides no callback, so a frame has nothing to call on it.
class Idle : public Component {
public:
    float x = 0;
};

Runtime& emptyScene(Runtime& rt) {
    rt.addSceneSource("Empty", R"({"objects":[]})");
    rt.loadSceneNow("Empty");
    return rt;
}

void BM_FrameDispatch_Components(benchmark::State& state) {
    Runtime rt;
    emptyScene(rt);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rt.activeScene()->createObject("m").addComponent<Mover>();
    rt.frame(1.0f / 60); // starts
    for (auto _ : state) rt.frame(1.0f / 60);
    // The rate is inverted and scaled by the iterations, which gives time per component per frame,
    // in seconds: a 50 µs frame over 10,000 components comes out as 5e-9, shown as 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch_Components)->Arg(10000);

// The same work on the same components, called directly: what is left between the
// two is the runtime's dispatch.
void BM_FrameDispatch_PlainLoop(benchmark::State& state) {
    Runtime rt;
    emptyScene(rt);
    const int n = static_cast<int>(state.range(0));
    // Borrowed pointers: the objects belong to the scene in rt, and nothing is destroyed while the
    // loop runs. No frame is run here either, so the runtime's dispatch stays out of the figure.
    std::vector<Mover*> items;
    for (int i = 0; i < n; ++i) items.push_back(rt.activeScene()->createObject("m").addComponent<Mover>());
    for (auto _ : state) {
        for (Mover* m : items) step(m->x, m->v);
        // Makes the compiler treat the writes to x and v as seen, so it cannot drop them or fold
        // passes together.
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch_PlainLoop)->Arg(10000);

// Components without per-frame callbacks: the frame should cost what an empty one does.
void BM_Frame_IdleComponents(benchmark::State& state) {
    Runtime rt;
    emptyScene(rt);
    for (int i = 0; i < state.range(0); ++i) rt.activeScene()->createObject("i").addComponent<Idle>();
    // Taken untimed, so whatever the first frame does for newly added components is not counted.
    rt.frame(1.0f / 60);
    for (auto _ : state) rt.frame(1.0f / 60);
}
// The run with 0 objects is the baseline that the 10,000 are read against.
BENCHMARK(BM_Frame_IdleComponents)->Arg(0)->Arg(10000);

class Sleeper : public Component {
public:
    // A billion seconds is over thirty years of simulated time, so at 1/60 s a frame no routine
    // wakes during the run. Being static, it holds no pointer to the component.
    static Routine sleep() { co_await seconds(1e9f); }
};

void BM_Frame_WaitingRoutines(benchmark::State& state) {
    Runtime rt;
    emptyScene(rt);
    Sleeper* s = rt.activeScene()->createObject("s").addComponent<Sleeper>();
    const int n = static_cast<int>(state.range(0));
    // All the routines start on one component, so the object count stays at one and the frame's
    // cost grows only with the waiting.
    for (int i = 0; i < n; ++i) s->startRoutine(Sleeper::sleep());
    rt.frame(1.0f / 60);
    for (auto _ : state) rt.frame(1.0f / 60);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_WaitingRoutines)->Arg(100000);

// An int, a float and a reference to another object give the loader different kinds of field to
// fill. The names given in reflect() must match the keys written by generatedScene().
class Marker : public Component {
public:
    int value = 0;
    float speed = 1;
    Handle<SceneObject> target;
    static void reflect(Reflect<Marker>& r) {
        r.field("value", &Marker::value).field("speed", &Marker::speed).field("target", &Marker::target);
    }
};

// Builds groups of one parent and up to nine items, where made counts both. 5000 gives 500 full
// groups; 12 gives one group of ten, then a parent with a single item. Zero gives an empty array.
std::string generatedScene(int objects) {
    std::string s = R"({"objects":[)";
    int made = 0;
    for (int g = 0; made < objects; ++g) {
        if (g) s += ",";
        s += R"({"name":"Group)" + std::to_string(g) + R"(","position":[1,2,3],"children":[)";
        // The + 1 keeps a place for the group itself, which is counted only after its children;
        // without it the total could run one over.
        for (int c = 0; c < 9 && made + 1 < objects; ++c, ++made) {
            if (c) s += ",";
            s += R"({"name":"Item)" + std::to_string(c) + R"(","tag":"Enemy","position":[0,1,0],"rotation":[0,90,0],)"
                 R"("components":[{"type":"BenchMarker","value":3,"speed":2.5,"target":"Group)" +
                 std::to_string(g) + R"("}]})";
        }
        s += "]}";
        ++made;
    }
    return s + "]}";
}

void BM_LoadScene_5000Objects(benchmark::State& state) {
    // Comes before any load, because the generated text names this type in every item.
    Registry::instance().add<Marker>("BenchMarker");
    const std::string text = generatedScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Timed: reading, checking and building the scene up to its first frame;
        // tearing down the previous one is left out.
        state.PauseTiming();
        auto rt = std::make_unique<Runtime>();
        rt->addSceneSource("Big", text);
        state.ResumeTiming();
        if (!rt->loadSceneNow("Big")) state.SkipWithError(rt->lastLoadError().c_str());
        state.PauseTiming();
        // Destroyed while the clock is stopped. The clock must run again before the next pass,
        // which opens by pausing it.
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene_5000Objects)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The share of a load that is only reading the JSON text.
void BM_ParseSceneJson_5000Objects(benchmark::State& state) {
    // The text is generated once, outside the loop. Freeing the parsed document falls inside each
    // timed pass.
    const std::string text = generatedScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text.data(), text.data() + text.size()));
}
BENCHMARK(BM_ParseSceneJson_5000Objects)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ParseSceneJsonParallel_5000Objects(benchmark::State& state) {
    const std::string text = generatedScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::parseSceneJson(text));
}
// Measured by wall time: the default CPU time covers only the calling thread and would miss work
// done on others.
BENCHMARK(BM_ParseSceneJsonParallel_5000Objects)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
