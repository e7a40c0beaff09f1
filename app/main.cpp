// The game: a desktop window, or the headless runner used by tests and benchmarks.
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <random>

#include "app/RunnerOptions.h"
#include "engine/core/Dump.h"
#include "engine/core/FileWrite.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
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

// One line, whatever bytes the names in it hold.
int fail(int code, const std::string& message) {
    std::fprintf(stderr, "game: %s\n", eng::printable(message).c_str());
    return code;
}

std::string shortest(double v) {
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : std::to_string(v);
}

// The options that replay a recorded session headless from where it began.
std::string replayOptions(const app::RunnerOptions& opt, double dt, unsigned long long seed,
                          const std::vector<std::pair<std::string, int>>& prefs) {
    std::string out = "--headless --scene " + opt.scene + " --dt " + shortest(dt) + " --seed " + std::to_string(seed);
    if (!opt.assetsDir.empty()) out += " --assets " + opt.assetsDir;
    out += " --prefs NEW_FILE";
    for (const auto& [k, v] : prefs) out += " --pref " + k + "=" + std::to_string(v);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::RunnerOptions opt;
    std::string error;
    if (!app::parseOptions(args, opt, error)) return fail(2, error);
    if (opt.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }

    // ---- window: --headless means no GL at all, so nothing to take a picture of ----
    if (opt.headless && !opt.screenshotFile.empty())
        return fail(2, "--screenshot needs the window; leave out --headless "
                       "(SDL_VIDEODRIVER=offscreen draws without a display)");
    // ---- end window ----

    std::vector<eng::InputStep> steps;
    if (!opt.inputFile.empty() && !eng::loadInputScript(opt.inputFile, steps, error)) return fail(3, error);

    // Opened first, so a file that cannot be written ends the run before anything starts.
    std::unique_ptr<eng::InputRecorder> recorder;
    if (!opt.recordFile.empty() && !(recorder = eng::InputRecorder::open(opt.recordFile, error))) return fail(3, error);
    if (recorder && !opt.headless && !opt.dt)
        std::fprintf(stderr, "game: --record without --dt: frames take real time, so a replay will not match "
                             "frame for frame\n");

    eng::Log::setEcho(opt.log);
    const unsigned long long seed = opt.seed ? *opt.seed : std::random_device{}();
    eng::Random::seed(seed);

    eng::Prefs::use(
        std::make_unique<eng::SqlitePrefs>(opt.prefsFile.empty() ? eng::Prefs::defaultPath() : opt.prefsFile));
    for (const auto& [k, v] : opt.prefs) eng::Prefs::setInt(k, v);

    game::registerGame(eng::Registry::instance());
    eng::Runtime rt(opt.assetsDir.empty() ? std::string(TOWNPLAY_DEFAULT_ASSETS) : opt.assetsDir);
    rt.setHeadless(opt.headless);
    if (!steps.empty() || !opt.inputFile.empty()) rt.addService(std::make_unique<eng::ScriptedInput>(std::move(steps)));
    // Before the input layer, so what the window did between frames is written first.
    eng::InputRecorder* record = recorder ? rt.addService(std::move(recorder)) : nullptr;
    // UI and input services; the scripted input steps act through them as a finger would.
    eng::installUiInput(rt);
    // ---- window, renderer and sound (a silent device when headless) ----
    std::unique_ptr<eng::Desktop> desktop = eng::Desktop::start(rt, opt.headless, error);
    if (!desktop) return fail(4, "cannot open the game window: " + error);
    // ---- end window ----

    const double dt = opt.dt ? *opt.dt : 1.0 / 60.0;
    std::vector<std::pair<std::string, int>> startPrefs;
    for (const auto& [k, v] : eng::Prefs::all()) startPrefs.emplace_back(k, v);
    if (record) {
        const eng::Vec2 screen = eng::UiSystem::currentScreenSize();
        record->comment(std::string("recorded ") + (opt.headless ? "headless" : "in the window") + " on a " +
                        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
                        " screen; replay with");
        record->comment("  game " + replayOptions(opt, dt, seed, startPrefs) + " --input THIS_FILE --frames N");
        record->comment("(N is on the last line)");
    }

    if (!rt.loadSceneNow(opt.scene)) return fail(3, rt.lastLoadError());

    // Headless with no end given: ten seconds of play. In the window: until it closes.
    long long frames = opt.frames ? *opt.frames : -1;
    double seconds = opt.seconds ? *opt.seconds : (opt.frames || !opt.headless ? -1.0 : 10.0);
    long long ran = 0;
    for (long long n = 0;; ++n) {
        if (frames >= 0 && n >= frames) break;
        if (seconds >= 0 && eng::Time::unscaledTime() + 1e-9 >= seconds) break;
        // ---- window: its events, and real frame times unless --dt fixes them ----
        if (!desktop->pollEvents()) break;
        const float frameTime = opt.headless || opt.dt ? static_cast<float>(dt) : desktop->frameSeconds();
        // ---- end window ----
        rt.frame(frameTime);
        ++ran;
    }
    if (record) {
        record->comment("ended after " + std::to_string(ran) + " frames: --frames " + std::to_string(ran));
        record->endFrame(); // out to the file now
    }

    // ---- window: the last frame as a picture ----
    if (!opt.screenshotFile.empty() && !desktop->writeScreenshot(opt.screenshotFile, error)) return fail(3, error);
    // ---- end window ----

    if (!opt.dumpFile.empty()) {
        // Text that is not UTF-8 (a name from a script, a path) is written with its bad
        // bytes replaced, so the dump is always valid JSON.
        const std::string text =
            eng::dumpState(rt).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (!eng::writeFileWhole(opt.dumpFile, text, error)) return fail(3, "the dump file: " + error);
    }
    return 0;
}
