// The renderer's costs on the gameplay scene at 1280 x 720: the CPU work of building
// a frame (culling, sorting, batching, for the camera and the sun's shadow map) with
// 2,000 visible objects, and whole frames drawn by Mesa's software rasteriser through
// SDL's offscreen driver (no display needed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputKit.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

using namespace eng;
using nlohmann::json;

namespace {

// The gameplay scene as the renderer sees it: its objects and every component the
// engine itself knows (the game's own behaviours draw nothing and are left out, as
// are prefab instances, which hold them).
json drawablePart(const json& entry) {
    json out = entry;
    json comps = json::array();
    if (entry.contains("components"))
        for (const json& c : entry["components"])
            if (c.contains("type") && Registry::instance().has(c["type"].get<std::string>())) comps.push_back(c);
    out["components"] = comps;
    json children = json::array();
    if (entry.contains("children"))
        for (const json& ch : entry["children"])
            if (!ch.contains("prefab")) children.push_back(drawablePart(ch));
    out["children"] = children;
    return out;
}

std::string gameplayScene(int objects) {
    std::ifstream in(std::string(TOWNPLAY_DEFAULT_ASSETS) + "/scenes/GamePlay.json");
    std::stringstream ss;
    ss << in.rdbuf();
    json doc = json::parse(ss.str(), nullptr, false);
    json roots = json::array();
    if (doc.is_object() && doc.contains("objects"))
        for (const json& o : doc["objects"])
            if (!o.contains("prefab")) roots.push_back(drawablePart(o));
    // The crowd: a block of boxes, balls and capsules in a few colours, in front of the
    // main camera (at (0, 1, -10) looking along +Z), every one of them in view.
    json crowd = {{"name", "Crowd"}, {"children", json::array()}};
    const char* meshes[3] = {"Cube", "Sphere", "Capsule"};
    const int perRow = 50;
    for (int i = 0; i < objects; ++i) {
        int col = i % perRow, row = i / perRow;
        float x = (static_cast<float>(col) - perRow / 2.0f) * 0.9f;
        float z = 25.0f + static_cast<float>(row % 20) * 1.2f;
        float y = 0.25f + static_cast<float>(row / 20) * 1.1f;
        json mat = {{"color", {0.3 + 0.15 * (i % 5), 0.5, 0.9 - 0.1 * (i % 7), 1.0}}};
        crowd["children"].push_back({{"name", "Thing" + std::to_string(i)},
                                     {"position", {x, y, z}},
                                     {"scale", {0.5, 0.5, 0.5}},
                                     {"components", {{{"type", "MeshRenderer"}, {"mesh", meshes[i % 3]},
                                                      {"materials", json::array({mat})}}}}});
    }
    roots.push_back(crowd);
    roots.push_back({{"name", "Ground"},
                     {"scale", {8, 1, 8}},
                     {"components", {{{"type", "MeshRenderer"}, {"mesh", "Plane"},
                                      {"materials", {{{"color", {0.4, 0.6, 0.35}}}}}}}}});
    return json{{"objects", roots}}.dump();
}

struct GameplayWorld {
    Runtime rt;
    bool ok = false;
    explicit GameplayWorld(int objects) {
        registerCore(Registry::instance());
        registerUi(Registry::instance());
        registerInput(Registry::instance());
        registerRender(Registry::instance());
        registerAudio(Registry::instance());
        registerPlatform(Registry::instance());
        installUiInput(rt);
        rt.addSceneSource("Bench", gameplayScene(objects));
        ok = rt.loadSceneNow("Bench");
        if (ok) rt.frame(1.0f / 60);
    }
};

void BM_BuildFrame(benchmark::State& state) {
    GameplayWorld w(static_cast<int>(state.range(0)));
    Camera* cam = Camera::main();
    if (!w.ok || !cam) {
        state.SkipWithError(("no gameplay scene: " + w.rt.lastLoadError()).c_str());
        return;
    }
    FramePlan plan, shadow;
    ViewInfo view;
    view.viewProjection = cam->viewProjection();
    view.eye = cam->object().position();
    ViewInfo sun = view;
    sun.shadowPass = true;
    sun.viewProjection = glm::orthoLH_NO(-40.f, 40.f, -40.f, 40.f, 0.1f, 200.f) *
                         glm::lookAtLH(Vec3(0, 60, 0), Vec3(0, 0, 30), Vec3(0, 0, 1));
    for (auto _ : state) {
        buildFrame(MeshRenderer::all(), view, plan);
        buildFrame(MeshRenderer::all(), sun, shadow);
        benchmark::DoNotOptimize(plan.instances.data());
        benchmark::DoNotOptimize(shadow.instances.data());
    }
    state.counters["visible"] = plan.visible;
    state.counters["batches"] = static_cast<double>(plan.opaque.size() + plan.transparent.size());
}
BENCHMARK(BM_BuildFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
    // Software rasterising without a display unless the caller chose otherwise.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    Window::Options o;
    o.vsync = false;
    std::unique_ptr<Window> win = Window::open(o, error);
    if (!win) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        GameplayWorld w(static_cast<int>(state.range(0)));
        std::unique_ptr<Renderer> r = Renderer::create(*win, error);
        if (!w.ok || !r) {
            state.SkipWithError(("cannot draw: " + error + w.rt.lastLoadError()).c_str());
            return;
        }
        if (UiSystem* ui = w.rt.service<UiSystem>()) ui->setScreenSize(win->drawableSize());
        r->draw();
        gl::Finish();
        double build = 0;
        for (auto _ : state) {
            r->draw();
            gl::Finish(); // the frame is done only when the rasteriser is
            build += r->stats().buildMs;
        }
        state.counters["buildMs"] = build / static_cast<double>(state.iterations());
        state.counters["batches"] = r->stats().batches;
        state.counters["drawn"] = r->stats().instances;
        state.SetLabel(r->describeContext());
    }
}
BENCHMARK(BM_RenderFrame)->Arg(2000)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
