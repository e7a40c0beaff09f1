// Flowing water's scrolling offset and its wrap, and the tube's ring or boat model
// picked by the stored choice (a choice with no model skipped with one log line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/Register.h"
#include "game/waterpark/SlideRing.h"
#include "game/waterpark/WaterFlow.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

TEST(WaterFlow, ScrollsUpAndWrapsPastTen) {
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Water","components":[{"type":"MeshRenderer","mesh":"Cube",
        "materials":[{"color":[0,0.4,1,1],"offset":[0,2]}]},{"type":"WaterFlow"}]}]})",
                                    {.registerTypes = registerGame});
    WaterFlow* w = s.get<WaterFlow>("Water");
    eng::MeshRenderer* r = s.get<eng::MeshRenderer>("Water");
    // One frame has run by now, adding dt at speed 1 to the material's 2.
    EXPECT_NEAR(w->y, 2 + s.options.dt, 1e-5) << "starts from the material's own offset";
    const eng::Vec2 o = r->material()->getTextureOffset("_MainTex");
    // The material starts with an x offset of 0, so the component sets x to 1 and does not keep
    // what was there.
    EXPECT_FLOAT_EQ(o.x, 1);
    EXPECT_FLOAT_EQ(o.y, w->y);

    // From 2, it passes 10 after 8 s and is back near 0 one frame later.
    float highest = 0;
    std::vector<double> wraps;
    float before = w->y;
    // 1600 frames have to cover two wraps, expected about 8 s and 18 s into the run.
    for (int i = 0; i < 64 * 25; ++i) {
        s.frames(1);
        highest = std::max(highest, w->y);
        // The offset only grows between wraps, so any drop marks one.
        if (w->y < before) wraps.push_back(eng::Time::time());
        before = w->y;
    }
    // Stops the test here if a wrap is missing, since both entries are read next.
    ASSERT_GE(wraps.size(), 2u);
    EXPECT_NEAR(wraps[1] - wraps[0], 10, 0.1) << "about every 10 s at speed 1";
    // Leaves room for the frame that passes 10 before the offset is brought back.
    EXPECT_LE(highest, 10 + 2 * s.options.dt) << "within 0..10 plus one step";
    EXPECT_FLOAT_EQ(r->material()->getTextureOffset("_MainTex").y, w->y);
}

// The tube starts inactive, so its SlideRing does not pick a model until the fixture is ready to
// listen.
struct Rings : testing_support::SceneFixture {
    explicit Rings(int stored)
        : SceneFixture(R"({"objects":[
            {"name":"Tube","active":false,"components":[{"type":"SlideRing","rings":["Tube/Ring","Tube/Duck","Tube/Boat"]}],
              "children":[{"name":"Ring","active":false},{"name":"Duck","active":false},{"name":"Boat","active":false}]}]})",
                       {.registerTypes = registerGame, .loadNow = false}) {
        eng::Prefs::setInt("CurrentBoatAndRings", stored);
        load();
        // Added after load() and before the tube is switched on, so lines logged by loading are
        // not counted.
        sink = eng::Log::addSink([this](const eng::LogLine& l) { lines.push_back(l.text); });
        find("Tube")->setActive(true);
        frames(1);
    }
    // The sink captures this fixture, so it must be gone before `lines` is destroyed.
    ~Rings() { eng::Log::removeSink(sink); }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const char* m : {"Ring", "Duck", "Boat"})
            if (active(std::string("Tube/") + m)) out.push_back(m);
        return out;
    }
    int sink = 0;
    std::vector<std::string> lines;
};

TEST(SlideRing, ShowsTheStoredChoiceAndSkipsOneWithNoModel) {
    struct Case {
        int stored;
        std::vector<std::string> shown;
        size_t logLines;
    };
    // 0 and 2 are valid indices into the three rings. 3 is one past the end and -1 is below the
    // start, so each shows nothing and logs one line.
    for (const Case& c : std::vector<Case>{{0, {"Ring"}, 0}, {2, {"Boat"}, 0}, {3, {}, 1}, {-1, {}, 1}}) {
        Rings r(c.stored);
        EXPECT_EQ(r.shown(), c.shown) << "stored " << c.stored;
        EXPECT_EQ(r.lines.size(), c.logLines) << "stored " << c.stored;
    }
}

} // namespace
