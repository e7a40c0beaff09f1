#pragma once
// A runtime holding one UI scene, with the UI and input services installed, and
// fingers that act on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputKit.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "support/Probe.h"

namespace ui_test {

constexpr float kDt = 1.0f / 60.0f;

// A scene with one root canvas; `canvas` adds fields to its Canvas component
// (",\"scaleMode\":\"ConstantPixelSize\"") and `children` is its children list.
inline std::string canvasScene(const std::string& canvas, const std::string& children,
                               const std::string& otherRoots = "") {
    return R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas")" + canvas + R"(}],"children":)" + children +
           "}" + otherRoots + "]}";
}

// A RectTransform component entry.
inline std::string rect(const std::string& anchorMin, const std::string& anchorMax, const std::string& pivot,
                        const std::string& pos, const std::string& size) {
    return R"({"type":"RectTransform","anchorMin":)" + anchorMin + R"(,"anchorMax":)" + anchorMax + R"(,"pivot":)" +
           pivot + R"(,"anchoredPosition":)" + pos + R"(,"sizeDelta":)" + size + "}";
}

struct UiScene {
    eng::Runtime rt;
    bool loaded = false;

    explicit UiScene(const std::string& scene, eng::Vec2 screen = {1280, 720}) {
        eng::registerUi(eng::Registry::instance());
        eng::registerInput(eng::Registry::instance());
        testing_support::registerProbes();
        eng::installUiInput(rt);
        ui().setScreenSize(screen);
        rt.addSceneSource("S", scene);
        loaded = rt.loadSceneNow("S");
        EXPECT_TRUE(loaded) << rt.lastLoadError();
        rt.frame(kDt);
        testing_support::journal().clear(); // the probes' own start and update
    }

    eng::UiSystem& ui() { return *rt.service<eng::UiSystem>(); }
    eng::InputSystem& input() { return *rt.service<eng::InputSystem>(); }
    eng::SceneObject* at(const std::string& path) {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o;
    }
    template <class T> T* get(const std::string& path) {
        eng::SceneObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // The centre of an object's rectangle on screen.
    eng::Vec2 centre(const std::string& path) {
        eng::Vec2 p{-1, -1};
        eng::SceneObject* o = at(path);
        EXPECT_TRUE(o && ui().touchPoint(*o, p)) << path << " is not on a canvas";
        return p;
    }
    std::string hitPath(eng::Vec2 p) {
        eng::SceneObject* o = ui().raycast(p);
        return o ? o->path() : "";
    }
    // Down and up at once, between frames.
    void tap(eng::Vec2 p, int id = 1) {
        ui().pointerDown(id, p);
        ui().pointerUp(id, p);
    }
    void frames(int n = 1) { testing_support::run(rt, n, kDt); }
};

} // namespace ui_test
