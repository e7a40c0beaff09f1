// The gameplay scene through the real runner: an activity started from the stored
// current level and won through its hooks, and the shipped gameplay scene played
// for a few seconds like a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "RunGame.h"

namespace {

using e2e::runGame;

const std::filesystem::path kData = std::filesystem::path(TOWNPLAY_SOURCE_DIR) / "tests" / "e2e" / "data" / "gameplay";

const nlohmann::json* component(const nlohmann::json* object, const std::string& type) {
    if (!object) return nullptr;
    for (const auto& c : (*object)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

bool active(const nlohmann::json& dump, const std::string& path) {
    const auto* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

std::string textOf(const nlohmann::json& dump, const std::string& path) {
    const auto* t = component(e2e::findObject(dump, path), "Text");
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

TEST(GameplayEndToEnd, StoredActivityThreeIsWonThroughItsHooks) {
    auto dir = e2e::scratchDir("gameplay-win");
    const std::string prefs = (dir / "p.sqlite").string();
    // What the level selection leaves behind: activity 3 chosen, 3 unlocked.
    auto prep = runGame(
        {"--headless", "--frames", "1", "--prefs", prefs, "--pref", "CurrentLevel=3", "--pref", "UnlockedLevel=3"});
    ASSERT_EQ(prep.exitCode, 0) << prep.output;

    // 1 s: the task panel; 2 s: the player closes it; 5 s: paid; 6 s: the win panel.
    auto r = runGame({"--headless", "--scene", "GameplayWin", "--assets", kData.string(), "--prefs", prefs, "--input",
                      (kData / "win.input").string(), "--seconds", "6.5", "--seed", "7"},
                     dir / "won.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto& d = r.dump;
    ASSERT_EQ(d["scene"], "GameplayWin") << r.output;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(active(d, "Activities/Activity" + std::to_string(i)), i == 3) << i;
    EXPECT_FALSE(active(d, "Canvas/TaskPanel"));
    EXPECT_EQ(textOf(d, "Canvas/TaskPanel/Text"), "Reach the fountain");
    EXPECT_EQ(textOf(d, "Canvas/DialogueBox/Text"), "Reach the fountain");
    EXPECT_TRUE(active(d, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(active(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(d["prefs"]["Cash"], 1500) << "a fresh balance of 500 plus 1000";
    EXPECT_EQ(d["prefs"]["UnlockedLevel"], 4);
    EXPECT_EQ(d["prefs"]["CurrentLevel"], 3);
    EXPECT_EQ(d["timeScale"], 1.0);

    // Half a second earlier the win panel is not up yet: it waits for the hooks' delays.
    auto early = runGame({"--headless", "--scene", "GameplayWin", "--assets", kData.string(), "--prefs",
                          (dir / "early.sqlite").string(), "--pref", "CurrentLevel=3", "--input",
                          (kData / "win.input").string(), "--seconds", "5.5"},
                         dir / "early.json");
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_FALSE(active(early.dump, "Canvas/LevelCompletePanel"));
    EXPECT_EQ(early.dump["prefs"]["Cash"], 1500);
}

// Two copies of the game on one store, both winning activity 3 from 700: no win may be
// lost without a word. Either both wins are in the store, or one copy said in one line
// that it would not save (and the other's win is there).
TEST(GameplayEndToEnd, TwoCopiesOnOneStoreLoseNoWinWithoutSayingSo) {
    auto dir = e2e::scratchDir("gameplay-two-copies");
    const std::string prefs = (dir / "p.sqlite").string();
    auto prep = runGame({"--headless", "--frames", "1", "--prefs", prefs, "--pref", "CurrentLevel=3", "--pref",
                         "UnlockedLevel=3", "--pref", "Cash=700"});
    ASSERT_EQ(prep.exitCode, 0) << prep.output;

    // Small frames make each run last a while, so that the two overlap.
    auto play = [&] {
        return runGame({"--headless", "--scene", "GameplayWin", "--assets", kData.string(), "--prefs", prefs, "--input",
                        (kData / "win.input").string(), "--seconds", "6.5", "--dt", "0.001", "--log"});
    };
    auto first = std::async(std::launch::async, play);
    auto second = std::async(std::launch::async, play);
    const e2e::RunResult runs[] = {first.get(), second.get()};
    int notSaving = 0;
    for (const auto& r : runs) {
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const size_t at = r.output.find("nothing will be saved");
        if (at == std::string::npos) continue;
        ++notSaving;
        EXPECT_EQ(r.output.find("nothing will be saved", at + 1), std::string::npos) << "one line: " << r.output;
        EXPECT_NE(r.output.find("another copy of the game"), std::string::npos) << r.output;
    }
    auto after = runGame({"--headless", "--frames", "1", "--prefs", prefs}, dir / "after.json");
    ASSERT_EQ(after.exitCode, 0) << after.output;
    EXPECT_LE(notSaving, 1);
    EXPECT_EQ(after.dump["prefs"]["Cash"], notSaving ? 1700 : 2700) << runs[0].output << runs[1].output;
}

// The shipped scene: the stored activity's opening cutscene, then its task panel,
// closed by the player, then a pause and a resume from the HUD.
TEST(GameplayEndToEnd, ShippedGameplaySceneRunsHeadless) {
    auto dir = e2e::scratchDir("gameplay-shipped");
    const std::filesystem::path script = dir / "play.input";
    std::ofstream(script) << "7.5 tap Canvas/TaskPanel/Window/Close\n"
                             "8.0 tap Canvas/HUD/Pause\n"
                             "8.6 tap Canvas/PausePanel/Window/Resume\n";
    auto r =
        runGame({"--headless", "--scene", "GamePlay", "--prefs", (dir / "p.sqlite").string(), "--pref",
                 "CurrentLevel=5", "--pref", "UnlockedLevel=5", "--input", script.string(), "--seconds", "9", "--log"},
                dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto& d = r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << r.output;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(active(d, "Activities/Activity" + std::to_string(i)), i == 5) << i;
    EXPECT_FALSE(active(d, "Canvas/TaskPanel"));
    EXPECT_FALSE(active(d, "Canvas/PausePanel"));
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["volume"], 1.0);
    EXPECT_EQ(textOf(d, "Canvas/TaskPanel/Window/TaskText"),
              "Buy a ride on the horse at the stables, then race it once round the track: hold RUN, and JUMP over "
              "the hurdles. Knock three and the race is lost!");
    EXPECT_EQ(textOf(d, "Canvas/HUD/CashBar/Cash"), "500");
    EXPECT_TRUE(active(d, "Players/Boy")) << "the chosen character";
    EXPECT_FALSE(active(d, "Players/Girl"));
    EXPECT_FALSE(active(d, "Cameras/CutsceneCamera")) << "play mode";
}

} // namespace
