// A session played in the window and recorded with --record replays headless, through
// the real runner, to the same end: the scene, the prefs and every object as the dump
// shows it.
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunGame.h"
#include "engine/core/Dump.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputKit.h"
#include "engine/input/InputRecorder.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/UiSystem.h"
#include "game/Register.h"

namespace {

// The checkout (not __FILE__: a compiler cache may make it relative to the build).
const std::filesystem::path kSource = TOWNPLAY_SOURCE_DIR;
constexpr double kDt = 0.033;
constexpr unsigned long long kSeed = 7;

// The window without a display and without a sound card, so sound is tracked on the
// same silent device as in headless runs.
struct OffscreenWindow : e2e::Offscreen {
    OffscreenWindow() : Offscreen("no-such-driver") {}
};

// Objects as the dump shows them, by path; what a replay must match.
std::map<std::string, nlohmann::json> objectsOf(const nlohmann::json& dump) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& o : dump["objects"]) out[o["path"].get<std::string>()] = o;
    return out;
}

void expectSameEnd(const nlohmann::json& live, const nlohmann::json& replay) {
    EXPECT_EQ(replay["scene"], live["scene"]);
    EXPECT_EQ(replay["frame"], live["frame"]);
    EXPECT_EQ(replay["timeScale"], live["timeScale"]);
    EXPECT_EQ(replay["prefs"], live["prefs"]);
    const auto a = objectsOf(live), b = objectsOf(replay);
    EXPECT_EQ(a.size(), b.size());
    int differ = 0;
    for (const auto& [path, o] : a) {
        auto it = b.find(path);
        if (it == b.end()) {
            ADD_FAILURE() << path << " is not in the replay";
            continue;
        }
        if (it->second != o && ++differ <= 5) ADD_FAILURE() << path << "\nlive:   " << o << "\nreplay: " << it->second;
    }
    EXPECT_EQ(differ, 0) << "objects that differ";
}

// ---- a session played by hand in the window: SDL events, as the player's mouse and
// keyboard make them ----

struct WindowSession {
    OffscreenWindow offscreen;
    eng::Runtime rt{(kSource / "assets").string()};
    eng::InputRecorder* record = nullptr;
    std::unique_ptr<eng::Desktop> desktop;
    long long frames = 0;

    WindowSession(const std::filesystem::path& recordFile, std::string& error) {
        eng::Prefs::use(std::make_unique<eng::MemoryPrefs>());
        eng::Prefs::setInt("CurrentLevel", 0);
        eng::Random::seed(kSeed);
        game::registerGame(eng::Registry::instance());
        auto rec = eng::InputRecorder::open(recordFile.string(), error);
        if (!rec) return;
        record = rt.addService(std::move(rec));
        eng::installUiInput(rt);
        desktop = eng::Desktop::start(rt, false, error);
        if (!desktop) return;
        // Software GL takes a tenth of a second a frame here, and drawing changes
        // nothing the game keeps: the window's events still come through it.
        rt.setHeadless(true);
        if (!rt.loadSceneNow("GamePlay")) error = rt.lastLoadError();
    }
    bool ready() const { return desktop && rt.activeScene() && rt.activeScene()->name() == "GamePlay"; }

