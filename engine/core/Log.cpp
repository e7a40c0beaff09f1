#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = false;
    std::vector<LogLine> history;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
// Never destroyed: objects torn down at exit may still log.
LogState& state() {
    static auto* s = new LogState();
    return *s;
}
} // namespace

std::string printable(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            out += c;
            continue;
        }
        switch (c) {
        case '\n': out += keepLineBreaks ? "\n" : "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static const char* const hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
        }
    }
    return out;
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (!s.enabled) return;
    // Names in messages come from files and scripts: a NUL or an escape sequence in one
    // must neither cut the line short nor reach the terminal.
    LogLine line{level, printable(text, true)};
    if (s.echo) {
        std::fprintf(stdout, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.text.c_str());
        std::fflush(stdout);
    }
    // Bounded so a chatty long run cannot eat memory; the dump keeps the newest lines.
    constexpr size_t kMaxHistory = 100000;
    if (s.history.size() >= kMaxHistory) s.history.erase(s.history.begin(), s.history.begin() + kMaxHistory / 10);
    s.history.push_back(line);
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::setEnabled(bool on) { state().enabled = on; }
bool Log::enabled() { return state().enabled; }
void Log::setEcho(bool on) { state().echo = on; }
const std::vector<LogLine>& Log::history() { return state().history; }
void Log::clearHistory() { state().history.clear(); }

int Log::addSink(Sink sink) {
    LogState& s = state();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

LogCapture::LogCapture() {
    id_ = Log::addSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const LogLine& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace eng
