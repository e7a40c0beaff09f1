// The runner's input script driving a UI scene end to end: taps by path and by label,
// a tap on a covered button, a drag on a slider, and the layout seen in the dump.
#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
