// prefs_writer FILE START: writes prefs in an endless loop until killed, for the durability test.
// For i = START, START+1, ...: sets "k<i % 500>" and "last" to i, then prints i on its own line.
// A printed i means both writes had returned. Any error line from the store ends the
// program before it acknowledges anything more.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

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
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_writer FILE START\n");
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
        prefs.set("k" + std::to_string(i % 500), i);
        prefs.set("last", i);
        std::string line = std::to_string(i) + "\n";
        if (!writeAll(STDOUT_FILENO, line.data(), line.size())) return 4;
        if (i == INT32_MAX) return 0;
    }
}
