// The gameplay scene as the player gets it: loading "GamePlay" with every game
// component, one headless frame of play at 60 Hz, and the process's peak memory once
// the scene runs; the same for the main menu with its stage. Prefs live in memory so
// the disk plays no part.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputKit.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/CarPhysics.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/Slider.h"
#include "game/Register.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/RayCastFromCamera.h"
#include "game/flow/GameManager.h"

namespace {

struct Game {
    std::unique_ptr<eng::Runtime> rt;
    std::unique_ptr<eng::Desktop> desktop;

    explicit Game(int currentLevel) {
        eng::Log::setEcho(false);
        eng::Random::seed(7);
        eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
        eng::Prefs::setInt("CurrentLevel", currentLevel);
        static const bool registered = [] {
            game::registerGame(eng::Registry::instance());
            return true;
        }();
        (void)registered;
        rt = std::make_unique<eng::Runtime>(std::string(TOWNPLAY_DEFAULT_ASSETS));
        rt->setHeadless(true);
        eng::installUiInput(*rt);
        std::string error;
        desktop = eng::Desktop::start(*rt, true, error);
    }
};

double peakMegabytes() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Loads `scene` and runs its first frame, which runs every creation and start callback;
// false (the benchmark skipped with the error) when it cannot load.
bool load(benchmark::State& state, Game& g, const char* scene) {
    if (!g.rt->loadSceneNow(scene)) {
        state.SkipWithError(g.rt->lastLoadError().c_str());
        return false;
    }
    g.rt->frame(1.0f / 60.0f);
    return true;
}

// Loads of `scene` on one game, so the assets are parsed by the first.
void loadAgain(benchmark::State& state, const char* scene) {
    Game g(0);
    for (auto _ : state)
        if (!load(state, g, scene)) return;
}

// The first load of a run: a fresh game each time, so nothing is cached yet.
void loadFirst(benchmark::State& state, const char* scene) {
    std::unique_ptr<Game> g;
    for (auto _ : state) {
        state.PauseTiming();
        g.reset();
        g = std::make_unique<Game>(0);
        state.ResumeTiming();
        if (!load(state, *g, scene)) return;
    }
}

// One frame, `warmUp` frames after the scene loaded.
void frames(benchmark::State& state, const char* scene, int level, int warmUp) {
    Game g(level);
    if (!load(state, g, scene)) return;
    for (int i = 0; i < warmUp; ++i) g.rt->frame(1.0f / 60.0f);
    for (auto _ : state) g.rt->frame(1.0f / 60.0f);
    state.counters["peak_MB"] = peakMegabytes();
}

// Loads "GamePlay", plays the activity's opening cutscene out and closes its task panel
// as the player does, so the frames after it are frames of play; false (the benchmark
// skipped with the reason) when that fails.
bool startPlaying(Game& g, benchmark::State& state, float frame) {
    if (!load(state, g, "GamePlay")) return false;
    for (int i = 0; i < static_cast<int>(8.0f / frame); ++i) g.rt->frame(frame);
    game::GameManager* manager = game::GameManager::Instance.get();
    if (manager) manager->HideLevelTask();
    g.rt->frame(frame);
    if (!manager || eng::Time::timeScale() <= 0) {
        state.SkipWithError("the activity did not start");
        return false;
    }
    return true;
}

void BM_LoadGamePlay(benchmark::State& state) {
    loadAgain(state, "GamePlay");
    state.counters["peak_MB"] = peakMegabytes();
    // Loads after the first take the navigation mesh from the cache.
    if (eng::NavWorld* nav = eng::NavWorld::existing()) state.counters["nav_builds"] = nav->buildCount();
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlayFirst(benchmark::State& state) { loadFirst(state, "GamePlay"); }
BENCHMARK(BM_LoadGamePlayFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of play, a few seconds into an activity (its opening has run).
void BM_GamePlayFrame(benchmark::State& state) { frames(state, "GamePlay", static_cast<int>(state.range(0)), 300); }
BENCHMARK(BM_GamePlayFrame)->Arg(0)->Arg(2)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);

// One frame of activity 0's fight: the task panel closed, the boy on the avenue where
// the fight starts, and the gang at him, punching and being punched, on the HUD.
void BM_GamePlayFightFrame(benchmark::State& state) {
    Game g(0);
    if (!g.rt->loadSceneNow("GamePlay")) {
        state.SkipWithError(g.rt->lastLoadError().c_str());
        return;
    }
    for (int i = 0; i < 480; ++i) g.rt->frame(1.0f / 60.0f); // the opening, up to the task panel
    game::GameManager* gm = game::GameManager::Instance.get();
    eng::SceneObject* kid = g.rt->find("Players/Boy");
    eng::SceneObject* step = g.rt->find("Activities/Activity0/Steps/Avenue");
    if (!gm || !kid || !step) {
        state.SkipWithError("no gameplay manager, boy or avenue step");
        return;
    }
    gm->HideLevelTask();
    // The fight goes on for as long as it is timed: the gang shrugs punches off (above
    // 2000) and the kid's bar is topped up now and then.
    for (const char* h : {"Henchman1", "Henchman2"})
        if (eng::SceneObject* o = g.rt->find(std::string("Activities/Activity0/Fight/Gang/") + h))
            if (auto* e = o->getComponent<game::EnemyScript>()) e->PlayerHealth = 2100;
    eng::SceneObject* barObject = g.rt->find("Canvas/HUD/FightBars/PlayerBar");
    eng::Slider* bar = barObject ? barObject->getComponent<eng::Slider>() : nullptr;
    step->setActive(true);
    kid->setPosition(step->position());                      // walks into the step that starts the fight
    for (int i = 0; i < 360; ++i) g.rt->frame(1.0f / 60.0f); // the gang comes up and strikes
    int frame = 0;
    eng::InputSystem* input = eng::InputSystem::current();
    for (auto _ : state) {
        // A punch now and then, as the player taps PUNCH (the kit's P).
        if (++frame % 40 == 0) {
            input->keyEvent(eng::KeyCode::P, true);
            input->keyEvent(eng::KeyCode::P, false);
        }
        if (bar && frame % 600 == 0) bar->setValue(5000);
        g.rt->frame(1.0f / 60.0f);
    }
    state.counters["gang_out"] = g.rt->find("Activities/Activity0/Fight/Gang")->activeInHierarchy();
    state.counters["kid_health"] = bar ? bar->value() : -1;
}
BENCHMARK(BM_GamePlayFightFrame)->Unit(benchmark::kMicrosecond);

// One frame of play, the task panel closed and the player walking with the stick pushed
// up: activity 1 (the tower, its hooks, the rope's aim each frame) and activity 2 (the
// east road, the car park's eight cars standing by).
void BM_GamePlayFrame_Playing(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    if (!startPlaying(g, state, 1.0f / 60.0f)) return;
    if (eng::InputSystem* input = eng::InputSystem::current()) input->setAxis("Vertical", eng::InputSystem::kScript, 1);
    for (auto _ : state) g.rt->frame(1.0f / 60.0f);
}
BENCHMARK(BM_GamePlayFrame_Playing)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Activity 2 with the blue car picked and driven flat out down the east road, the eight
// cars of the car park standing by: one frame of play each, over the first five seconds
// of the drive (the ramp and the flight over the ditch included).
void BM_GamePlayFrame_Driving(benchmark::State& state) {
    Game g(2);
    if (!startPlaying(g, state, 1.0f / 60.0f)) return;
    eng::SceneObject* car = g.rt->find("Activities/Activity2/Cars/Car2");
    eng::InputSystem* input = eng::InputSystem::current();
    if (!car || !input) {
        state.SkipWithError("no car to drive");
        return;
    }
    car->setActive(true);
    if (auto* kit = car->getComponent<eng::CarPhysics>()) kit->StartEngine();
    input->setAxis("Vertical", eng::InputSystem::kScript, 1);
    for (auto _ : state) g.rt->frame(1.0f / 60.0f);
    const eng::SceneObject* lot = g.rt->find("Games/Traverse/CarPark");
    state.counters["parked"] = lot ? static_cast<double>(lot->childCount()) : 0;
    state.counters["car_x"] = car->position().x;
}
BENCHMARK(BM_GamePlayFrame_Driving)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The eight cars of the car park all driving at once (full throttle, a little lock),
// one fixed step of play per frame: Arg(0) leaves them parked, for the difference.
void BM_GamePlayStep_CarParkDriving(benchmark::State& state) {
    Game g(2);
    const float step = eng::Time::fixedDeltaTime();
    if (!startPlaying(g, state, step)) return;
    const eng::SceneObject* lot = g.rt->find("Games/Traverse/CarPark");
    if (!lot) {
        state.SkipWithError("no car park");
        return;
    }
    int cars = 0;
    for (const auto& c : lot->children())
        if (auto* kit = c->getComponent<eng::CarPhysics>()) {
            ++cars;
            if (state.range(0) == 0) continue;
            kit->StartEngine();
            kit->drive(0.3f, 1, 1, 0);
        }
    for (auto _ : state) g.rt->frame(step);
    state.counters["cars"] = cars;
}
BENCHMARK(BM_GamePlayStep_CarParkDriving)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(150);

// The main menu with its lit stage and both kids: loaded again, and the first load of
// a run (as the splash hands over).
void BM_LoadMainMenu(benchmark::State& state) { loadAgain(state, "MainMenu"); }
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMillisecond);

void BM_LoadMainMenuFirst(benchmark::State& state) { loadFirst(state, "MainMenu"); }
BENCHMARK(BM_LoadMainMenuFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the main menu, a second after it opened (its animations running).
void BM_MainMenuFrame(benchmark::State& state) { frames(state, "MainMenu", 0, 60); }
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// A frame at the lagoon in activity 9: the shark lurking by the beach biting the kid
// wading there (the red overlay shown and fading), the crossbow's camera on and one
// bolt always in flight (a new one loosed as the last is gone).
void BM_LagoonFrame(benchmark::State& state) {
    Game g(9);
    if (!load(state, g, "GamePlay")) return;
    auto find = [&](const char* path) { return g.rt->find(path); };
    for (int i = 0; i < 480; ++i) g.rt->frame(1.0f / 60.0f); // the opening, up to the task panel
    if (game::GameManager* gm = game::GameManager::Instance.get()) gm->HideLevelTask();
    for (int i = 0; i < 60 * 30; ++i) g.rt->frame(1.0f / 60.0f); // the shark's lap, to its lurk
    eng::SceneObject* shark = find("Games/Lagoon/Shark");
    eng::SceneObject* kid = find("Players/Boy");
    eng::SceneObject* camera = find("Games/Lagoon/AimCamera");
    if (!shark || !kid || !camera) {
        state.SkipWithError("no shark, kid or aiming camera");
        return;
    }
    kid->setPosition(shark->position() + eng::Vec3(0, 1.4f, -4)); // wading off the beach
    camera->setActive(true);
    g.rt->frame(1.0f / 60.0f);
    int bolts = 0, bitten = 0;
    for (auto _ : state) {
        if (!find("Bolt"))
            if (game::RayCastFromCamera* c = game::RayCastFromCamera::CameraRay.get()) {
                c->CrossBowFire();
                ++bolts;
            }
        g.rt->frame(1.0f / 60.0f);
        eng::SceneObject* overlay = find("Canvas/HUD/Damage");
        bitten += overlay && overlay->activeInHierarchy();
    }
    state.counters["bolts"] = bolts;
    state.counters["frames_bitten"] = bitten;
    eng::Time::setTimeScale(1);
}
BENCHMARK(BM_LagoonFrame)->Unit(benchmark::kMicrosecond);

} // namespace
