// The start of the game as a player goes through it, on the real scene files: splash,
// main menu, level selection, the sound button, the rewarded extra level, the scene
// changes' timing and the remove-ads choice. Each run is a few hundred frames of 40 ms.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

const char* kDt = "0.04";
const char* kTip0 = "Now Enjoy all Swings other than Water Slides";

// Where the menus are tapped.
const char* kMenuPlay = "Canvas/Menu/Play";
const char* kSound = "Canvas/Menu/SoundBadge/Sound";
const char* kAdClose = "AdsManager/AdOverlay/Panel/Card/Close";
const char* kUnlock = "Canvas/Unlock";
const char* kBack = "Canvas/Back";
const char* kSelectPlay = "Canvas/Play";

std::string levelButton(int i) { return "Canvas/Levels/Level" + std::to_string(i) + "/Button"; }
std::string levelLock(int i) { return levelButton(i) + "/Lock"; }

struct GameRun {
    std::filesystem::path dir;
    e2e::RunResult r;
};

// Runs the game headless for `seconds` with the taps of `script` ("<seconds> tap PATH"
// lines) and the stored values of `prefs`.
GameRun play(const std::string& name, double seconds, const std::string& script, std::vector<std::string> more = {}) {
    GameRun run;
    run.dir = e2e::scratchDir("menus-" + name);
    std::ofstream(run.dir / "taps.input") << script;
    std::vector<std::string> args = e2e::scriptedRun(kDt, seconds, 5, run.dir / "p.sqlite", run.dir / "taps.input");
    args.insert(args.end(), more.begin(), more.end());
    run.r = e2e::runGame(args, run.dir / "dump.json");
    return run;
}

const json& component(const json& dump, const std::string& path, const std::string& type) {
    static const json none;
    const json* o = e2e::findObject(dump, path);
    if (!o) return none;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return c;
    return none;
}

bool active(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

bool interactable(const json& dump, const std::string& path) {
    const json& b = component(dump, path, "Button");
    return !b.is_null() && b["interactable"].get<bool>();
}

int pref(const json& dump, const std::string& key, int fallback = 0) {
    return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : fallback;
}

std::vector<std::string> customEvents(const json& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["analytics"])
        if (e["kind"] == "custom") out.push_back(e["id"]);
    return out;
}

// Ad journal entries of one event and format.
int adEntries(const json& dump, const std::string& event, const std::string& format) {
    int n = 0;
    for (const auto& e : dump["ads"])
        if (e["event"] == event && e["format"] == format) ++n;
    return n;
}

int logCount(const json& dump, const std::string& text) {
    int n = 0;
    for (const auto& l : dump["log"])
        if (l["text"] == text) ++n;
    return n;
}

// Splash, then the main menu's Play at 3.6 s; the interstitial it brings up is closed
// once it may be (2 s later), on the level selection.
const std::string kToLevelSelection = std::string("3.6 tap ") + kMenuPlay + "\n6.4 tap " + kAdClose + "\n";

TEST(MenusEndToEnd, FreshInstallFromTheSplashToTheFirstLevel) {
    std::string script =
        std::string(kToLevelSelection) + "6.6 tap " + levelButton(0) + "\n7.0 tap " + kSelectPlay + "\n";
    GameRun run = play("fresh", 7.8, script);
    ASSERT_EQ(run.r.exitCode, 0) << run.r.output;
    const json& d = run.r.dump;
    ASSERT_EQ(d["scene"], "LevelSelection") << run.r.output;

    // Level 1 only is open, and chosen.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(interactable(d, levelButton(i)), i == 0) << i;
        EXPECT_EQ(active(d, levelLock(i)), i != 0) << i;
        EXPECT_EQ(active(d, "Canvas/Levels/Level" + std::to_string(i) + "/Glow1"), i == 0) << i;
    }
    EXPECT_TRUE(component(d, levelButton(0), "ButtonShine")["enabled"].get<bool>());
    EXPECT_FALSE(component(d, levelButton(1), "ButtonShine")["enabled"].get<bool>());
    EXPECT_EQ(pref(d, "CurrentLevel", -1), 0);

    // Play: the loading panel with the first tip, the load not yet due.
    EXPECT_TRUE(active(d, "Canvas/Loading"));
    EXPECT_EQ(component(d, "Canvas/Loading/Tip", "Text")["text"], kTip0);
    EXPECT_EQ(logCount(d, "loading_fill"), 2); // the main menu's panel, then this one

    // The menu sent level 0 as started, and so did the choice of level 0.
    EXPECT_EQ(customEvents(d), (std::vector<std::string>{"mode_0:level_0:started", "mode_0:level_0:started"}));
    EXPECT_EQ(adEntries(d, "shown", "banner"), 1);
    EXPECT_EQ(adEntries(d, "shown", "interstitial"), 2); // the menu's Play and this Play
    EXPECT_EQ(adEntries(d, "closed", "interstitial"), 1);
}

