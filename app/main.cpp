// The game: a desktop window, or the headless runner used by tests and benchmarks.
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
#include "engine/platform/Desktop.h"
#include "engine/ui/Ui.h"
#include "game/common/Register.h"

namespace {

// One line, whatever bytes the names in it hold.
int fail(int code, const std::string& message) {
    std::fprintf(stderr, "game: %s\n", eng::printable(message).c_str());
    return code;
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

    eng::Log::setEcho(opt.log);
    eng::Random::seed(opt.seed ? *opt.seed : std::random_device{}());

    eng::Prefs::use(std::make_unique<eng::SqlitePrefs>(opt.prefsFile.empty() ? eng::Prefs::defaultPath()
                                                                             : opt.prefsFile));
    for (const auto& [k, v] : opt.prefs) eng::Prefs::setInt(k, v);

    game::registerGame(eng::Registry::instance());
    eng::Runtime rt(opt.assetsDir.empty() ? std::string(TOWNPLAY_DEFAULT_ASSETS) : opt.assetsDir);
    rt.setHeadless(opt.headless);
    if (!steps.empty() || !opt.inputFile.empty()) rt.addService(std::make_unique<eng::ScriptedInput>(std::move(steps)));
    // UI and input services; the scripted input steps act through them as a finger would.
    eng::installUiInput(rt);
    // ---- window, renderer and sound (a silent device when headless) ----
    std::unique_ptr<eng::Desktop> desktop = eng::Desktop::start(rt, opt.headless, error);
    if (!desktop) return fail(4, "cannot open the game window: " + error);
    // ---- end window ----

    if (!rt.loadSceneNow(opt.scene)) return fail(3, rt.lastLoadError());

    const double dt = opt.dt ? *opt.dt : 1.0 / 60.0;
    // Headless with no end given: ten seconds of play. In the window: until it closes.
    long long frames = opt.frames ? *opt.frames : -1;
    double seconds = opt.seconds ? *opt.seconds : (opt.frames || !opt.headless ? -1.0 : 10.0);
    for (long long n = 0;; ++n) {
        if (frames >= 0 && n >= frames) break;
        if (seconds >= 0 && eng::Time::unscaledTime() + 1e-9 >= seconds) break;
        // ---- window: its events, and real frame times unless --dt fixes them ----
        if (!desktop->pollEvents()) break;
        const float frameTime = opt.headless || opt.dt ? static_cast<float>(dt) : desktop->frameSeconds();
        // ---- end window ----
        rt.frame(frameTime);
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
