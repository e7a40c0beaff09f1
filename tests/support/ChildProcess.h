#pragma once
// A helper program started by a test, whose output the test reads through a pipe and
// which it may kill at a moment of its choosing (the store's kill tests).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct Child {
    pid_t pid = -1;
    int out = -1;       // what it writes to stdout (and stderr, when asked)
    std::string output; // read so far
};

// Starts `argv[0]` with the arguments; pid stays -1 when it cannot be started.
inline Child spawnChild(const std::vector<std::string>& argv, bool withStderr = false) {
    Child c;
    int fds[2];
    if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (withStderr) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawn(&c.pid, raw[0], &actions, nullptr, raw.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Appends what the child printed next; false once it is gone and everything is read.
inline bool readMore(Child& c) {
    char chunk[4096];
    ssize_t n;
    do n = read(c.out, chunk, sizeof chunk);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    c.output.append(chunk, static_cast<size_t>(n));
    return true;
}

// Reads until the output holds `fragment`; false if the child ended first.
inline bool readUntil(Child& c, const std::string& fragment) {
    while (c.output.find(fragment) == std::string::npos)
        if (!readMore(c)) return false;
    return true;
}

// Waits for the child (after killing it with `signal`, unless 0), reads the rest of its
// output and returns its wait status.
inline int finish(Child& c, int signal = 0) {
    if (signal) kill(c.pid, signal);
    int status = 0;
    waitpid(c.pid, &status, 0);
    while (readMore(c)) {
    }
    close(c.out);
    c.out = -1;
    return status;
}

} // namespace testing_support
