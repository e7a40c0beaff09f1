// A win is paid and unlocks the next activity; the game may be killed at any moment of
// it (the player swipes it away as the win panel comes up). Every store it leaves must
// hold the cash and the unlocked level of the same side of the win.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The unlocked level of the last "won N" line; a half-written one was never acknowledged.
std::optional<int> lastWin(const std::string& out) {
    const size_t end = out.rfind('\n');
    if (end == std::string::npos) return std::nullopt;
    const size_t at = out.rfind("won ", end);
    if (at == std::string::npos) return std::nullopt;
    return std::stoi(out.substr(at + 4, end - at - 4));
}

TEST(WinUnderKill, EveryStoreKeepsCashAndUnlockedLevelFromTheSameSideOfTheWin) {
    testing_support::TempDir dir("win-kill");
    const std::string file = (dir / "prefs.sqlite").string();
    std::mt19937 rng(20251226);
    std::uniform_int_distribution<int> pauseUs(0, 40000);
    int wins = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testing_support::Child player = testing_support::spawnChild({WIN_PLAYER_PATH, file});
        ASSERT_GT(player.pid, 0) << "cannot start " << WIN_PLAYER_PATH;
        // Most rounds let a first win through, so that the kill lands among the wins.
        if (round % 4 != 0) {
            EXPECT_TRUE(testing_support::readUntil(player, "won ")) << player.output;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        const int status = testing_support::finish(player, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the player ended on its own, status " << status << ": " << player.output;

        eng::LogCapture log;
        eng::SqlitePrefs store(file);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        const int unlocked = store.get("UnlockedLevel").value_or(0);
        const int cash = store.get("Cash").value_or(500);
        // A fresh balance of 500, and 1000 for each win, each of which unlocked one level.
        ASSERT_EQ(cash, 500 + 1000 * unlocked) << "unlocked level " << unlocked;
        if (auto won = lastWin(player.output)) {
            // An acknowledged win is kept (after the last one a new player starts over).
            if (*won < 9) {
                EXPECT_GE(unlocked, *won);
            }
            wins += 1;
        }
    }
    EXPECT_GT(wins, 100) << "too few rounds got as far as a win";
}

} // namespace
