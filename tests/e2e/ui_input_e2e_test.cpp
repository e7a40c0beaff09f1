// The runner's input script driving a UI scene end to end: taps by path and by label,
// a tap on a covered button, a drag on a slider, a held finger moved over another, and
// the layout seen in the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunGame.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(TOWNPLAY_SOURCE_DIR) / "tests" / "e2e" / "data" / "ui";

const nlohmann::json* component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

TEST(UiInputEndToEnd, ScriptedFingersActThroughHitTesting) {
    auto dir = e2e::scratchDir("ui-input");
    auto r = e2e::runGame({"--headless", "--scene", "UiInput", "--assets", kData.string(), "--input",
                           (kData / "taps.input").string(), "--frames", "75", "--prefs", (dir / "p.sqlite").string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto& d = r.dump;
    ASSERT_EQ(d["scene"], "UiInput") << r.output;

    auto active = [&](const char* path) {
        const auto* o = e2e::findObject(d, path);
        return o && (*o)["active"].get<bool>();
    };
    EXPECT_TRUE(active("Flags/PlayPressed"));    // by path
    EXPECT_TRUE(active("Flags/ShopPressed"));    // by its UTF-8 label
    EXPECT_FALSE(active("Flags/SecretPressed")); // under the cover, by path and by label

    const auto* status = e2e::findObject(d, "Canvas/Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ((*component(*status, "Text"))["text"], "played");

    const auto* volume = e2e::findObject(d, "Canvas/Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ((*component(*volume, "Slider"))["value"], 10.0);

    // Each item sits at its rectangle's centre in screen pixels.
    const auto* play = e2e::findObject(d, "Canvas/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((*play)["position"], nlohmann::json({340.0, 510.0, 0.0}));
}

TEST(UiInputEndToEnd, AHeldFingerMovedOverASliderMovesItByTheDistanceGiven) {
    auto dir = e2e::scratchDir("ui-move");
    auto r = e2e::runGame({"--headless", "--scene", "UiInput", "--assets", kData.string(), "--input",
                           (kData / "rub.input").string(), "--frames", "75", "--prefs", (dir / "p.sqlite").string()},
                          dir / "dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto* rub = e2e::findObject(r.dump, "Canvas/Rub");
    ASSERT_NE(rub, nullptr) << r.output;
    EXPECT_NEAR((*component(*rub, "Slider"))["value"].get<double>(), 200 + 120 - 30, 1e-3);
    EXPECT_EQ(r.output.find("no finger is down there"), std::string::npos) << r.output;
}

TEST(UiInputEndToEnd, ABadMoveLineNamesTheFileAndLine) {
    auto dir = e2e::scratchDir("ui-move-bad");
    const auto script = dir / "bad.input";
    std::ofstream(script) << "0.1 down Canvas/Rub\n0.2 move Canvas/Rub 120\n";
    auto r = e2e::runGame({"--headless", "--scene", "UiInput", "--assets", kData.string(), "--input", script.string(),
                           "--frames", "5", "--prefs", (dir / "p.sqlite").string()});
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(script.string() + ":2: move takes a target, DX, DY"), std::string::npos) << r.output;
}

} // namespace
