#pragma once
// The shared scene fixture with the render, audio and platform components registered,
// reading a chosen asset folder, stepped with a fixed frame of 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputKit.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "support/SceneFixture.h"

namespace render_test {

constexpr float kDt = 1.0f / 60.0f;

inline void registerAll(eng::Registry& r = eng::Registry::instance()) {
    eng::registerCore(r);
    eng::registerUi(r);
    eng::registerInput(r);
    eng::registerRender(r);
    eng::registerAudio(r);
    eng::registerPlatform(r);
}

// A scratch asset folder for one test, removed afterwards.
struct AssetDir {
    std::filesystem::path root;
    explicit AssetDir(const std::string& name) {
        root = std::filesystem::temp_directory_path() / ("townplay-render-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~AssetDir() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::string& rel, const std::string& bytes) const {
        auto p = root / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

// Loaded, with no frame run yet.
struct Scene : testing_support::SceneFixture {
    explicit Scene(const std::string& json, const std::string& assets = TOWNPLAY_DEFAULT_ASSETS)
        : SceneFixture(json, {.registerTypes = registerAll, .dt = kDt, .assets = assets, .firstFrames = 0}) {}
    eng::SceneObject* at(const std::string& path) { return find(path); }
};

// Loads `json` as a scene and returns the load error ("" when it loaded).
inline std::string loadError(const std::string& json, const std::string& assets) {
    registerAll();
    eng::Runtime rt(assets);
    rt.addSceneSource("S", json);
    return rt.loadSceneNow("S") ? std::string() : rt.lastLoadError();
}

} // namespace render_test
