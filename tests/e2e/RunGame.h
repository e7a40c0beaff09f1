#pragma once
// Runs the real game executable headless and reads what it leaves behind.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
    nlohmann::json dump;
};

// A fresh folder per test for prefs, dumps and scripts.
// The scratch folders of this test program, removed when it ends with every test passed
// (a failed run keeps them to look into).
struct ScratchFolders {
    std::vector<std::filesystem::path> dirs;
    ~ScratchFolders() {
        if (::testing::UnitTest::GetInstance()->Failed()) return;
        std::error_code ec;
        for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
};

inline std::filesystem::path scratchDir(const std::string& name) {
    static ScratchFolders folders;
    auto dir = std::filesystem::temp_directory_path() / ("townplay-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folders.dirs.push_back(dir);
    return dir;
}

// The table of places the content is made from (scripts/content/places.json): a place
// by its name, in world space (y the player's pivot, 1 above the floor), and whether a
// straight walk from one place to another is one of the table's ways, the legs the
// world keeps clear of random props.
struct Place {
    double x = 0, y = 0, z = 0;
};

inline const nlohmann::json& placesTable() {
    static const nlohmann::json table = [] {
        std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/scripts/content/places.json");
        nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
        if (!t.is_object() || !t.contains("places") || !t.contains("ways"))
            throw std::runtime_error("scripts/content/places.json is missing or not the table of places");
        return t;
    }();
    return table;
}

inline Place place(const std::string& name) {
    const nlohmann::json& places = placesTable()["places"];
    if (!places.contains(name)) throw std::out_of_range("no place " + name + " in scripts/content/places.json");
    const nlohmann::json& at = places[name]["at"];
    return {at[0].get<double>(), at[1].get<double>(), at[2].get<double>()};
}

inline bool isWay(const std::string& from, const std::string& to) {
    for (const nlohmann::json& way : placesTable()["ways"])
        for (size_t i = 0; i + 1 < way.size(); ++i)
            if ((way[i] == from && way[i + 1] == to) || (way[i] == to && way[i + 1] == from)) return true;
    return false;
}

// Steering the player by the gameplay HUD's stick. The camera looks along +Z, so up
// on the stick walks +Z; a full push runs at 5 m/s.
inline const std::string kStick = "Canvas/HUD/Controls/Joystick";
constexpr double kWalk = 5.0;     // metres per second with the stick pushed all the way
constexpr double kStickPush = 73; // pixels off the stick's centre: a full push at 720p

// Script lines that hold the stick fully pushed towards (dx, dz) from `t` for `seconds`
// and let it go; returns when it is let go.
inline double holdStick(std::ostream& s, double t, double dx, double dz, double seconds) {
    const double d = std::hypot(dx, dz);
    s << t << " down " << kStick << " " << kStickPush * dx / d << " " << kStickPush * dz / d << "\n";
    s << t + seconds << " up " << kStick << "\n";
    return t + seconds;
}

// Drawing without a display: SDL's offscreen video driver and an audio driver with no
// sound card behind it ("dummy" plays into nothing in real time; a driver that does not
// exist leaves the game on the silent device headless runs use).
struct Offscreen {
    explicit Offscreen(const char* audioDriver = "dummy") {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
    }
    ~Offscreen() {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
};

// One thing the player does on a route: walk to a place (at `speed` when the way is
// slower, as on stairs), tap a control, wait, any other script line, or be somewhere
// else without walking (a ride or a cutscene put the player there).
struct Op {
    enum Kind { Go, Tap, Wait, Line, From } kind;
    std::string text; // the place, the control or the line
    double seconds = 0, speed = kWalk;
};
inline Op go(const std::string& place, double speed = kWalk) { return {Op::Go, place, 0, speed}; }
inline Op tap(const std::string& what) { return {Op::Tap, what}; }
inline Op wait(double s) { return {Op::Wait, {}, s}; }
inline Op line(const std::string& l) { return {Op::Line, l}; }
inline Op from(const std::string& place) { return {Op::From, place}; }

// The script lines of a route from the place `start`, from `t0` on; returns the time it
// ends. Every leg walked must be one of the ways of the table of places.
inline double writeRoute(std::ostream& s, const std::string& start, const std::vector<Op>& ops, double t0,
                         std::string* notAWay = nullptr) {
    double t = t0;
    std::string at = start;
    Place p = place(at);
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Go: {
            const Place to = place(op.text);
            if (notAWay && !isWay(at, op.text)) *notAWay += at + " to " + op.text + " is not a way in places.json\n";
            const double dx = to.x - p.x, dz = to.z - p.z;
            t = holdStick(s, t, dx, dz, std::hypot(dx, dz) / op.speed);
            at = op.text;
            p = to;
            break;
        }
        case Op::Tap:
            s << t << " tap " << op.text << "\n";
            t += 0.3;
            break;
        case Op::Wait: t += op.seconds; break;
        case Op::Line: s << t << " " << op.text << "\n"; break;
        case Op::From:
            at = op.text;
            p = place(at);
            break;
        }
    }
    return t;
}

inline std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The runner's options for a scripted headless run: the frame time, how long, the seed,
// a prefs file of its own and the input script.
inline std::vector<std::string> scriptedRun(const std::string& dt, double seconds, int seed,
                                            const std::filesystem::path& prefs, const std::filesystem::path& input) {
    return {
        "--headless", "--dt",         dt,        "--seconds",   std::to_string(seconds), "--seed", std::to_string(seed),
        "--prefs",    prefs.string(), "--input", input.string()};
}

// Runs GAME_EXE with the arguments; when `dumpFile` is set, --dump is added and read.
inline RunResult runGame(const std::vector<std::string>& args, const std::filesystem::path& dumpFile = {}) {
    std::string cmd = quote(GAME_EXE);
    for (const std::string& a : args) cmd += " " + quote(a);
    if (!dumpFile.empty()) cmd += " --dump " + quote(dumpFile.string());
    cmd += " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!dumpFile.empty()) {
        std::ifstream in(dumpFile);
        if (in) r.dump = nlohmann::json::parse(in, nullptr, false);
    }
    return r;
}

