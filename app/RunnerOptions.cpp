/*
 * Turns the argument list into a RunnerOptions in one left-to-right pass, stopping at the first
 * problem with a message for the caller to print. An option that takes a value pulls it from the
 * next argument, and the number helpers accept a value only when its whole text parses. Ranges are
 * checked before anything numeric is stored. Fields already filled stay filled when a later
 * argument fails, so the result counts only when parseOptions returns true.
 */
#include "app/RunnerOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
// Succeeds only if the whole string is one decimal number: "12x" stops at the x and is refused.
// The empty string is turned away first, because strtoll would leave end on its terminator and it
// would pass as 0. errno is cleared beforehand since strtoll sets it on overflow but does not
// reset it on success.
bool toLong(const std::string& s, long long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}
// Works as toLong does, with a finite check on top: strtod reads "inf" and "nan" without an error,
// and a NaN would slip through callers' range tests, as every comparison with it is false.
bool toDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(s.c_str(), &end);
    return *end == '\0' && errno == 0 && std::isfinite(v);
}
} // namespace

const char* usage() {
    return "usage: game [options]\n"
           "  --headless            no window, no GL, no audio device\n"
           "  --frames N            run N frames, then exit\n"
           "  --seconds S           run S seconds of unscaled game time, then exit\n"
           "  --dt S                fixed frame time, 0.0001 to 1 (headless default 1/60)\n"
           "  --scene NAME          start scene (default Splash)\n"
           "  --prefs FILE          preference store file (default: the user's data folder)\n"
           "  --pref KEY=VALUE      store an int before the first scene loads (repeatable)\n"
           "  --seed N              seed the game's random generator\n"
           "  --input FILE          scripted input, one '<seconds> <verb> <args>' a line\n"
           "  --record FILE         write the session's touches, keys and focus as an input\n"
           "                        script that replays it headless (give --dt to match)\n"
           "  --dump FILE           write the final state as JSON\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --assets DIR          asset folder (default: the game's own)\n"
           "  --log                 application log to stdout\n"
           "  --help                this text\n";
}

// A repeated option overwrites its earlier value, except --pref, which adds an entry each time.
// --help does not end the pass, so a bad argument after it still fails.
bool parseOptions(const std::vector<std::string>& args, RunnerOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then moves past it. The next argument is
        // taken whatever it looks like: "--scene --log" names a scene "--log" and leaves logging
        // off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A file or folder option given "" would quietly mean its default (for --prefs,
        // the player's own store).
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            // The comma operator sets the message and then yields false, the pattern used for the
            // other one-line failures below.
            if (out.empty()) return error = a + " needs a path, not \"\"", false;
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return false;
            // The order matters: n has a meaning only once toLong has succeeded. Zero is allowed,
            // and main's loop then stops before its first frame.
            if (!toLong(v, n) || n < 0) return error = "--frames needs a whole number >= 0, not '" + v + "'", false;
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return false;
            if (!toDouble(v, s) || s < 0) return error = "--seconds needs a number >= 0, not '" + v + "'", false;
            o.seconds = s;
        } else if (a == "--dt") {
            double s;
            if (!value(v)) return false;
            // Below a tenth of a millisecond a frame adds nothing to the game's float clock,
            // and the run would never end.
            if (!toDouble(v, s) || s < kMinFrameTime || s > 1)
                return error = "--dt needs seconds from 0.0001 to 1, not '" + v + "'", false;
            o.dt = s;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            if (o.scene.empty()) return error = "--scene needs a name", false;
        } else if (a == "--prefs") {
            if (!path(o.prefsFile)) return false;
        } else if (a == "--pref") {
            if (!value(v)) return false;
            // The first '=' splits the pair: "coins=50" gives "coins" and 50, while "a=b=3" leaves
            // "b=3" as the value and is refused.
            size_t eq = v.find('=');
            long long n;
            // The 32-bit range is tested on the long long, before the cast to int below could
            // change the value.
            if (eq == std::string::npos || eq == 0 || !toLong(v.substr(eq + 1), n) || n < INT32_MIN || n > INT32_MAX)
                return error = "--pref needs KEY=VALUE with a 32-bit int value, not '" + v + "'", false;
            o.prefs.emplace_back(v.substr(0, eq), static_cast<int>(n));
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return false;
            if (!toLong(v, n) || n < 0) return error = "--seed needs a whole number >= 0, not '" + v + "'", false;
            // The text is parsed as signed, so the largest seed accepted is that of a long long,
            // though the field is unsigned.
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--input") {
            if (!path(o.inputFile)) return false;
        } else if (a == "--record") {
            if (!path(o.recordFile)) return false;
        } else if (a == "--dump") {
            if (!path(o.dumpFile)) return false;
        } else if (a == "--screenshot") {
            if (!path(o.screenshotFile)) return false;
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return false;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

} // namespace app