TEST(MenusEndToEnd, MainMenuPlayShowsLoadingAtOnceAndChangesSceneNoSoonerThanTwoAndAHalfSeconds) {
    const std::string tap = std::string("3.6 tap ") + kMenuPlay + "\n";
    GameRun pressed = play("play-pressed", 3.68, tap);
    GameRun before = play("play-before", 3.6 + 2.42, tap);
    GameRun after = play("play-after", 3.6 + 2.7, tap);
    for (const GameRun* r : {&pressed, &before, &after}) ASSERT_EQ(r->r.exitCode, 0) << r->r.output;
    EXPECT_EQ(pressed.r.dump["scene"], "MainMenu");
    EXPECT_TRUE(active(pressed.r.dump, "Canvas/Loading"));
    EXPECT_EQ(component(pressed.r.dump, "Canvas/Loading/Tip", "Text")["text"], kTip0);
    EXPECT_EQ(before.r.dump["scene"], "MainMenu");
    EXPECT_EQ(after.r.dump["scene"], "LevelSelection");
    // Tapped again while loading: still one load, one interstitial.
    GameRun twice = play("play-twice", 3.6 + 2.7, tap + "3.64 tap " + kMenuPlay + "\n");
    ASSERT_EQ(twice.r.exitCode, 0) << twice.r.output;
    EXPECT_EQ(twice.r.dump["scene"], "LevelSelection");
    EXPECT_EQ(adEntries(twice.r.dump, "requested", "interstitial"), 1);
}

TEST(MenusEndToEnd, BackShowsLoadingAtOnceAndReturnsToTheMenuAfterTwoSeconds) {
    const std::string script = std::string("0.2 tap ") + kBack + "\n";
    const std::vector<std::string> atSelection = {"--scene", "LevelSelection"};
    GameRun pressed = play("back-pressed", 0.28, script, atSelection);
    GameRun before = play("back-before", 0.2 + 1.92, script, atSelection);
    GameRun after = play("back-after", 0.2 + 2.2, script, atSelection);
    for (const GameRun* r : {&pressed, &before, &after}) ASSERT_EQ(r->r.exitCode, 0) << r->r.output;
    EXPECT_EQ(pressed.r.dump["scene"], "LevelSelection");
    EXPECT_TRUE(active(pressed.r.dump, "Canvas/Loading"));
    EXPECT_EQ(before.r.dump["scene"], "LevelSelection");
    EXPECT_EQ(after.r.dump["scene"], "MainMenu");
}

const json& music(const json& dump) { return component(dump, "SoundHandler", "AudioSource"); }

