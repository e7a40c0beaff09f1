#pragma once
// The application log: info and error lines, one global on/off switch, and sinks
// (stdout echo for the runner, captures for tests, the dump's history).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // The game's switch: when off, nothing reaches any sink.
    static void setEnabled(bool on);
    static bool enabled();

    // Echo every line to stdout ("--log").
    static void setEcho(bool on);

    // Lines kept in order for the runner's dump.
    static const std::vector<LogLine>& history();
    static void clearHistory();

    static int addSink(Sink sink);
    static void removeSink(int id);
};

// The text with its control characters written out as escapes ("\\n", "\\t", "\\u0000"),
// so that a name taken from a file or a script prints whole and on one line.
// `keepLineBreaks` leaves '\n' as it is, for messages that span lines on purpose.
std::string printable(std::string_view text, bool keepLineBreaks = false);

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<LogLine> lines_;
};

} // namespace eng
