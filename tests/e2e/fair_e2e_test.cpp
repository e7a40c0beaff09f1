// The fair's games and the ball run through the real runner, played by touch on their
// test scenes: darts with the sway stopped (on treble 20, and off the board), the
// gallery's targets shot down and its clock running out, the ball run steered and
// ducked to the finish and lost on three bars; and the gameplay scene holding all
// three, idle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(TOWNPLAY_DEFAULT_ASSETS);

const json* component(const json& dump, const std::string& path, const std::string& type) {
    const json* o = e2e::findObject(dump, path);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

std::string textOf(const json& dump, const std::string& path) {
    const json* t = component(dump, path, "Text");
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

int events(const json& dump, const std::string& id) {
    int n = 0;
    for (const auto& e : dump["analytics"]) n += e["id"] == id;
    return n;
}

bool logged(const json& dump, const std::string& line) {
    for (const auto& l : dump["log"])
        if (l["text"] == line) return true;
    return false;
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// The game's assets with the scene `name` replaced by `scene`, as an asset folder of the
// run's own.
fs::path assetsWith(const fs::path& dir, const std::string& name, const json& scene) {
    fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(kAssets))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(fs::absolute(entry.path()), assets / entry.path().filename());
    std::ofstream(assets / "scenes" / (name + ".json")) << scene.dump(1);
    return assets;
}

e2e::RunResult play(const std::string& scene, const std::string& name, const std::string& script, double seconds,
                    const fs::path& assets = {}) {
    if (assets.empty()) return e2e::playScene(scene, name, script, seconds);
    return e2e::playScene(scene, name, script, seconds, {"--assets", assets.string()});
}

// ---- darts -------------------------------------------------------------------------

const std::string kThrow = "Canvas/HUD/Controls/Darts/Throw";
const std::string kRig = "Games/Darts/Rig";

// DartsTest with the sway stopped: the rig rests `distance` above the bull, so every
// dart lands there, straight up (in 20).
fs::path stoppedSway(const std::string& name, float distance) {
    json scene = readJson(kAssets / "scenes" / "DartsTest.json");
    for (json& root : scene["objects"])
        if (root.value("name", "") == "Games")
            for (json& stall : root["children"])
                if (stall.value("prefab", "") == "Darts")
                    stall["overrides"].push_back(
                        {{"path", "Rig"},
                         {"component", "DartgameController"},
                         {"fields", {{"MainMotionSpeed", 0}, {"MainMotionDistance", distance}}}});
    return assetsWith(e2e::scratchDir(name + "-assets"), "DartsTest", scene);
}

// The board's treble ring, as the stall's prefab measured it.
float trebleMiddle() {
    const json prefab = readJson(kAssets / "prefabs" / "Darts.json");
    for (const json& rig : prefab["root"]["children"])
        if (rig["name"] == "Rig")
            for (const json& c : rig["components"])
                if (c["type"] == "DartgameController")
                    return (c["scoringValue"]["min3X"].get<float>() + c["scoringValue"]["max3X"].get<float>()) / 2;
    return 0;
}

// Six darts of three taps each (aim, throw, back), far enough apart for the camera to
// arrive; the last return drops the darts, gone a second later.
std::string eighteenTaps() {
    std::ostringstream s;
    for (int i = 0; i < 18; ++i) s << 1.0 + 0.8 * i << " tap " << kThrow << "\n";
    return s.str();
}

bool dartsLeft(const json& dump) {
    for (const auto& o : dump["objects"])
        if (o["path"].get<std::string>().rfind("Games/Darts/Dart", 0) == 0) return true;
    return false;
}

TEST(FairEndToEnd, DartsOnTrebleTwentyWinWith360) {
    const float treble = trebleMiddle();
    ASSERT_GT(treble, 0.1f);
    auto r = play("DartsTest", "darts-treble", eighteenTaps(), 17, stoppedSway("darts-treble", treble));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* c = component(r.dump, kRig, "DartgameController");
    ASSERT_NE(c, nullptr) << r.output;
    EXPECT_EQ((*c)["P1Score"], 360);
    EXPECT_EQ((*c)["P2Score"], 0);
    EXPECT_EQ((*c)["throwNumber"], "t1");
    EXPECT_EQ((*c)["mode"], "Main");
    EXPECT_TRUE(logged(r.dump, "You win"));
    EXPECT_TRUE(active(r.dump, "Canvas/LevelCompletePanel")) << "the win hook's panel";
    EXPECT_FALSE(active(r.dump, "Canvas/LevelFailPanel"));
    EXPECT_EQ(textOf(r.dump, "Canvas/HUD/Controls/Darts/P1/Text"), "360");
    EXPECT_FALSE(dartsLeft(r.dump)) << "dropped at the return after the sixth";
}

TEST(FairEndToEnd, DartsOffTheBoardLoseWithNothing) {
    auto r = play("DartsTest", "darts-off", eighteenTaps(), 17, stoppedSway("darts-off", 1.0f));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* c = component(r.dump, kRig, "DartgameController");
    ASSERT_NE(c, nullptr) << r.output;
    EXPECT_EQ((*c)["P1Score"], 0) << "every dart in the backboard";
    EXPECT_EQ((*c)["throwNumber"], "t1") << "all six thrown";
    EXPECT_FALSE(logged(r.dump, "You win"));
    EXPECT_TRUE(active(r.dump, "Canvas/LevelFailPanel"));
    EXPECT_FALSE(active(r.dump, "Canvas/LevelCompletePanel"));
    EXPECT_EQ(events(r.dump, "mode_0:level_0:failed"), 1);
    // The lose panel covers the screen from the sixth throw on, so the last tap (the
    // return) lands on it: the darts stay in the board behind it.
    EXPECT_EQ((*c)["mode"], "Dart");
}

// ---- the shooting gallery ------------------------------------------------------------

const std::string kFire = "Canvas/HUD/Controls/Launcher/Fire";

std::string fires(int n) {
    std::ostringstream s;
    for (int i = 0; i < n; ++i) s << 1.0 + 2.0 * i << " tap " << kFire << i << "\n";
    return s.str();
}

TEST(FairEndToEnd, GalleryTargetsFallOneAfterAnother) {
    // Two shots: each target drops into the trough, the next comes up, the tally counts.
    auto r = play("GalleryTest", "gallery-two", fires(2), 5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(active(r.dump, "Games/Gallery/Targets/Target0"));
    EXPECT_FALSE(active(r.dump, "Games/Gallery/Targets/Target1")) << "cleared from the trough";
    EXPECT_TRUE(active(r.dump, "Games/Gallery/Targets/Target2"));
    EXPECT_FALSE(active(r.dump, "Games/Gallery/Targets/Target3"));
    EXPECT_EQ(textOf(r.dump, "Canvas/HUD/Controls/Gallery/Score/Text"), "2/5");

    // All five: the round is won and both clocks stop.
    auto won = play("GalleryTest", "gallery-all", fires(5), 12);
    ASSERT_EQ(won.exitCode, 0) << won.output;
    EXPECT_EQ(textOf(won.dump, "Canvas/HUD/Controls/Gallery/Score/Text"), "5/5");
    EXPECT_TRUE(active(won.dump, "Canvas/LevelCompletePanel"));
    const json* clock = component(won.dump, "Games/Gallery/Clock", "ShootingGameTimer");
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE((*clock)["setval"].get<bool>());
    EXPECT_GT((*clock)["textCount"].get<float>(), 15.0f);
    EXPECT_FALSE(active(won.dump, "Canvas/LevelFailPanel"));
}

TEST(FairEndToEnd, GalleryClockRunsOutFadesOnceAndStops) {
    const json scene = readJson(kAssets / "scenes" / "GalleryTest.json");
    float round = 0;
    for (const json& root : scene["objects"])
        if (root.value("name", "") == "Games")
            for (const json& g : root["children"])
                for (const json& o : g.value("overrides", json::array()))
                    if (o["component"] == "ShootingGameTimer") round = o["fields"]["ShootingTime"].get<float>();
    ASSERT_GT(round, 1.0f);

    // Just past the end: the fade is up, the clock reads 0:0, the countdown's twin has lost.
    auto r = play("GalleryTest", "gallery-out", "", round + 1.0);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json* clock = component(r.dump, "Games/Gallery/Clock", "ShootingGameTimer");
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE((*clock)["enabled"].get<bool>()) << "off 0.75 s after the end";
    EXPECT_EQ(textOf(r.dump, "Canvas/HUD/Timer/Text"), "0:0");
    EXPECT_TRUE(active(r.dump, "Canvas/Fade"));
    EXPECT_TRUE(active(r.dump, "Canvas/LevelFailPanel"));
    EXPECT_EQ(events(r.dump, "mode_0:level_0:failed"), 1);

    // Later the one fade is over and nothing starts another.
    auto later = play("GalleryTest", "gallery-later", "", round + 4.0);
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_FALSE(active(later.dump, "Canvas/Fade"));
    EXPECT_EQ(textOf(later.dump, "Canvas/HUD/Timer/Text"), "0:0");
    EXPECT_EQ(events(later.dump, "mode_0:level_0:failed"), 1);
}

// ---- the ball run --------------------------------------------------------------------

const std::string kRun = "Canvas/HUD/Controls/BallRun/";

// Steering round the three walls (open on alternate sides) and, when `duck`, JUMP just
// before each bar. The ball runs about 4.5 m/s.
std::string ballRun(bool duck) {
    std::ostringstream s;
    s << "0.8 down " << kRun << "Left\n1.3 up " << kRun << "Left\n";
    if (duck) s << "3.3 tap " << kRun << "Jump\n";
    s << "3.6 down " << kRun << "Right\n4.8 up " << kRun << "Right\n";
    if (duck) s << "6.0 tap " << kRun << "Jump\n";
    s << "6.3 down " << kRun << "Left\n7.5 up " << kRun << "Left\n";
    if (duck) s << "8.7 tap " << kRun << "Jump\n";
    return s.str();
}

bool heart(const json& dump, int i) { return active(dump, kRun + "Hearts/Heart" + std::to_string(i)); }

TEST(FairEndToEnd, BallRunSteeredAndDuckedWins) {
    auto r = play("BallRunTest", "ballrun-win", ballRun(true), 14);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(active(r.dump, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(active(r.dump, "Canvas/LevelFailPanel"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(heart(r.dump, i)) << i;
    EXPECT_FALSE(active(r.dump, "Games/BallRun/Run/Push")) << "the pushes end at the finish";
    const json* ball = e2e::findObject(r.dump, "Games/BallRun/Run/Box");
    ASSERT_NE(ball, nullptr);
    EXPECT_GT((*ball)["position"][0].get<double>(), 50.0) << "past the finish";
    EXPECT_EQ(events(r.dump, "mode_0:level_0:failed"), 0);
}

TEST(FairEndToEnd, BallRunThatTakesThreeBarsIsLostOnce) {
    auto r = play("BallRunTest", "ballrun-bars", ballRun(false), 14);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(heart(r.dump, i)) << i;
    EXPECT_TRUE(active(r.dump, "Canvas/LevelFailPanel"));
    EXPECT_FALSE(active(r.dump, "Canvas/LevelCompletePanel")) << "the finish is off once the run is lost";
    EXPECT_EQ(events(r.dump, "mode_0:level_0:failed"), 1);
}

// ---- the gameplay scene ----------------------------------------------------------------

TEST(FairEndToEnd, GamePlayHoldsTheGamesIdle) {
    auto r = play("GamePlay", "fair-gameplay", "", 3);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const auto& l : r.dump["log"]) EXPECT_NE(l["level"], "error") << l["text"];
    const json* rigCamera = component(r.dump, kRig, "Camera");
    ASSERT_NE(rigCamera, nullptr);
    EXPECT_FALSE((*rigCamera)["enabled"].get<bool>()) << "the rig's camera waits for the game";
    EXPECT_TRUE(active(r.dump, "Games/Darts/Board"));
    EXPECT_TRUE(active(r.dump, "Games/Gallery/Targets/Target0"));
    EXPECT_FALSE(active(r.dump, "Games/Gallery/Clock"));
    EXPECT_TRUE(active(r.dump, "Games/BallRun/Lane"));
    EXPECT_FALSE(active(r.dump, "Games/BallRun/Run"));
    EXPECT_FALSE(active(r.dump, "Games/BallRun/Practice"));
    for (const char* hud : {"Darts", "Gallery", "BallRun"})
        EXPECT_FALSE(active(r.dump, std::string("Canvas/HUD/Controls/") + hud)) << hud;
    const json* c = component(r.dump, kRig, "DartgameController");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)["mode"], "Main");
    EXPECT_TRUE((*c)["darts"].empty());
}

} // namespace