TEST(MenusEndToEnd, MutedMusicStaysSilentOnEveryScreenUntilTheSoundButtonIsPressed) {
    const std::vector<std::string> muted = {"--pref", "soundpref=1"};
    GameRun menu = play("muted-menu", 3.3, "", muted);
    GameRun pressed = play("muted-pressed", 3.5, std::string("3.4 tap ") + kSound + "\n", muted);
    GameRun selection = play("muted-selection", 6.6, kToLevelSelection, muted);
    GameRun unmuted =
        play("unmuted-selection", 6.6, std::string("3.4 tap ") + kSound + "\n" + kToLevelSelection, muted);
    for (const GameRun* r : {&menu, &pressed, &selection, &unmuted}) ASSERT_EQ(r->r.exitCode, 0) << r->r.output;

    EXPECT_EQ(menu.r.dump["scene"], "MainMenu");
    EXPECT_EQ(component(menu.r.dump, kSound, "Image")["sprite"], "SoundOff");
    EXPECT_FALSE(music(menu.r.dump)["playing"].get<bool>());

    EXPECT_EQ(component(pressed.r.dump, kSound, "Image")["sprite"], "SoundOn");
    EXPECT_TRUE(music(pressed.r.dump)["playing"].get<bool>());
    EXPECT_EQ(music(pressed.r.dump)["clip"], "menu_music");
    EXPECT_EQ(pref(pressed.r.dump, "soundpref", -1), 0);

    EXPECT_EQ(selection.r.dump["scene"], "LevelSelection");
    EXPECT_FALSE(music(selection.r.dump)["playing"].get<bool>());
    EXPECT_EQ(pref(selection.r.dump, "soundpref", -1), 1);

    EXPECT_EQ(unmuted.r.dump["scene"], "LevelSelection");
    EXPECT_TRUE(music(unmuted.r.dump)["playing"].get<bool>()); // the music went on across the load
    EXPECT_EQ(pref(unmuted.r.dump, "soundpref", -1), 0);
}

TEST(MenusEndToEnd, RewardedAdWatchedOpensOneMoreLevelSkippedDoesNot) {
    // The ad shows 0.25 s after the tap and pays after 5 s on screen.
    const std::string unlock = std::string(kToLevelSelection) + "6.6 tap " + kUnlock + "\n";
    const std::string pick = "12.2 tap " + levelButton(1) + "\n";
    GameRun watched = play("rewarded-watched", 12.4, unlock + "12.0 tap " + kAdClose + "\n" + pick);
    GameRun skipped = play("rewarded-skipped", 12.4, unlock + "7.5 tap " + kAdClose + "\n" + pick);
    for (const GameRun* r : {&watched, &skipped}) ASSERT_EQ(r->r.exitCode, 0) << r->r.output;

    const json& w = watched.r.dump;
    ASSERT_EQ(w["scene"], "LevelSelection");
    EXPECT_EQ(adEntries(w, "shown", "rewarded"), 1);
    EXPECT_TRUE(interactable(w, levelButton(1)));
    EXPECT_FALSE(active(w, levelLock(1)));
    EXPECT_FALSE(interactable(w, levelButton(2)));
    EXPECT_FALSE(interactable(w, kUnlock));
    EXPECT_EQ(pref(w, "CurrentLevel", -1), 1);
    EXPECT_EQ(pref(w, "UnlockedLevel"), 0); // for this visit only

    const json& s = skipped.r.dump;
    ASSERT_EQ(s["scene"], "LevelSelection");
    EXPECT_EQ(adEntries(s, "shown", "rewarded"), 1);
    EXPECT_EQ(adEntries(s, "closed", "rewarded"), 1);
    EXPECT_FALSE(interactable(s, levelButton(1)));
    EXPECT_TRUE(active(s, levelLock(1)));
    EXPECT_TRUE(interactable(s, kUnlock));
    EXPECT_EQ(pref(s, "CurrentLevel"), 0);
}

TEST(MenusEndToEnd, RemovedAdsShowNoInterstitialsOnTheWayToTheLevel) {
    // No interstitial covers the screen, so nothing needs closing on the way.
    std::string script =
        std::string("3.6 tap ") + kMenuPlay + "\n6.4 tap " + levelButton(0) + "\n6.6 tap " + kSelectPlay + "\n";
    GameRun run = play("removeads", 7.4, script, {"--pref", "Removeads=1"});
    ASSERT_EQ(run.r.exitCode, 0) << run.r.output;
    const json& d = run.r.dump;
    ASSERT_EQ(d["scene"], "LevelSelection");
    EXPECT_EQ(pref(d, "CurrentLevel", -1), 0);
    EXPECT_TRUE(active(d, "Canvas/Loading")); // Play went ahead
    EXPECT_EQ(adEntries(d, "shown", "interstitial"), 0);
    int removed = 0;
    for (const auto& e : d["ads"])
        if (e["format"] == "interstitial" && e.value("outcome", "") == "ads removed") ++removed;
    EXPECT_EQ(removed, 2);                         // the menu's Play and the level selection's Play
    EXPECT_EQ(adEntries(d, "shown", "banner"), 1); // banners are not held back
}

} // namespace
