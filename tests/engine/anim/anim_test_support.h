#pragma once
// A runtime with the animation components registered and asset text served from
// memory, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Log.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "support/Probe.h"

namespace anim_test {

constexpr float kDt = 1.0f / 60.0f;

struct AnimScene {
    eng::Runtime rt;

    AnimScene() {
        eng::registerAnim(eng::Registry::instance());
        eng::registerNav(eng::Registry::instance());
        eng::registerKits(eng::Registry::instance());
        testing_support::registerProbes();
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
    // Loads `objects` (the scene's object list) as scene "S".
    bool load(const std::string& objects) {
        rt.addSceneSource("S", R"({"objects":)" + objects + "}");
        return rt.loadSceneNow("S");
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    eng::SceneObject* at(const std::string& path) {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o;
    }
    template <class T> T* get(const std::string& path) {
        eng::SceneObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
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
