#pragma once
// The shared scene fixture with the animation components registered and asset text
// served from memory; the scene is given by load(), stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Log.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace anim_test {

constexpr float kDt = 1.0f / 60.0f;

// Animation with the navigation and the kits that drive it, and the test probes.
inline void registerAnimAndProbes(eng::Registry& r) {
    eng::registerAnim(r);
    eng::registerNav(r);
    eng::registerKits(r);
    testing_support::registerProbes();
}

struct AnimScene : testing_support::SceneFixture {
    AnimScene()
        : SceneFixture(R"({"objects":[]})", {.registerTypes = registerAnimAndProbes, .dt = kDt, .loadNow = false}) {
        testing_support::journal().clear();
    }
    eng::AnimAssets& assets() { return *eng::AnimAssets::get(); }
    AnimScene& clip(const std::string& name, const std::string& json) {
        assets().addClipSource(name, json);
        return *this;
    }
    AnimScene& controller(const std::string& name, const std::string& json) {
        assets().addControllerSource(name, json);
        return *this;
    }
    AnimScene& cutscene(const std::string& name, const std::string& json) {
        assets().addCutsceneSource(name, json);
        return *this;
    }
    // Loads `objects` (the scene's object list) as scene "S", running no frame; false,
    // with the error in rt.lastLoadError(), on a bad scene.
    bool load(const std::string& objects) {
        addScene(options.sceneName, R"({"objects":)" + objects + "}");
        return loaded = rt.loadSceneNow(options.sceneName);
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    eng::SceneObject* at(const std::string& path) { return find(path); }
};

// A clip moving its object's local x from `from` to `to` over `length` seconds.
inline std::string rampClip(float from, float to, float length, bool loop = false, const std::string& path = "") {
    return R"({"loop":)" + std::string(loop ? "true" : "false") + R"(,"curves":[{"path":")" + path +
           R"(","property":"position","keys":[{"t":0,"v":[)" + std::to_string(from) + R"(,0,0]},{"t":)" +
           std::to_string(length) + R"(,"v":[)" + std::to_string(to) + R"(,0,0]}]}]})";
}

// A clip holding local x at `x`.
inline std::string holdClip(float x, const std::string& path = "", float length = 1) {
    return R"({"loop":true,"length":)" + std::to_string(length) + R"(,"curves":[{"path":")" + path +
           R"(","property":"position","keys":[{"t":0,"v":[)" + std::to_string(x) + R"(,0,0]}]}]})";
}

} // namespace anim_test
