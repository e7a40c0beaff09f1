#pragma once
// One runtime holding one scene made from a JSON literal, stepped with a fixed frame.
// The first test of a new component usually reads like this:
//
//   testing_support::SceneFixture s(R"({"objects":[
//       {"name":"Bar","components":[{"type":"Slider"}]},
//       {"name":"Chore","components":[{"type":"OfficeWork","slider":"Bar"}]}]})",
//       {.registerTypes = game::registerGame});
//   s.act("down Canvas/Hold");        // any input-script verb, acted on next frame
//   s.seconds(2);                     // 128 frames of 1/64 s
//   EXPECT_GT(s.get<eng::Slider>("Bar")->value(), 0);
//
// Prefs live in memory, time scale and volume start at 1 and are put back at 1 when
// the fixture goes, and the UI and input services are installed, so taps, held
// fingers and drags reach buttons the way the runner's scripts do.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/core/Prefs.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputKit.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "support/Probe.h"

namespace testing_support {

// The engine's UI components, the input kit and the test probes: what a test of UI and
// input registers.
inline void registerUiAndProbes(eng::Registry& r) {
    eng::registerUi(r);
    eng::registerInput(r);
    registerProbes();
}

struct FixtureOptions {
    // The components the scene names; game tests pass game::registerGame.
    void (*registerTypes)(eng::Registry&) = nullptr;
    float dt = 1.0f / 64.0f; // whole seconds are whole frames
    eng::Vec2 screen{1280, 720};
    std::string sceneName = "S";
    // Load the scene and run its first frame (creation, enable, start) in the
    // constructor. Off: add prefabs or services first, then call load().
    bool loadNow = true;
    // The asset folder the runtime reads (empty: this checkout's assets/).
    std::string assets{};
    // Frames load() runs once the scene is in; 0 leaves the first one to the test.
    int firstFrames = 1;
};

struct SceneFixture {
    eng::Runtime rt;
    FixtureOptions options;
    std::string text;
    bool loaded = false;

    explicit SceneFixture(std::string sceneJson, FixtureOptions o = {})
        : rt(o.assets.empty() ? std::string(TOWNPLAY_DEFAULT_ASSETS) : o.assets), options(std::move(o)),
          text(std::move(sceneJson)) {
        eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
        eng::Time::setTimeScale(1);
        eng::Time::setVolume(1);
        if (options.registerTypes) options.registerTypes(eng::Registry::instance());
        eng::installUiInput(rt);
        ui().setScreenSize(options.screen);
        rt.addSceneSource(options.sceneName, text);
        if (options.loadNow) load();
    }
    ~SceneFixture() {
        eng::Time::setTimeScale(1);
        eng::Time::setVolume(1);
    }
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    // Loads the scene and runs its first frame; false (and a test failure) on a bad
    // scene.
    bool load() {
        loaded = rt.loadSceneNow(options.sceneName);
        EXPECT_TRUE(loaded) << rt.lastLoadError();
        if (loaded) frames(options.firstFrames);
        return loaded;
    }
    void addPrefab(const std::string& name, const std::string& json) { rt.addPrefabSource(name, json); }
    void addScene(const std::string& name, const std::string& json) { rt.addSceneSource(name, json); }

    // ---- finding things ----
    eng::SceneObject* find(const std::string& path) const {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o;
    }
    template <class T> T* get(const std::string& path) const {
        eng::SceneObject* o = find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path << " has no such component";
        return c;
    }
    bool active(const std::string& path) const {
        eng::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    // ---- time ----
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(options.dt);
    }
    // Rounded to whole frames.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / options.dt))); }

    // ---- input ----
    // One input-script step without its time ("tap Canvas/Buy", "down Canvas/Hold",
    // "move Canvas/Hold 40 0 0.5", "key 107 down"), handed to the input layer now; it
    // acts in the next frame, and a tap's click (its finger lifted) lands in the frame
    // after that.
    void act(const std::string& step) {
        std::vector<eng::InputStep> steps;
        std::string error;
        ASSERT_TRUE(eng::parseInputScript("0 " + step, "test", steps, error)) << error;
        for (const eng::InputStep& s : steps) input().handleStep(s);
    }

    eng::UiSystem& ui() const { return *rt.service<eng::UiSystem>(); }
    eng::InputSystem& input() const { return *rt.service<eng::InputSystem>(); }
};

} // namespace testing_support
