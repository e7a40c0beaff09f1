// The fight's own cost: twenty henchmen chasing the kid round a square on the
// navigation mesh, each with its agent, AI character control, dynamic body, health and
// striking volume, against the kid's body, fists and contact sense. One headless frame
// at 60 Hz, physics and contacts included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "game/combat/EnemyAttack.h"
#include "game/Register.h"

namespace {

// The kid's script and the runtime both advance by this step, so his place on the square stays
// tied to simulated time however long a frame takes to compute.
constexpr float kDt = 1.0f / 60.0f;

// Forward above 0.1 starts the walk and below 0.1 ends it; at exactly 0.1 neither condition holds
// and the state stays. No transition leads into punch, Hit or Dead, so Forward alone cannot reach
// them.
const char* kHenchmanController = R"({"parameters":[{"name":"Forward","type":"float"}],
  "layers":[{"name":"Base","default":"Idle","states":[
    {"name":"Idle","transitions":[{"to":"Walk","conditions":[{"parameter":"Forward","mode":"greater","threshold":0.1}]}]},
    {"name":"Walk","transitions":[{"to":"Idle","conditions":[{"parameter":"Forward","mode":"less","threshold":0.1}]}]},
    {"name":"punch"},{"name":"Hit"},{"name":"Dead"}]}]})";

// Places henchman i on a circle of radius 18 around the origin, a twentieth of a turn apart: i = 5
// gives a quarter turn, about (0, 0, 18). The index is also spliced into the references, so
// Henchman5 points at Canvas/Bar5 and its fist back at Henchman5. The divisor has to match the
// count in arena(), or the ring is left with a gap or doubles up.
std::string henchman(int i) {
    const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
    const std::string n = std::to_string(i);
    return R"({"name":"Henchman)" + n + R"(","tag":"Enemy","position":[)" + std::to_string(18 * std::cos(a)) + ",0," +
           std::to_string(18 * std::sin(a)) + R"(],"components":[
        {"type":"Animator","controller":"Henchman"},
        {"type":"RigidBody","mass":60,"constraints":["FreezeRotation"]},
        {"type":"CapsuleCollider","radius":0.35,"height":1.7,"center":[0,0.85,0]},
        {"type":"NavAgent","speed":2.5,"stoppingDistance":1.2,"updatePosition":false,"updateRotation":false},
        {"type":"AICharacterControl","target":"Kid"},
        {"type":"EnemyScript","PlayerHealthSlider":"Canvas/Bar)" +
           n + R"("}],
      "children":[{"name":"Fist","position":[0,1.1,0.55],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","isTrigger":true,"size":[0.5,0.5,0.5]},
        {"type":"EnemyAttack","PlayerAnimator":"Kid","enemyanimator":"Henchman)" +
           n + R"(","EnemyNavmesh":"Henchman)" + n + R"(","PlayerHealthSlider":"Canvas/PlayerBar"}]}]})";
}

std::string arena() {
    std::string bars, enemies;
    for (int i = 0; i < 20; ++i) {
        // Each bar brings its own leading comma because PlayerBar always comes before it in the
        // children array; the henchmen do the same after the Kid.
        bars += R"(,{"name":"Bar)" + std::to_string(i) +
                R"(","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":2000,"value":2000}]})";
        enemies += "," + henchman(i);
    }
    // The ground box is 1 high and centred at -0.5, so its top lies at y = 0, where kid and
    // henchmen are placed. It spans -30 to 30, which holds both the ring of 18 and the kid's
    // square of 12 either way.
    return R"({"objects":[
      {"name":"Floor","components":[{"type":"NavSurface","cellSize":0.5}],"children":[
        {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[60,1,60]}]}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"PlayerBar","components":[{"type":"RectTransform"},
          {"type":"Slider","maxValue":1000000,"value":1000000}]})" +
           bars + R"(]},
      {"name":"Kid","tag":"Player","components":[
         {"type":"RigidBody","isKinematic":true},
         {"type":"CapsuleCollider","radius":0.35,"height":1.6,"center":[0,0.8,0]}],
       "children":[
         {"name":"Fist","tag":"Hand","position":[0.2,1.1,0.45],"components":[
           {"type":"BoxCollider","isTrigger":true,"size":[0.25,0.25,0.25]}]},
         {"name":"Hand","tag":"Hand","position":[-0.2,1.1,0.45],"components":[
           {"type":"BoxCollider","isTrigger":true,"size":[0.25,0.25,0.25],"enabled":false}]},
         {"name":"Sense","components":[{"type":"CapsuleCollider","isTrigger":true,"radius":0.55,"height":1.8,
           "center":[0,0.9,0]},{"type":"Playerhit"}]}]})" +
           enemies + "]}";
}

void BM_TwentyHenchmenChasing(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
    // The component types must be registered, and the controller text added, before the load,
    // since the scene refers to both by name.
    game::registerGame(eng::Registry::instance());
    eng::Runtime rt;
    rt.addSceneSource("Fight", arena());
    eng::AnimAssets::get()->addControllerSource("Henchman", kHenchmanController);
    if (!rt.loadSceneNow("Fight")) {
        state.SkipWithError(rt.lastLoadError().c_str());
        return;
    }
    eng::SceneObject* kid = rt.find("Kid");
    double t = 0;
    // The kid jogs a 24 m square at 2 m/s, slower than the pack: they catch up, strike
    // and stand, and chase again.
    auto run = [&] {
        const double lap = 24.0;
        // Metres run along the 96 m outline, wrapping every 48 s. At t = 15, s is 30, side is 1
        // and u is 30 - 24 - 12 = -6, which puts the kid at (12, 0, -6).
        const double s = std::fmod(t * 2.0, 4 * lap);
        const int side = static_cast<int>(s / lap);
        const float u = static_cast<float>(s - side * lap) - 12.0f;
        // Each side ends where the next begins, so he never jumps at a corner. The wrap keeps s
        // below 96 and so side within 0 to 3, the bounds of this array.
        const eng::Vec3 p[] = {{u, 0, -12}, {12, 0, u}, {-u, 0, 12}, {-12, 0, -u}};
        kid->setPosition(p[side]);
        t += kDt;
    };
    for (int i = 0; i < 240; ++i) { // everyone has caught up and is on the move
        run();
        rt.frame(kDt);
    }
    for (auto _ : state) {
        // The kid moves before the frame, as in the warm-up, and t carries on from there, so the
        // timed part begins without a jump.
        run();
        rt.frame(kDt);
    }
    // Both counts are a snapshot after the last timed frame, not an average over the run; they
    // show whether the fight was still going on.
    int chasing = 0, striking = 0;
    for (int i = 0; i < 20; ++i) {
        eng::SceneObject* h = rt.find("Henchman" + std::to_string(i));
        if (auto* a = h->getComponent<eng::NavAgent>(); a && a->hasPath()) ++chasing;
        if (auto* e = rt.find("Henchman" + std::to_string(i) + "/Fist")->getComponent<game::EnemyAttack>();
            e && e->striking())
            ++striking;
    }
    state.counters["chasing"] = chasing;
    state.counters["striking"] = striking;
}
BENCHMARK(BM_TwentyHenchmenChasing)->Unit(benchmark::kMicrosecond);

} // namespace
