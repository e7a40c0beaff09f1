// Files written whole: the new bytes replace the old in one step, and a write that
// fails half-way leaves the old file exactly as it was, with nothing left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/FileWrite.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

size_t entries(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileWrite, ReplacesTheOldFileWhole) {
    testing_support::TempDir dir("file-write");
    const std::string file = (dir / "dump.json").string();
    std::string error;
    ASSERT_TRUE(eng::writeFileWhole(file, std::string(100000, 'a'), error)) << error;
    ASSERT_TRUE(eng::writeFileWhole(file, std::string("b\0c", 3), error)) << error;
    EXPECT_EQ(read(file), std::string("b\0c", 3));
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(FileWrite, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    testing_support::TempDir dir("file-write");
    const std::string file = (dir / "dump.json").string();
    std::ofstream(file) << "{\"old\": true}";

    // The disk fills up after 64 bytes (as a full disk would), without the signal that
    // would otherwise end the process.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 64;
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool wrote = eng::writeFileWhole(file, std::string(4096, 'x'), error);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(wrote);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(read(file), "{\"old\": true}");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(FileWrite, AFolderThatIsNotThereIsAnErrorNamingTheFile) {
    testing_support::TempDir dir("file-write");
    const std::string file = (dir / "missing" / "dump.json").string();
    std::string error;
    EXPECT_FALSE(eng::writeFileWhole(file, "x", error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

} // namespace
