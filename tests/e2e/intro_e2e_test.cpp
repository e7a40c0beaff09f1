// The intro cutscene, on the real scene files: it plays through and hands over to the
// level selection by itself, and SKIP cuts it short at once. Runs of 50 ms frames.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

const char* kSkip = "Canvas/Skip";

// Runs the intro headless for `frames` frames of 50 ms with the taps of `script`.
e2e::RunResult intro(const std::string& name, int frames, const std::string& script = "") {
    auto dir = e2e::scratchDir("intro-" + name);
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "TimeLineScene",
                                     "--frames",
                                     std::to_string(frames),
                                     "--dt",
                                     "0.05",
                                     "--prefs",
                                     (dir / "p.sqlite").string()};
    if (!script.empty()) {
        std::ofstream(dir / "taps.input") << script;
        args.push_back("--input");
        args.push_back((dir / "taps.input").string());
    }
    return e2e::runGame(args, dir / "dump.json");
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

TEST(IntroEndToEnd, PlaysAtLeastFifteenSecondsThenOpensTheLevelSelection) {
    struct Case {
        int frames;
        const char* scene;
        const char* caption; // the caption showing then, if the intro is still on
    };
    const Case cases[] = {
        {20, "TimeLineScene", "Canvas/Captions/Welcome"},
        {160, "TimeLineScene", "Canvas/Captions/Explore"},
        {298, "TimeLineScene", "Canvas/Captions/Activities"},
        {380, "TimeLineScene", "Canvas/Captions/LetsPlay"},
        {440, "LevelSelection", nullptr},
    };
    const char* captions[] = {"Canvas/Captions/Welcome", "Canvas/Captions/Explore", "Canvas/Captions/Activities",
                              "Canvas/Captions/LetsPlay"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        e2e::RunResult r = intro("alone-" + std::to_string(c.frames), c.frames);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.dump["scene"], c.scene);
        if (!c.caption) continue;
        for (const char* cap : captions) EXPECT_EQ(active(r.dump, cap), cap == std::string(c.caption)) << cap;
        EXPECT_TRUE(active(r.dump, kSkip));
    }
}

TEST(IntroEndToEnd, SkipOpensTheLevelSelectionWithinASecond) {
    // Once, and pressed again while the level selection loads.
    for (const std::string script : {"2.0 tap Canvas/Skip\n", "2.0 tap Canvas/Skip\n2.1 tap Canvas/Skip\n"}) {
        SCOPED_TRACE(script);
        e2e::RunResult r = intro("skip", 60, script);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.dump["scene"], "LevelSelection") << r.output;
    }
    // Not tapped, the same second is still the intro.
    e2e::RunResult r = intro("no-skip", 60);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["scene"], "TimeLineScene");
}

} // namespace
