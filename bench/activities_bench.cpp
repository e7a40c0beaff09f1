// The mini-games' costs: scoring a dart, and one headless 60 Hz frame of each game's
// test scene while it plays (the darts rig swaying, the gallery's clock running, the
// ball pushed down its lane, the water slide's tube held on its curve and steered).
// Prefs live in memory so the disk plays no part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputKit.h"
#include "engine/physics/PathHold.h"
#include "game/Register.h"
#include "game/activities/DartgameController.h"
#include "game/waterpark/PlayerSlide.h"
#include "game/waterpark/TubeController.h"

namespace {

using game::DartgameController;

void BM_DecodeScore(benchmark::State& state) {
    DartgameController::ScoringValue board;
    board.BE2xRadius = 0.0187f;
    board.BE1xRadius = 0.0468f;
    board.min3X = 0.2912f;
    board.max3X = 0.3147f;
    board.min2X = 0.4765f;
    board.max2X = 0.5f;
    std::vector<eng::Vec3> points;
    for (int i = 0; i < 1024; ++i) {
        const float a = 0.37f * static_cast<float>(i), r = 0.6f * static_cast<float>(i % 97) / 97.0f;
        points.emplace_back(r * std::sin(a), r * std::cos(a), 0.0f);
    }
    int total = 0;
    for (auto _ : state) {
        for (const eng::Vec3& p : points) total += game::decodeScore(board, p).Points();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_DecodeScore);

void BM_TestSceneFrame(benchmark::State& state, const char* scene) {
    eng::Log::setEcho(false);
    eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
    static const bool registered = [] {
        game::registerGame(eng::Registry::instance());
        return true;
    }();
    (void)registered;
    eng::Runtime rt(std::string(TOWNPLAY_DEFAULT_ASSETS));
    rt.setHeadless(true);
    eng::installUiInput(rt);
    if (!rt.loadSceneNow(scene)) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f); // the game has started
    for (auto _ : state) rt.frame(1.0f / 60.0f);
}
BENCHMARK_CAPTURE(BM_TestSceneFrame, Darts, "DartsTest")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TestSceneFrame, Gallery, "GalleryTest")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TestSceneFrame, BallRun, "BallRunTest")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TestSceneFrame, WaterPark, "WaterParkTest")->Unit(benchmark::kMicrosecond);

// A point and a tangent along a slide's curve (six points, sampled 12 times a span).
void BM_PathCurveLookup(benchmark::State& state) {
    const eng::PathCurve curve(
        {{0, 0, 0}, {0, -1.2f, 5}, {1.5f, -2.6f, 11}, {0, -3.6f, 17}, {-1.2f, -4.1f, 22}, {0, -4.4f, 26.5f}});
    float s = 0, sum = 0;
    for (auto _ : state) {
        s = s > curve.length() ? 0 : s + 0.173f;
        sum += curve.pointAt(s).y + curve.tangentAt(s).z;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PathCurveLookup);

// One 60 Hz frame of WaterParkTest with the kid riding down the slide, LEFT held.
void BM_WaterSlideRideFrame(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
    game::registerGame(eng::Registry::instance());
    eng::Runtime rt(std::string(TOWNPLAY_DEFAULT_ASSETS));
    rt.setHeadless(true);
    eng::installUiInput(rt);
    if (!rt.loadSceneNow("WaterParkTest")) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) rt.frame(1.0f / 60.0f);
    eng::SceneObject* top = rt.find("Games/WaterSlide/Top");
    eng::SceneObject* tube = rt.find("Games/WaterSlide/Body/Tube");
    eng::SceneObject* body = rt.find("Games/WaterSlide/Body");
    if (!top || !tube || !body) {
        state.SkipWithError("no slide in WaterParkTest");
        return;
    }
    auto* board = top->getComponent<game::PlayerSlide>();
    board->slide();
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f);
    board->startslide();
    tube->getComponent<game::TubeController>()->On_Left_Button_Down();
    auto* hold = body->getComponent<eng::PathHold>();
    for (auto _ : state) {
        rt.frame(1.0f / 60.0f);
        if (!hold->holding || hold->distance > hold->curve().length() * 0.8f) {
            state.PauseTiming();
            hold->Restart(); // back to the top, still sliding
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WaterSlideRideFrame)->Unit(benchmark::kMicrosecond);

} // namespace
