#pragma once
// What the animal-care tests share: the game's components with the probes, a canvas of
// fixed scale on the 1280 x 720 test screen, UI items by their centre in canvas units,
// and hooks that note a word on the probe "Referee" (activity_test::note / noted).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/ActivityTestSupport.h"
#include "support/SceneFixture.h"

namespace animals_test {

using activity_test::note;
using activity_test::noted;

// A RectTransform centred on the canvas's middle, moved by (x, y) units, w x h in size.
inline std::string rectAt(float x, float y, float w, float h) {
    return R"({"type":"RectTransform","anchoredPosition":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(],"sizeDelta":[)" + std::to_string(w) + "," + std::to_string(h) + "]}";
}

// A trigger rectangle the size of its item.
inline std::string box2D(float w, float h) {
    return R"({"type":"BoxCollider2D","size":[)" + std::to_string(w) + "," + std::to_string(h) + "]}";
}

// A scene of `objects` (JSON entries, comma-separated) beside a canvas of constant scale
// holding `items`, and the Referee probe.
inline std::string canvasScene(const std::string& items, const std::string& objects = "", float scale = 1) {
    return R"({"objects":[{"name":"Referee","components":[{"type":"Probe"}]},)" + objects +
           (objects.empty() ? "" : ",") +
           R"({"name":"Canvas","components":[{"type":"Canvas","scaleMode":"ConstantPixelSize","constantScaleFactor":)" +
           std::to_string(scale) + "}],\"children\":[" + items + "]}]}";
}

inline testing_support::FixtureOptions options(float dt = 1.0f / 64.0f) {
    testing_support::FixtureOptions o;
    o.registerTypes = activity_test::registerWithProbes;
    o.dt = dt;
    return o;
}

inline eng::Vec2 anchored(testing_support::SceneFixture& s, const std::string& path) {
    auto* rt = s.get<eng::RectTransform>(path);
    return rt ? rt->anchoredPosition : eng::Vec2(1e9f, 1e9f);
}

// Puts a UI item where another one is (both centred on the same parent), as a drag
// would have left it.
inline void moveOnto(testing_support::SceneFixture& s, const std::string& item, const std::string& onto) {
    auto* a = s.get<eng::RectTransform>(item);
    auto* b = s.get<eng::RectTransform>(onto);
    if (a && b) a->anchoredPosition = b->anchoredPosition;
}

} // namespace animals_test

namespace animals_test {

// Frames run until `done` holds (at most `limit`); the count, or -1 when it never did.
template <class F> int framesUntil(testing_support::SceneFixture& s, F done, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
        s.frames(1);
        if (done()) return n;
    }
    return -1;
}

} // namespace animals_test
