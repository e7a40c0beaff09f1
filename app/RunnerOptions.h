#pragma once
// The runner's command line. These are the runtime's options, not the game's.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct RunnerOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds; // unscaled game time
    std::optional<double> dt;      // fixed frame time; headless default 1/60
    std::string scene = "Splash";
    std::string prefsFile; // empty: the user's data folder
    std::vector<std::pair<std::string, int>> prefs;
    std::optional<unsigned long long> seed;
    std::string inputFile;
    std::string recordFile; // the session's input, written as an input script
    std::string dumpFile;
    std::string screenshotFile;
    std::string assetsDir; // empty: the built-in assets folder
    bool log = false;
    bool help = false;
};

// The shortest fixed frame time --dt takes, in seconds.
constexpr double kMinFrameTime = 1e-4;

// Fills `out`, or returns false with one clear message in `error`.
bool parseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

const char* usage();

} // namespace app
