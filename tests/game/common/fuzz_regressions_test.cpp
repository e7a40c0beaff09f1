// Inputs the scene-loader fuzzer once tripped over: each must load or fail cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Register.h"

// Feeds each file in fuzz/regressions to a Runtime as scene text and accepts two outcomes: the
// scene loads and runs three frames, or the load fails with a non-empty error. One runtime serves
// all the files, so a failed case must leave it able to load the next.
TEST(FuzzRegressions, EveryKeptCaseLoadsOrFailsCleanly) {
    game::registerGame(eng::Registry::instance());
    eng::LogCapture quiet;
    std::filesystem::path dir = std::filesystem::path(TOWNPLAY_SOURCE_DIR) / "fuzz" / "regressions";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    eng::Runtime rt;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        rt.addSceneSource("Case", text.str());
        if (rt.loadSceneNow("Case"))
            for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
        else
            EXPECT_FALSE(rt.lastLoadError().empty()) << entry.path();
    }
}
