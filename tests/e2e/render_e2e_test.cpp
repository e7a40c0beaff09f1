// Real frames from the runner under Mesa's software rasteriser (SDL's offscreen
// driver: no display, no GPU), read back from --screenshot; and the runner's window
// and sound behaviour around them.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "RunGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(TOWNPLAY_DEFAULT_ASSETS) / ".." / "tests" / "e2e" / "data" / "render";

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return r + g + b; }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // (x, y) from the top-left, as the file stores it.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Pixels in [x0, x1) x [y0, y1) for which `pred` holds.
    template <class P> int count(int x0, int y0, int x1, int y1, P pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(at(x, y)) ? 1 : 0;
        return n;
    }
    int distinctColours() const {
        std::set<int> seen;
        for (size_t i = 0; i + 2 < px.size(); i += 3 * 7) seen.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        return static_cast<int>(seen.size());
    }
};

bool load(const fs::path& file, Picture& out) {
    int comp = 0;
    unsigned char* data = stbi_load(file.c_str(), &out.w, &out.h, &comp, 3);
    if (!data) return false;
    out.px.assign(data, data + static_cast<size_t>(out.w) * static_cast<size_t>(out.h) * 3);
    stbi_image_free(data);
    return true;
}

bool near(const Rgb& c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// The fixture scenes plus a clip, as an asset folder of this run's own.
fs::path fixtureAssets(const fs::path& dir) {
    fs::path assets = dir / "assets";
    fs::create_directories(assets / "audio");
    fs::copy(kFixtures / "scenes", assets / "scenes", fs::copy_options::recursive);
    // One second of silence at 8 kHz, mono 16-bit.
    std::string data(16000, '\0');
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string fmt = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    std::ofstream(assets / "audio" / "hum.wav", std::ios::binary)
        << "RIFF" << u32(static_cast<uint32_t>(body.size())) << body;
    return assets;
}

Picture shoot(const std::string& name, const std::string& scene, bool fixtures = true) {
    e2e::Offscreen env;
    auto dir = e2e::scratchDir(name);
    std::vector<std::string> args = {"--scene",      scene,
                                     "--frames",     "3",
                                     "--dt",         "0.02",
                                     "--prefs",      (dir / "p.sqlite").string(),
                                     "--screenshot", (dir / "shot.png").string()};
    if (fixtures) {
        args.push_back("--assets");
        args.push_back(fixtureAssets(dir).string());
    }
    auto r = e2e::runGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Picture p;
    EXPECT_TRUE(load(dir / "shot.png", p)) << "no screenshot; the run said: " << r.output;
    return p;
}

TEST(Screenshot, TheMenuShowsItsButtonItsLabelsAndNothingThatIsFadedOut) {
    Picture p = shoot("menu", "RenderMenu");
    ASSERT_EQ(p.w, 1280);
    ASSERT_EQ(p.h, 720);
    const Rgb background = p.at(60, 60);
    EXPECT_TRUE(near(background, 26, 31, 51)) << background.r << "," << background.g << "," << background.b;
    // The button: 400 x 120 centred 100 below the middle, so rows 400..520 from the
    // top; its left end holds no label.
    EXPECT_TRUE(near(p.at(470, 460), 242, 115, 26)) << p.at(470, 460).r;
    EXPECT_TRUE(near(p.at(460, 410), 242, 115, 26));
    EXPECT_FALSE(near(p.at(430, 460), 242, 115, 26)); // just outside it
    // The label: white strokes over the orange, not a filled box.
    const int white = p.count(540, 425, 740, 495, [](Rgb c) { return c.brightness() > 700; });
    const int orange = p.count(540, 425, 740, 495, [](Rgb c) { return near(c, 242, 115, 26); });
    EXPECT_GT(white, 300);
    EXPECT_GT(orange, 3000);
    // The title in yellow above, over the background.
    const int yellow = p.count(190, 70, 1090, 210, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 80; });
    EXPECT_GT(yellow, 2000);
    // A group at alpha 0 draws nothing.
    EXPECT_TRUE(near(p.at(140, 610), 26, 31, 51));
    EXPECT_GT(p.distinctColours(), 20);
}

TEST(Screenshot, TheWorldShowsALitBoxOnTheGroundUnderTheSky) {
    Picture p = shoot("world", "RenderWorld");
    ASSERT_EQ(p.w, 1280);
    const Rgb sky = p.at(640, 30), box = p.at(640, 360), ground = p.at(640, 690);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    EXPECT_GT(sky.brightness(), 300);
    EXPECT_GT(box.r, box.g + 40) << "the box is red where the camera looks";
    EXPECT_GT(ground.g, ground.r) << "the ground is green";
    // The box turns two faces to the camera; the sun lights them differently.
    const Rgb left = p.at(600, 360), right = p.at(690, 360);
    EXPECT_GT(std::abs(left.brightness() - right.brightness()), 20)
        << left.brightness() << " vs " << right.brightness();
    // Not blank, not black.
    EXPECT_GT(p.distinctColours(), 100);
    EXPECT_LT(p.count(0, 0, p.w, p.h, [](Rgb c) { return c.brightness() < 15; }), p.w * p.h / 10);
}

TEST(Screenshot, TheGamesOwnMenuSceneDrawsAFrameThatIsNotBlack) {
    Picture p = shoot("mainmenu", "MainMenu", false);
    ASSERT_GT(p.w, 0);
    EXPECT_LT(p.count(0, 0, p.w, p.h, [](Rgb c) { return c.brightness() < 15; }), p.w * p.h / 10);
}

TEST(Runner, HeadlessRunsPlaySoundSilentlyAndTheDumpShowsIt) {
    auto dir = e2e::scratchDir("sound");
    auto r = e2e::runGame({"--headless", "--assets", fixtureAssets(dir).string(), "--scene", "RenderWorld", "--frames",
                           "30", "--dt", "0.02", "--prefs", (dir / "p.sqlite").string()},
                          dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto* music = e2e::findObject(r.dump, "Music");
    ASSERT_NE(music, nullptr);
    const auto& src = (*music)["components"][0];
    EXPECT_EQ(src["type"], "AudioSource");
    EXPECT_EQ(src["clip"], "hum");
    EXPECT_EQ(src["playing"], true);
    EXPECT_NEAR(src["time"].get<double>(), 0.6, 1e-3);
}

TEST(Runner, AScreenshotNeedsTheWindowAndAMissingWindowEndsTheRunClearly) {
    auto dir = e2e::scratchDir("nowindow");
    auto headless = e2e::runGame({"--headless", "--frames", "1", "--prefs", (dir / "p.sqlite").string(), "--screenshot",
                                  (dir / "x.png").string()});
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.output.find("--screenshot needs the window"), std::string::npos) << headless.output;

    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    auto none = e2e::runGame({"--frames", "1", "--prefs", (dir / "p.sqlite").string()});
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(none.exitCode, 4);
    EXPECT_NE(none.output.find("cannot open the game window"), std::string::npos) << none.output;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

} // namespace