// The game's assets with the scene `name` replaced by `scene`, as an asset folder of the
// run's own under `dir` (the rest links to the checkout's assets).
inline std::filesystem::path assetsWith(const std::filesystem::path& dir, const std::string& name,
                                        const nlohmann::json& scene) {
    namespace fs = std::filesystem;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(fs::path(TOWNPLAY_DEFAULT_ASSETS)))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(fs::absolute(entry.path()), assets / entry.path().filename());
    std::ofstream(assets / "scenes" / (name + ".json")) << scene.dump(1);
    return assets;
}

// Plays `scene` headless for `seconds` with `script` as its input, on a fresh store in
// a scratch folder of its own (`name`), each of `extra` added to the command line
// ("--pref", "Cash=1000"); the dump is read.
inline RunResult playScene(const std::string& scene, const std::string& name, const std::string& script, double seconds,
                           const std::vector<std::string>& extra = {}) {
    auto dir = scratchDir(name);
    const auto input = dir / "play.input";
    std::ofstream(input) << script;
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     scene,
                                     "--prefs",
                                     (dir / "p.sqlite").string(),
                                     "--input",
                                     input.string(),
                                     "--seconds",
                                     std::to_string(seconds)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args, dir / "dump.json");
}

inline const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& path) {
    if (!dump.contains("objects")) return nullptr;
    for (const auto& o : dump["objects"]) {
        const std::string* p = o["path"].get_ptr<const std::string*>();
        if (p && *p == path) return &o;
    }
    return nullptr;
}

// A run and the script it played; `why()` is both, with the output's last 3000 characters,
// for a failed expectation's message.
struct Played {
    RunResult r;
    std::string script;
    std::string why() const { return script + r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0); }
};

// The first component of `type` on the object at `path`, or nullptr.
inline const nlohmann::json* findComponent(const nlohmann::json& dump, const std::string& path,
                                           const std::string& type) {
    const nlohmann::json* o = findObject(dump, path);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Whether the object at `path` is there and switched on itself.
inline bool isActive(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

// How many lines of the application log read exactly `line`.
inline int logCount(const nlohmann::json& dump, const std::string& line) {
    int n = 0;
    if (dump.contains("log"))
        for (const auto& l : dump["log"]) n += l["text"] == line;
    return n;
}

// The stored whole number `key` of the run's prefs, or `fallback` when it is not stored.
inline int pref(const nlohmann::json& dump, const std::string& key, int fallback) {
    return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : fallback;
}

// How many analytics events end in `outcome` (":cleared", ":failed").
inline int outcomes(const nlohmann::json& dump, const std::string& outcome) {
    int n = 0;
    for (const nlohmann::json& e : dump["analytics"]) {
        const std::string id = e["id"];
        n += id.size() >= outcome.size() && id.compare(id.size() - outcome.size(), outcome.size(), outcome) == 0;
    }
    return n;
}

} // namespace e2e
