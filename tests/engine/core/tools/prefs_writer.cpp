// prefs_writer FILE START [together]: writes prefs in an endless loop until killed, for
// the durability test. For i = START, START+1, ...: sets "k<i % 500>" and "last" to i,
// then prints i on its own line. A printed i means both writes had returned. With
// "together", "last" goes first and both go in one write of several values, so a kill
// can never leave "last" ahead of its slot.
// prefs_writer FILE hold: opens the store, prints "holding" (or "not holding", after the
// store's log line) and waits for SIGTERM: another copy of the game on the same store.
// Any error line from the store ends the program before it acknowledges anything more.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

volatile sig_atomic_t stopped = 0;

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[2]) == "hold") {
        // Until SIGTERM, then out the ordinary way, closing the store behind it.
        struct sigaction stop {};
        stop.sa_handler = [](int) { stopped = 1; };
        sigaction(SIGTERM, &stop, nullptr);
        eng::Log::setEcho(true);
        eng::SqlitePrefs prefs(argv[1]);
        const std::string line = prefs.persistent() ? "holding\n" : "not holding\n";
        if (!writeAll(STDOUT_FILENO, line.data(), line.size())) return 4;
        while (!stopped) pause();
        return 0;
    }
    const bool together = argc == 4 && std::string(argv[3]) == "together";
    if (argc != 3 && !together) {
        std::fprintf(stderr, "usage: prefs_writer FILE START [together] | prefs_writer FILE hold\n");
        return 2;
    }
    char* end = nullptr;
    long long start = std::strtoll(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || start < 0 || start > INT32_MAX) {
        std::fprintf(stderr, "prefs_writer: bad START '%s'\n", argv[2]);
        return 2;
    }

    eng::Log::addSink([](const eng::LogLine& line) {
        if (line.level != eng::LogLevel::Error) return;
        std::fprintf(stderr, "prefs_writer: %s\n", line.text.c_str());
        std::_Exit(3);
    });

    eng::SqlitePrefs prefs(argv[1]);
    for (int32_t i = static_cast<int32_t>(start);; ++i) {
        if (together) {
            prefs.setMany({{"last", i}, {"k" + std::to_string(i % 500), i}});
        } else {
            prefs.set("k" + std::to_string(i % 500), i);
            prefs.set("last", i);
        }
        std::string line = std::to_string(i) + "\n";
        if (!writeAll(STDOUT_FILENO, line.data(), line.size())) return 4;
        if (i == INT32_MAX) return 0;
    }
}
