// The animal shelter's cost: one headless 60 Hz frame of ShelterTest with the vet's
// screen open (three hurt places kept over the Dalmatian's wounds through the vet
// camera) and the ice pack held on the head wound, touching it every physics step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputKit.h"
#include "engine/input/InputSystem.h"
#include "game/Register.h"

namespace {

// Performs one scripted step at once. The leading "0 " fills the time field that the script format
// expects, and the step goes straight to the input system without waiting for playback. Text that
// does not parse does nothing, so the benchmark checks the scene for the result.
void act(eng::Runtime& rt, const std::string& step) {
    std::vector<eng::InputStep> steps;
    std::string error;
    if (eng::parseInputScript("0 " + step, "bench", steps, error))
        for (const eng::InputStep& s : steps) rt.service<eng::InputSystem>()->handleStep(s);
}

void BM_VetFrameWithTheIceOnAWound(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
    // The library may call this function several times while settling on an iteration count; the
    // static makes registration happen once.
    static const bool registered = [] {
        game::registerGame(eng::Registry::instance());
        return true;
    }();
    (void)registered;
    eng::Runtime rt(std::string(TOWNPLAY_DEFAULT_ASSETS));
    rt.setHeadless(true);
    eng::installUiInput(rt);
    if (!rt.loadSceneNow("ShelterTest")) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    const std::string vet = "Canvas/HUD/Shelter/Vet";
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f);
    act(rt, "tap Canvas/HUD/Shelter/Chooser/Vet");
    for (int i = 0; i < 10; ++i) rt.frame(1.0f / 60.0f);
    eng::SceneObject* ice = rt.find(vet + "/Ice");
    eng::SceneObject* head = rt.find(vet + "/Head");
    if (!ice || !head || !head->activeInHierarchy()) {
        state.SkipWithError("the vet's screen did not open");
        return;
    }
    // The move step takes an offset, so this is measured before the ice is picked up: ice at (100,
    // 50) and head at (160, 90) give "60 40".
    const eng::Vec3 d = head->position() - ice->position();
    act(rt, "down " + vet + "/Ice");
    rt.frame(1.0f / 60.0f);
    act(rt, "move " + vet + "/Ice " + std::to_string(d.x) + " " + std::to_string(d.y));
    for (int i = 0; i < 5; ++i) rt.frame(1.0f / 60.0f);
    // The glow on the dog is the sign that the ice reached the wound.
    eng::SceneObject* glow = rt.find("Games/Shelter/Vet/Dalmatian/Glow/Head");
    if (!glow || !glow->activeInHierarchy()) {
        state.SkipWithError("the ice never reached the wound");
        return;
    }
    // The touch is not released, so the ice stays held throughout the timed frames.
    for (auto _ : state) rt.frame(1.0f / 60.0f);
}
BENCHMARK(BM_VetFrameWithTheIceOnAWound)->Unit(benchmark::kMicrosecond);

} // namespace