    // Where an object is, in window points (y down) that the window turns back into
    // exactly its centre.
    SDL_Point pointOf(const std::string& path) {
        eng::Vec2 p{0, 0};
        eng::SceneObject* o = rt.find(path);
        EXPECT_TRUE(o && rt.service<eng::UiSystem>()->touchPoint(*o, p)) << path;
        const eng::Vec2 screen = rt.service<eng::UiSystem>()->screenSize();
        return SDL_Point{static_cast<int>(std::lround(p.x - 0.5f)),
                         static_cast<int>(std::lround(screen.y - p.y - 0.5f))};
    }
    void mouse(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = 0;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = at.x;
            e.motion.y = at.y;
        } else {
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    // Frames as the runner runs them, until `seconds` of play.
    void playUntil(double seconds) {
        while (eng::Time::unscaledTime() + 1e-9 < seconds) {
            ASSERT_TRUE(desktop->pollEvents());
            rt.frame(static_cast<float>(kDt));
            ++frames;
        }
    }
};

TEST(Record, AWindowSessionPlayedByHandReplaysHeadlessToTheSameEnd) {
    auto dir = e2e::scratchDir("record-window");
    const auto recordFile = dir / "session.input";
    nlohmann::json live;
    long long frames = 0;
    {
        std::string error;
        WindowSession s(recordFile, error);
        if (!s.desktop) GTEST_SKIP() << "no offscreen window here: " << error;
        ASSERT_TRUE(s.ready()) << error;

        // Activity 0's task panel comes up after its opening cutscene: closed by a click.
        s.playUntil(7.5);
        s.mouse(SDL_MOUSEBUTTONDOWN, s.pointOf("Canvas/TaskPanel/Window/Close"));
        s.playUntil(7.6);
        s.mouse(SDL_MOUSEBUTTONUP, s.pointOf("Canvas/TaskPanel/Window/Close"));
        // The stick pushed up and to the right by the mouse, a few pixels a frame.
        s.playUntil(8.0);
        SDL_Point stick = s.pointOf(e2e::kStick);
        s.mouse(SDL_MOUSEBUTTONDOWN, stick);
        for (int i = 1; i <= 12; ++i) {
            s.playUntil(8.0 + i * kDt);
            s.mouse(SDL_MOUSEMOTION, SDL_Point{stick.x + 5 * i, stick.y - 4 * i});
        }
        s.playUntil(9.5);
        s.mouse(SDL_MOUSEBUTTONUP, SDL_Point{stick.x + 61, stick.y - 47});
        // Then the keyboard: forward and left with W and A, a jump with Space.
        s.key(SDLK_w, true);
        s.playUntil(9.8);
        s.key(SDLK_a, true);
        s.key(SDLK_SPACE, true);
        s.playUntil(9.9);
        s.key(SDLK_SPACE, false);
        s.playUntil(10.4);
        s.key(SDLK_w, false);
        s.key(SDLK_a, false);
        // The window loses the player's attention for a moment.
        s.focus(false);
        s.playUntil(10.6);
        s.focus(true);
        s.playUntil(11.0);
        s.record->comment("ended after " + std::to_string(s.frames) + " frames");
        s.record->endFrame();
        live = eng::dumpState(s.rt);
        frames = s.frames;
    }

    std::ifstream in(recordFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    for (const char* verb :
         {" down Canvas/", " move Canvas/", " up Canvas/", " key W down", " key Space up", " focus off", " focus on"})
        EXPECT_NE(script.find(verb), std::string::npos) << verb << " is not in\n" << script;

    auto r = e2e::runGame({"--headless", "--scene", "GamePlay", "--dt", "0.033", "--seed", std::to_string(kSeed),
                           "--frames", std::to_string(frames), "--prefs", (dir / "replay.sqlite").string(), "--pref",
                           "CurrentLevel=0", "--input", recordFile.string()},
                          dir / "replay.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(live["scene"], "GamePlay");
    // The session did something worth replaying: the player walked off the spawn.
    const auto* boy = e2e::findObject(live, "Players/Boy");
    ASSERT_NE(boy, nullptr);
    EXPECT_GT(std::hypot((*boy)["position"][0].get<double>(), (*boy)["position"][2].get<double>() + 14), 3);
    expectSameEnd(live, r.dump);
}

// The runner itself in the window, its touches coming from a script: what it records
// (the script's steps, as they took effect) replays headless to the same end, and the
// file says how to replay it.
TEST(Record, TheRunnersRecordingOfAWindowRunReplaysHeadless) {
    OffscreenWindow offscreen;
    auto dir = e2e::scratchDir("record-runner");
    const auto data = kSource / "tests" / "e2e" / "data" / "ui";
    const auto script = dir / "played.input";
    std::ofstream(script) << "0.1 tap Canvas/Play\n0.3 down Canvas/Rub\n0.4 move Canvas/Rub 90 0 0.3\n"
                          << "0.8 up Canvas/Rub\n0.9 drag Canvas/Volume 200 0\n";
    const auto recording = dir / "session.input";
    auto live = e2e::runGame({"--scene", "UiInput", "--assets", data.string(), "--dt", "0.033", "--frames", "45",
                              "--seed", "3", "--prefs", (dir / "live.sqlite").string(), "--input", script.string(),
                              "--record", recording.string()},
                             dir / "live.json");
    if (live.exitCode == 4) GTEST_SKIP() << "no offscreen window here: " << live.output;
    ASSERT_EQ(live.exitCode, 0) << live.output;

    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rec = text.str();
    EXPECT_NE(rec.find("# recorded in the window on a 1280x720 screen"), std::string::npos) << rec;
    EXPECT_NE(rec.find("--headless --scene UiInput --dt 0.033 --seed 3"), std::string::npos) << rec;
    EXPECT_NE(rec.find("move Canvas/Rub 90 0 0.3"), std::string::npos) << rec;
    EXPECT_NE(rec.find("# ended after 45 frames: --frames 45"), std::string::npos) << rec;

    auto replay =
        e2e::runGame({"--headless", "--scene", "UiInput", "--assets", data.string(), "--dt", "0.033", "--frames", "45",
                      "--seed", "3", "--prefs", (dir / "replay.sqlite").string(), "--input", recording.string()},
                     dir / "replay.json");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const auto* rub = e2e::findObject(replay.dump, "Canvas/Rub");
    ASSERT_NE(rub, nullptr);
    EXPECT_NEAR((*rub)["components"][2]["value"].get<double>(), 290, 1e-3) << "the rub was replayed";
    expectSameEnd(live.dump, replay.dump);
}

TEST(Record, WithoutAFixedFrameTimeTheWindowSaysTheReplayWillDrift) {
    OffscreenWindow offscreen;
    auto dir = e2e::scratchDir("record-nodt");
    auto r =
        e2e::runGame({"--scene", "UiInput", "--assets", (kSource / "tests" / "e2e" / "data" / "ui").string(),
                      "--frames", "2", "--prefs", (dir / "p.sqlite").string(), "--record", (dir / "r.input").string()});
    if (r.exitCode == 4) GTEST_SKIP() << "no offscreen window here: " << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("--record without --dt"), std::string::npos) << r.output;
}

} // namespace
