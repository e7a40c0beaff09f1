#pragma once
// A runtime with the render, audio and platform components registered, holding one
// scene given as text, stepped with a fixed frame time.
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

namespace render_test {

constexpr float kDt = 1.0f / 60.0f;

inline void registerAll() {
    eng::Registry& r = eng::Registry::instance();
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
        root = std::filesystem::temp_directory_path() /
               ("townplay-render-" + name + "-" + std::to_string(::getpid()));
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

struct Scene {
    eng::Runtime rt;
    bool loaded = false;

    explicit Scene(const std::string& json, const std::string& assets = TOWNPLAY_DEFAULT_ASSETS) : rt(assets) {
        registerAll();
        eng::installUiInput(rt);
        rt.addSceneSource("S", json);
        loaded = rt.loadSceneNow("S");
    }
    eng::SceneObject* at(const std::string& path) {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o;
    }
    template <class T>
    T* get(const std::string& path) {
        eng::SceneObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
};

// Loads `json` as a scene and returns the load error ("" when it loaded).
inline std::string loadError(const std::string& json, const std::string& assets) {
    registerAll();
    eng::Runtime rt(assets);
    rt.addSceneSource("S", json);
    return rt.loadSceneNow("S") ? std::string() : rt.lastLoadError();
}

} // namespace render_test
