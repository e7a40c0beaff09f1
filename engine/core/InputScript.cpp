/*
 * Parses input scripts into a list of steps ordered by time, prints steps back as script lines,
 * and plays a list against the unscaled clock. Parsing splits a line into tokens, checks them
 * against the verb's form and fills one InputStep; the sorted list then goes to ScriptedInput.
 * That class moves a single cursor forward, so it depends on the order: a late step placed first
 * would hold back the ones behind it.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// These are the words parseInputScript accepts, and formatInputStep prints them, so a new verb has
// to be added in all three.
const char* verbName(InputStep::Verb v) {
    switch (v) {
    case InputStep::Verb::Tap: return "tap";
    case InputStep::Verb::Down: return "down";
    case InputStep::Verb::Move: return "move";
    case InputStep::Verb::Up: return "up";
    case InputStep::Verb::Drag: return "drag";
    case InputStep::Verb::Axis: return "axis";
    case InputStep::Verb::Button: return "button";
    case InputStep::Verb::Key: return "key";
    case InputStep::Verb::Focus: return "focus";
    }
    return "?";
}

namespace {

// The quoted flag outlives the quote marks because it carries meaning: "Play" in quotes is a
// label, bare Play is a path, and a quoted time or verb is refused.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits on blanks; "..." is one token (\" and \\ escape inside). '#' outside quotes
// ends the line.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Carriage returns count as blanks, so scripts with Windows line ends parse the same
        // although the file is read in binary mode.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only a '#' where a token would start ends the line; inside a bare token it is an
        // ordinary character, so Menu#2 stays whole.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // The character after a backslash is taken as it is, so \n yields the letter n,
                // not a line break.
                if (d == '\\' && i < line.size()) {
                    t.text += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

// Accepts a token only if strtod uses all of it: "1.5" passes, "1.5s" does not. Infinities, NaN
// and out-of-range values are refused too; errno is cleared first because strtod sets it only on
// an error.
bool toNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(v);
}

} // namespace

// Stops at the first bad line and assigns out only after the whole text has parsed, so a failure
// leaves the caller's list unchanged.
bool parseInputScript(const std::string& text, const std::string& file, std::vector<InputStep>& out,
                      std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<InputStep> steps;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        };
        std::vector<Token> tok;
        std::string terr;
        if (!tokenize(line, tok, terr)) return fail(terr);
        if (tok.empty()) continue;
        InputStep s;
        s.line = lineNo;
        s.text = line;
        double t = 0;
        if (tok[0].quoted || !toNumber(tok[0].text, t) || t < 0) return fail("expected a time in seconds");
        s.time = t;
        if (tok.size() < 2 || tok[1].quoted) return fail("expected a verb");
        const std::string& verb = tok[1].text;
        // Counts the tokens after the time and the verb: "0.5 tap Play" has three tokens and so
        // one argument. The branches test this before they index tok[2] and beyond.
        auto needArgs = [&](size_t n) { return tok.size() == n + 2; };
        auto target = [&](const Token& k) {
            s.target = k.text;
            s.targetIsLabel = k.quoted;
        };
        // Only a "down" with three arguments comes here. With one it is handled beside tap and up,
        // and with two it ends there as an error.
        if (verb == "drag" || (verb == "down" && needArgs(3))) {
            // A drag, or a finger put down off the target's centre and held there.
            double dx, dy;
            if (!needArgs(3) || tok[2].text.empty()) return fail(verb + " takes a target, DX and DY");
            if (!toNumber(tok[3].text, dx) || !toNumber(tok[4].text, dy)) return fail(verb + " DX and DY are numbers");
            s.verb = verb == "drag" ? InputStep::Verb::Drag : InputStep::Verb::Down;
            target(tok[2]);
            s.dx = static_cast<float>(dx);
            s.dy = static_cast<float>(dy);
        } else if (verb == "move") {
            // A held finger slides by DX DY, at once or over SECONDS.
            double dx, dy, secs = 0;
            if ((!needArgs(3) && !needArgs(4)) || tok[2].text.empty())
                return fail("move takes a target, DX, DY and optionally SECONDS");
            if (!toNumber(tok[3].text, dx) || !toNumber(tok[4].text, dy)) return fail("move DX and DY are numbers");
            // Without SECONDS the value stays 0, which means at once.
            if (needArgs(4) && (!toNumber(tok[5].text, secs) || secs < 0))
                return fail("move SECONDS is a number, 0 or more");
            s.verb = InputStep::Verb::Move;
            target(tok[2]);
            s.dx = static_cast<float>(dx);
            s.dy = static_cast<float>(dy);
            s.seconds = secs;
        } else if (verb == "tap" || verb == "down" || verb == "up") {
            if (!needArgs(1) || tok[2].text.empty()) return fail(verb + " takes one target");
            s.verb = verb == "tap"    ? InputStep::Verb::Tap
                     : verb == "down" ? InputStep::Verb::Down
                                      : InputStep::Verb::Up;
            target(tok[2]);
        } else if (verb == "axis") {
            double v;
            if (!needArgs(2)) return fail("axis takes a name and a value");
            if (tok[2].text != "Horizontal" && tok[2].text != "Vertical") return fail("axis is Horizontal or Vertical");
            if (!toNumber(tok[3].text, v)) return fail("axis value is a number");
            s.verb = InputStep::Verb::Axis;
            s.target = tok[2].text;
            // Values beyond the range are clamped, not refused: 2.5 becomes 1.
            s.value = static_cast<float>(std::clamp(v, -1.0, 1.0));
        } else if (verb == "button" || verb == "key") {
            if (!needArgs(2) || tok[2].text.empty()) return fail(verb + " takes a name and down or up");
            if (tok[3].text != "down" && tok[3].text != "up") return fail(verb + " state is down or up");
            s.verb = verb == "button" ? InputStep::Verb::Button : InputStep::Verb::Key;
            s.target = tok[2].text;
            s.down = tok[3].text == "down";
        } else if (verb == "focus") {
            if (!needArgs(1) || (tok[2].text != "off" && tok[2].text != "on")) return fail("focus takes off or on");
            s.verb = InputStep::Verb::Focus;
            s.target = tok[2].text;
            // The state is kept twice: the word in target, which the log line shows, and the flag
            // in down, which formatInputStep prints from.
            s.down = tok[2].text == "on";
        } else {
            return fail("unknown verb '" + verb + "'");
        }
        steps.push_back(std::move(s));
    }
    // Lines may stand in any order in the file. The sort is stable, so steps with equal times,
    // such as a down and an up both at 1.0, keep their written order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const InputStep& a, const InputStep& b) { return a.time < b.time; });
    out = std::move(steps);
    return true;
}

bool loadInputScript(const std::string& path, std::vector<InputStep>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseInputScript(ss.str(), path, out, error);
}

namespace {

// The shortest text that reads back as the same number.
template <class N> std::string number(N v) {
    std::array<char, 64> buf{};
    // Without a precision to_chars picks the shortest form for the type it is given. A float 0.1
    // prints as 0.1, while the same value widened to double would print as 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

// Escapes just the two characters that are special inside quotes for tokenize, so a label such as
// Say "hi" reads back unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string formatInputStep(const InputStep& s) {
    std::string out = number(s.time) + " " + verbName(s.verb) + " ";
    const std::string target = s.targetIsLabel ? quoted(s.target) : s.target;
    switch (s.verb) {
    case InputStep::Verb::Tap:
    case InputStep::Verb::Up: return out + target;
    case InputStep::Verb::Down:
        // A zero offset takes the short form, which parses back to the same zeros; a move likewise
        // drops a duration of 0.
        if (s.dx == 0 && s.dy == 0) return out + target;
        return out + target + " " + number(s.dx) + " " + number(s.dy);
    case InputStep::Verb::Drag: return out + target + " " + number(s.dx) + " " + number(s.dy);
    case InputStep::Verb::Move:
        out += target + " " + number(s.dx) + " " + number(s.dy);
        return s.seconds > 0 ? out + " " + number(s.seconds) : out;
    case InputStep::Verb::Axis: return out + s.target + " " + number(s.value);
    case InputStep::Verb::Button:
    case InputStep::Verb::Key: return out + s.target + (s.down ? " down" : " up");
    case InputStep::Verb::Focus: return out + (s.down ? "on" : "off");
    }
    return out;
}

ScriptedInput::ScriptedInput(std::vector<InputStep> steps) : steps_(std::move(steps)) {}

// Delivers all steps that are due, so a long frame may hand over several at once, in order. The
// small margin lets a step at 0.5 run when the summed clock reads 0.4999999 instead of a frame
// later.
void ScriptedInput::beginFrame() {
    const double now = Time::unscaledTime() + 1e-6;
    while (next_ < steps_.size() && steps_[next_].time <= now) {
        // The cursor moves before the sink runs, so finished() is already true while the last step
        // is being handled. A step logged for want of a sink is used up as well and is not
        // replayed to a sink set later.
        const InputStep& s = steps_[next_++];
        if (sink_)
            sink_(s);
        else
            Log::info(std::string("input ") + verbName(s.verb) + " " + s.target + " (no input service)");
    }
}

} // namespace eng
