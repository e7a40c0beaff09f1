#pragma once
// The shared scene fixture for UI scenes: the UI and input services, the test probes,
// a frame of 1/60 s, and fingers that act on the UI directly.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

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

struct UiScene : testing_support::SceneFixture {
    explicit UiScene(const std::string& scene, eng::Vec2 screen = {1280, 720})
        : SceneFixture(scene, {.registerTypes = testing_support::registerUiAndProbes, .dt = kDt, .screen = screen}) {
        testing_support::journal().clear(); // the probes' own start and update
    }

    eng::SceneObject* at(const std::string& path) { return find(path); }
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
};

} // namespace ui_test
