// The splash, the main menu and the level selection: which levels open, the rewarded
// extra level, the scene loads and their timing, the sound button, the loading tips,
// and screens that run without the run-long services.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputKit.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Register.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/LoadingText.h"
#include "game/flow/MainMenu.h"
#include "game/flow/soundHandler.h"
#include "game/services/ads/AdNetworks.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/GAScript.h"
#include "game/services/analytics/LocalAnalytics.h"
#include "support/ButtonLayout.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Remembers every scene that became active, in order.
struct SceneWatch : eng::Service {
    // Cleared at the end of World's constructor and of open(), so a comparison with this list sees
    // the scene changes that came after the screen under test was ready, not the boot or the
    // opening.
    std::vector<std::string> loaded;
    void sceneChanged(eng::Scene& s) override { loaded.push_back(s.name()); }
};

// The run-long services as the start scene makes them: the ad service over house ads
// that load at once, the analytics emitter and the music player.
const char* kBoot = R"({"objects":[
  {"name":"Ads","components":[{"type":"AdsManager","ShowDebugLogs":true,"EnableTestIds":true}]},
  {"name":"GA","components":[{"type":"GAScript"}]},
  {"name":"Music","components":[{"type":"AudioSource","clip":"menu_music","loop":true,"playOnAwake":false},
    {"type":"soundHandler","On":"SoundOn","Off":"SoundOff","bgAudio":"Music","MainMenuSound":"menu_music",
     "LevelSelectionSound":"level_select_music","GamePlaySound":"gameplay_music"}]}]})";

// `fields` is pasted inside the MainMenu component, straight after its last property, so a
// non-empty value must begin with a comma, as in `,"RateUsURL":"..."`. The Loading panel starts
// inactive, so finding it active later means the menu raised it.
std::string mainMenuScene(const std::string& fields = "") {
    return R"({"objects":[
      {"name":"Menu","components":[{"type":"MainMenu","Loading":"Loading","AudioButton":"Sound")" +
           fields + R"(}]},
      {"name":"Sound","components":[{"type":"Image","sprite":"UISprite"},{"type":"Button"}]},
      {"name":"Loading","active":false}]})";
}

// How many buttons, locks and outlines a level scene gets. The four counts are independent so that
// a case can make one list shorter than the others and check that indexing stops at each list's
// own end.
struct LevelLists {
    int buttons = 10, locks = 10, glow1 = 10, glow2 = 10;
};

// Builds a JSON array of object names: refs("B", 3) gives ["B0","B1","B2"]. With n = 0 the loop
// adds nothing and the result is the valid empty array [].
std::string refs(const char* prefix, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? ",\"" : "\"") + std::string(prefix) + std::to_string(i) + "\"";
    return s + "]";
}

// Builds the level screen in its least open state: buttons not interactable, shine disabled,
// outlines inactive, locks left active. An open level, a hidden lock or a lit outline seen later
// is therefore the screen's doing. `fields` goes inside the LevelSelection component and needs a
// leading comma.
std::string levelScene(LevelLists l = {}, const std::string& fields = "") {
    std::string objects;
    // The leading comma is right even for the first object, because the collected text is placed
    // after the Loading object in the array.
    auto add = [&](const std::string& o) { objects += "," + o; };
    for (int i = 0; i < l.buttons; ++i)
        add(R"({"name":"B)" + std::to_string(i) +
            R"(","components":[{"type":"Button","interactable":false},{"type":"ButtonShine","enabled":false}]})");
    for (int i = 0; i < l.locks; ++i) add(R"({"name":"L)" + std::to_string(i) + "\"}");
    for (int i = 0; i < l.glow1; ++i) add(R"({"name":"G)" + std::to_string(i) + R"(","active":false})");
    for (int i = 0; i < l.glow2; ++i) add(R"({"name":"H)" + std::to_string(i) + R"(","active":false})");
    return R"({"objects":[{"name":"Select","components":[{"type":"LevelSelection","Loading":"Loading","Play":"Play",
      "LevelUnlock":"Unlock","LevelButtons":)" +
           refs("B", l.buttons) + R"(,"LockImage":)" + refs("L", l.locks) + R"(,"GlowOutline1":)" + refs("G", l.glow1) +
           R"(,"GlowOutline2":)" + refs("H", l.glow2) + fields + R"(}]},
      {"name":"Play","components":[{"type":"Button","interactable":false}]},
      {"name":"Unlock","components":[{"type":"Button"}]},
      {"name":"Loading","active":false})" +
           objects + "]}";
}

const char* kEmpty = R"({"objects":[]})";

// One running game with replaceable scenes. The constructor prepares the store, the services and
// the scene sources; open() then puts one screen in front, and the helpers read its state back.
// Only one should be alive at a time, as preferences, application state and the Instance pointers
// are shared by the whole process.
struct World {
    eng::Runtime rt;
    AdNetworks* net;
    SceneWatch* watch;

    // `stored`: values in the store before the services start, as on a device.
    explicit World(bool withServices = true, const std::map<std::string, int>& stored = {}) {
        // The store is chosen before the values are written, so `stored` lands in the store that
        // the services will read. Preferences set by a test body after construction are seen by
        // the screens opened later, but come too late for the services' start.
        eng::Prefs::use(nullptr);
        for (const auto& [k, v] : stored) eng::Prefs::setInt(k, v);
        eng::Application::reset();
        // Scenes name their components by type, so the game's types have to be registered before
        // the first scene is loaded.
        registerGame(eng::Registry::instance());
        AdNetworks::Setup s;
        s.loadDelay = 0;
        net = rt.addService(std::make_unique<AdNetworks>(s));
        watch = rt.addService(std::make_unique<SceneWatch>());
        // Empty scenes are enough here: a load of GamePlay only has to arrive somewhere with the
        // right name. MainMenu and LevelSelection get working defaults because some tests move on
        // to them without calling open().
        for (const char* name : {"GamePlay", "TimeLineScene"}) rt.addSceneSource(name, kEmpty);
        rt.addSceneSource("MainMenu", mainMenuScene());
        rt.addSceneSource("LevelSelection", levelScene());
        // With `false` the Boot scene is skipped, so there is no AdsManager, GAScript or
        // soundHandler. The AdNetworks service is still added, which keeps `net` usable in both
        // modes.
        if (withServices) {
            rt.addSceneSource("Boot", kBoot);
            EXPECT_TRUE(rt.loadSceneNow("Boot")) << rt.lastLoadError();
            frames(10); // start-up, ids, the networks and their first loads
        }
        // Drops the entry for Boot, so the first name recorded afterwards comes from the test
        // itself.
        watch->loaded.clear();
    }
    // The logging switch is shared by the process, so it is turned back on here and a later test
    // that counts log lines does not depend on what ran before it.
    ~World() { eng::Log::setEnabled(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 173.99 for 2.9 s would
    // be cut to 173 frames instead of 174.
    void runFor(float seconds) { frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // Registers the text under the scene's name, loads it and runs one frame. Preferences that a
    // screen reads on starting must be set before this call. The result is returned as well as
    // checked, so that callers can stop with ASSERT_TRUE before they use components that are not
    // there.
    bool open(const std::string& scene, const std::string& text) {
        rt.addSceneSource(scene, text);
        bool ok = rt.loadSceneNow(scene);
        EXPECT_TRUE(ok) << rt.lastLoadError();
        frames(1); // start callbacks
        watch->loaded.clear();
        return ok;
    }
    std::string scene() const { return rt.activeScene() ? rt.activeScene()->name() : ""; }
    // Gives null when no object has that path. Most callers use the result without a check, so the
    // screen that owns the object has to be the current one; pointers into a screen should be
    // fetched again after a scene change.
    template <class T> T* get(const char* path) {
        eng::SceneObject* o = rt.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Reads the object's own flag and ignores its parents. A missing object counts as inactive, so
    // a false result alone does not prove that the object exists.
    bool active(const std::string& path) {
        eng::SceneObject* o = rt.find(path);
        return o && o->activeSelf();
    }
    // Indices i for which `test("<prefix>i")` holds, over `n` objects.
    template <class F> std::vector<int> which(const char* prefix, int n, F test) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            if (test(std::string(prefix) + std::to_string(i))) out.push_back(i);
        return out;
    }
    // The lookup is not checked for null, so `n` must not exceed the number of B objects in the
    // scene. Cases with a short button list pass their own count for this reason.
    std::vector<int> openButtons(int n = 10) {
        return which("B", n,
                     [&](const std::string& p) { return rt.find(p)->getComponent<eng::Button>()->interactable; });
    }
    std::vector<int> shining(int n = 10) {
        return which("B", n,
                     [&](const std::string& p) { return rt.find(p)->getComponent<eng::ButtonShine>()->enabled(); });
    }
    std::vector<int> shown(const char* prefix, int n) {
        return which(prefix, n, [&](const std::string& p) { return active(p); });
    }
    // Returns the ids in sending order over the whole life of the World; open() does not clear
    // them. Exact comparisons therefore also prove that booting and opening the screen added no
    // custom event of their own. Without the analytics service the list is empty.
    std::vector<std::string> customEvents() {
        std::vector<std::string> out;
        if (LocalAnalytics* a = rt.service<LocalAnalytics>())
            for (const AnalyticsEvent& e : a->sent())
                if (e.kind == "custom") out.push_back(e.id);
        return out;
    }
    // Counts over the ad journal from the World's construction on, not from the last open(). An
    // expected total of 1 thus rules out requests made during boot as well as a second one after
    // the press.
    int interstitialRequests() {
        int n = 0;
        for (const auto& e : net->journal().entries())
            if (e["event"] == "requested" && e["format"] == "interstitial") ++n;
        return n;
    }
    // The network and the format joined by a space, such as "Admob rewarded", or an empty string
    // when no ad is on the screen.
    std::string showing() const {
        const auto& s = net->screen().showing();
        return s ? s->network + " " + formatName(s->format) : std::string();
    }
};

// Both ends are included: range(4, 9) has six values. When `from` is greater than `to` the result
// is empty.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// ---- which levels are open ----

struct OpenCase {
    const char* name;
    std::optional<int> stored; // "UnlockedLevel" before the screen opens; none: never written
    LevelLists lists;
    // Extra LevelSelection properties in the form levelScene() takes, with a leading comma, or an
    // empty string for none.
    const char* fields;
    // Expected indices: the buttons that can be pressed and the locks that are still visible. They
    // need not complement each other, since the two lists can differ in length.
    std::vector<int> open, locksShown;
    int storedAfter;
};

class LevelsOnOpening : public ::testing::TestWithParam<OpenCase> {};

// The stored level is written before open() because the screen reads it while starting. The shine
// is compared with the same list as the open buttons: on opening, the two go together.
TEST_P(LevelsOnOpening, OpenUpToTheUnlockedLevelAndStopAtTheLastButton) {
    const OpenCase& c = GetParam();
    World w;
    // Skipped for an empty optional, so that the missing key itself is exercised and not a written
    // 0.
    if (c.stored) PlayerPrefsManager::UnlockedActivityPref(*c.stored);
    ASSERT_TRUE(w.open("LevelSelection", levelScene(c.lists, c.fields)));
    EXPECT_EQ(w.openButtons(c.lists.buttons), c.open);
    EXPECT_EQ(w.shining(c.lists.buttons), c.open);
    EXPECT_EQ(w.shown("L", c.lists.locks), c.locksShown);
    EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), c.storedAfter);
    EXPECT_FALSE(w.get<eng::Button>("Play")->interactable); // nothing chosen yet
}

// A stored 3 opens levels 0 to 3 and leaves locks 4 to 9. With 4 buttons and a stored 9, locks 4
// to 9 stay although those levels are unlocked, because a lock goes only together with a button.
// INT_MAX would expose arithmetic such as stored + 1. The override replaces a stored 1 by 4 and
// keeps it, which is the one row where the stored value changes.
const OpenCase kOpenCases[] = {
    {"FreshInstall", std::nullopt, {}, "", {0}, range(1, 9), 0},
    {"Three", 3, {}, "", range(0, 3), range(4, 9), 3},
    {"All", 9, {}, "", range(0, 9), {}, 9},
    {"PastTheLastLevel", 10, {}, "", range(0, 9), {}, 10},
    {"FarPastTheLastLevel", INT_MAX, {}, "", range(0, 9), {}, INT_MAX},
    {"Negative", -1, {}, "", {}, range(0, 9), -1},
    {"FewerButtonsThanLevels", 9, {4, 10, 10, 10}, "", range(0, 3), range(4, 9), 9},
    {"FewerLocksThanButtons", 5, {10, 3, 10, 10}, "", range(0, 5), {}, 5},
    {"OverrideStoresItsLevel", 1, {}, R"(,"UnlockLevels":true,"LevelIndex":4)", range(0, 4), range(5, 9), 4},
    {"OverrideOff", 1, {}, R"(,"UnlockLevels":false,"LevelIndex":7)", range(0, 1), range(2, 9), 1},
};

INSTANTIATE_TEST_SUITE_P(Table, LevelsOnOpening, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnlockCase {
    const char* name;
    int stored;
    LevelLists lists;
    std::vector<int> open, shine;
    // Whether the Unlock button can still be pressed after the extra level was asked for.
    bool unlockStillOffered;
};

class OneMoreLevel : public ::testing::TestWithParam<UnlockCase> {};

// Calls UnlockNextLevel() directly, without an ad, so that the outcome depends on the stored level
// and the list lengths alone. The stored level is read back at the end: it must not move, or the
// extra level would outlast the visit.
TEST_P(OneMoreLevel, OpensTheNextLevelForThisVisitOnly) {
    const UnlockCase& c = GetParam();
    World w;
    PlayerPrefsManager::UnlockedActivityPref(c.stored);
    ASSERT_TRUE(w.open("LevelSelection", levelScene(c.lists)));
    w.get<LevelSelection>("Select")->UnlockNextLevel();
    EXPECT_EQ(w.openButtons(c.lists.buttons), c.open);
    EXPECT_EQ(w.shining(c.lists.buttons), c.shine); // the extra level gets no shine
    // The expected locks are worked out from the open list: a lock stays when its index has no
    // open button. For 3 buttons and a stored 2 that leaves locks 3 to 9; for 2 locks and levels 0
    // to 3 open it leaves none.
    std::vector<int> locks;
    for (int i = 0; i < c.lists.locks; ++i)
        if (!(i < c.lists.buttons && std::count(c.open.begin(), c.open.end(), i))) locks.push_back(i);
    EXPECT_EQ(w.shown("L", c.lists.locks), locks);
    EXPECT_EQ(w.get<eng::Button>("Unlock")->interactable, c.unlockStillOffered);
    EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), c.stored);

    // Choosing the extra level makes it the current one; the unlocked level stays.
    if (c.open.size() > c.shine.size()) {
        // A longer open list than shine list means that an extra level was opened, and it is the
        // last entry. From a stored 2 this picks level 3, so the current level becomes 3 while the
        // unlocked one stays 2.
        w.get<LevelSelection>("Select")->PlayLevel(c.open.back());
        EXPECT_EQ(PlayerPrefsManager::ActivityPref(), c.open.back());
        EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), c.stored);
    }
}

// The button is spent even when no level is left to open, as with a stored 9 or with 3 buttons and
// a stored 2. It stays on offer only in the row with -1, where nothing is unlocked. A missing lock
// is no obstacle: with 2 locks, level 3 still opens.
const UnlockCase kUnlockCases[] = {
    {"FromTheFirst", 0, {}, {0, 1}, {0}, false},
    {"FromTwo", 2, {}, range(0, 3), range(0, 2), false},
    {"AllUnlockedOpensNothingNew", 9, {}, range(0, 9), range(0, 9), false},
    {"PastTheLastLevel", 10, {}, range(0, 9), range(0, 9), false},
    {"FarPastTheLastLevel", INT_MAX, {}, range(0, 9), range(0, 9), false},
    {"FewerButtons", 2, {3, 10, 10, 10}, range(0, 2), range(0, 2), false},
    {"FewerLocks", 2, {10, 2, 10, 10}, range(0, 3), range(0, 2), false},
    {"NothingUnlocked", -1, {}, {}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Table, OneMoreLevel, ::testing::ValuesIn(kUnlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- choosing a level ----

struct ChooseCase {
    const char* name;
    LevelLists lists;
    // Levels pressed in this order. There must be at least one, since the checks use the last
    // entry.
    std::vector<int> picks;
    std::vector<int> glow1, glow2;
};

class ChooseLevel : public ::testing::TestWithParam<ChooseCase> {};

// All levels are unlocked first, so the outcome depends on the picks and the outline lists. Each
// pick sends its own event, including one that a later pick replaces, while the stored level and
// the outlines follow the last pick.
TEST_P(ChooseLevel, HighlightsTheChosenButtonOnlyAndSendsTheStartedEvent) {
    const ChooseCase& c = GetParam();
    World w;
    PlayerPrefsManager::UnlockedActivityPref(9);
    ASSERT_TRUE(w.open("LevelSelection", levelScene(c.lists)));
    std::vector<std::string> events;
    for (int lvl : c.picks) {
        w.get<LevelSelection>("Select")->PlayLevel(lvl);
        events.push_back("mode_0:level_" + std::to_string(lvl) + ":started");
    }
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), c.picks.back());
    EXPECT_TRUE(w.get<eng::Button>("Play")->interactable);
    EXPECT_EQ(w.shown("G", c.lists.glow1), c.glow1);
    EXPECT_EQ(w.shown("H", c.lists.glow2), c.glow2);
    EXPECT_EQ(w.customEvents(), events);
}

// With 2 second outlines, picks 1 then 3 light G1 and H1, then only G3: H3 does not exist, yet H1
// must go dark. With 2 first outlines, pick 3 lights nothing, not even the existing H3. Pick 12
// has no button at all, but it is still stored, sends its event and enables Play.
const ChooseCase kChooseCases[] = {
    {"One", {}, {3}, {3}, {3}},
    {"TheLaterPickWins", {}, {3, 5}, {5}, {5}},
    {"ShortSecondOutline", {10, 10, 10, 2}, {1, 3}, {3}, {}},
    {"ShortFirstOutlineLeavesTheRestAlone", {10, 10, 2, 10}, {3}, {}, {}},
    {"NoSuchButton", {}, {12}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ChooseLevel, ::testing::ValuesIn(kChooseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the rewarded extra level through the ad service ----

struct RewardCase {
    const char* name;
    float closeAfter; // seconds after the ad shows
    bool leaveScreen; // the player goes back to the menu while the ad plays
    // Not looked at when the player leaves, because the level buttons are gone by then.
    bool levelOpened;
};

class RewardedUnlock : public ::testing::TestWithParam<RewardCase> {};

// Runs on a fresh store, so level 0 alone is open and a granted reward shows as level 1. The ad
// gets 0.3 s to appear and is then closed by hand at the chosen moment, which decides whether the
// reward was earned.
TEST_P(RewardedUnlock, WatchedToTheEndOpensOneMoreLevel) {
    const RewardCase& c = GetParam();
    World w;
    ASSERT_TRUE(w.open("LevelSelection", levelScene()));
    w.get<LevelSelection>("Select")->ShowRewardedAD();
    w.runFor(0.3f);
    ASSERT_EQ(w.showing(), "Admob rewarded");
    // Capturing begins once the ad is up, so the count below covers what happens from then until
    // it has closed.
    eng::LogCapture log;
    if (c.leaveScreen) {
        w.get<LevelSelection>("Select")->BackFun();
        // Going back takes 2 s, so 2.2 s is enough for the menu to arrive while the ad is still
        // up. The reward then finds no level screen to act on, which is reported by one "Rewarded
        // Action missing" line.
        w.runFor(2.2f);
        ASSERT_EQ(w.scene(), "MainMenu");
    }
    // The time already spent on leaving is taken off: 5.1 - 2.2 leaves 2.9 s. A case that leaves
    // the screen therefore needs closeAfter of at least 2.2, or the ad would close later than the
    // case says.
    w.runFor(c.closeAfter - (c.leaveScreen ? 2.2f : 0.0f));
    w.net->screen().close();
    // The result of closing the ad gets two frames to reach the screen before its effects are
    // read.
    w.frames(2);
    EXPECT_EQ(log.count("Rewarded Action missing"), c.leaveScreen ? 1 : 0);
    if (!c.leaveScreen) {
        EXPECT_EQ(w.openButtons(), (c.levelOpened ? std::vector<int>{0, 1} : std::vector<int>{0}));
        EXPECT_EQ(w.get<eng::Button>("Unlock")->interactable, !c.levelOpened);
    }
    EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), 0);
}

const RewardCase kRewardCases[] = {
    {"Watched", 5.1f, false, true},
    {"Skipped", 1.0f, false, false},
    {"PlayerLeftBeforeTheReward", 5.1f, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, RewardedUnlock, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- scene loads and their timing ----

struct LoadCase {
    const char* name;
    const char* screen; // "MainMenu" or "LevelSelection"
    const char* press;  // Play, PlayGame, BackFun
    // Whether the panel is already visible when the press returns, before another frame has run.
    bool loadingAtOnce;
    float loadingAfter; // when the loading panel is up by
    const char* next;
    float delay; // the scene changes no sooner than this
};

class SceneLoads : public ::testing::TestWithParam<LoadCase> {};

// Turns the names in the tables into calls. On the main menu `op` is ignored, as Play is its one
// action here; on the level screen whatever is not "PlayGame" means BackFun, so a misspelt name
// would go back. The named screen must be the current one.
void press(World& w, const std::string& screen, const std::string& op) {
    if (screen == "MainMenu") {
        w.get<MainMenu>("Menu")->Play();
    } else {
        LevelSelection* s = w.get<LevelSelection>("Select");
        op == "PlayGame" ? s->PlayGame() : s->BackFun();
    }
}

// Steps one frame at a time and adds up the time, so both the panel and the scene change are
// placed to within a frame or so. For PlayGame the panel must stay hidden before 0.5 s, be up soon
// after, and the scene must change between 2.0 and 2.1 s.
TEST_P(SceneLoads, LoadingPanelThenTheNextSceneAfterItsDelay) {
    const LoadCase& c = GetParam();
    World w;
    ASSERT_TRUE(w.open(c.screen, std::string(c.screen) == "MainMenu" ? mainMenuScene() : levelScene()));
    press(w, c.screen, c.press);
    EXPECT_EQ(w.active("Loading"), c.loadingAtOnce);
    float t = 0;
    bool loadingSeenLate = false;
    // The 10 s limit ends the loop when the load never happens; the scene check after it then
    // fails instead of hanging. The checks inside ask for the scene again because the frame may
    // just have changed it, and the next screen has an inactive object named Loading too.
    while (w.scene() == c.screen && t < 10) {
        w.frames(1);
        t += kDt;
        // The 1e-4 absorbs the rounding error that builds up in `t`. Up to this moment the panel
        // must keep the state it had right after the press. For a loadingAfter of 0 the condition
        // never holds.
        if (t + 1e-4f < c.loadingAfter && w.scene() == c.screen)
            loadingSeenLate |= w.active("Loading") != c.loadingAtOnce;
        // One frame of grace, since the panel may come up on the frame that reaches the time or on
        // the one after.
        if (t > c.loadingAfter + kDt && w.scene() == c.screen) {
            EXPECT_TRUE(w.active("Loading")) << t;
        }
    }
    EXPECT_FALSE(loadingSeenLate);
    EXPECT_EQ(w.scene(), c.next);
    EXPECT_GE(t + 1e-4f, c.delay);
    EXPECT_LE(t, c.delay + 0.1f);
    EXPECT_EQ(w.interstitialRequests(), 1);
    // Exactly one entry: the target was loaded once, with no other scene in between.
    EXPECT_EQ(w.watch->loaded, std::vector<std::string>{c.next});
}

const LoadCase kLoadCases[] = {
    {"MainMenuPlay", "MainMenu", "Play", true, 0, "LevelSelection", 2.5f},
    {"LevelSelectionPlay", "LevelSelection", "PlayGame", false, 0.5f, "GamePlay", 2.0f},
    {"LevelSelectionBack", "LevelSelection", "BackFun", true, 0, "MainMenu", 2.0f},
};

INSTANTIATE_TEST_SUITE_P(Table, SceneLoads, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TwiceCase {
    const char* name;
    const char* screen;
    const char* first;
    const char* second;
    int framesBetween;
    const char* next;
};

class PressedTwice : public ::testing::TestWithParam<TwiceCase> {};

// The second press goes to the same screen, so it must still be there after framesBetween frames.
// Running 6 s more leaves room for a second load, whose longest delay is 2.5 s, to show up in the
// list if the press had started one.
TEST_P(PressedTwice, OneLoadOnly) {
    const TwiceCase& c = GetParam();
    World w;
    ASSERT_TRUE(w.open(c.screen, std::string(c.screen) == "MainMenu" ? mainMenuScene() : levelScene()));
    press(w, c.screen, c.first);
    w.frames(c.framesBetween);
    press(w, c.screen, c.second);
    w.runFor(6);
    EXPECT_EQ(w.watch->loaded, std::vector<std::string>{c.next});
    EXPECT_EQ(w.interstitialRequests(), 1);
}

// The first press decides: Play then Back ends in GamePlay, Back then Play in MainMenu. The 149
// frames are about 2.48 s, the last moment before the main menu's load at 2.5 s.
const TwiceCase kTwiceCases[] = {
    {"MainMenuPlaySameFrame", "MainMenu", "Play", "Play", 0, "LevelSelection"},
    {"MainMenuPlayNextFrame", "MainMenu", "Play", "Play", 1, "LevelSelection"},
    {"MainMenuPlayJustBeforeTheLoad", "MainMenu", "Play", "Play", 149, "LevelSelection"},
    {"PlayThenPlay", "LevelSelection", "PlayGame", "PlayGame", 1, "GamePlay"},
    {"PlayThenBack", "LevelSelection", "PlayGame", "BackFun", 0, "GamePlay"},
    {"BackThenPlay", "LevelSelection", "BackFun", "PlayGame", 2, "MainMenu"},
};

INSTANTIATE_TEST_SUITE_P(Table, PressedTwice, ::testing::ValuesIn(kTwiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the main menu ----

struct SoundCase {
    const char* name;
    std::optional<int> pref;
    const char* sprite;
    bool playing;
};

class SoundButton : public ::testing::TestWithParam<SoundCase> {};

// The choice is passed to the World and not written afterwards, so it is already there when the
// music player starts in the boot scene.
TEST_P(SoundButton, PictureAndMusicFollowTheStoredChoice) {
    const SoundCase& c = GetParam();
    std::map<std::string, int> stored;
    if (c.pref) stored["soundpref"] = *c.pref;
    World w(true, stored);
    ASSERT_TRUE(w.open("MainMenu", mainMenuScene()));
    EXPECT_EQ(w.get<eng::Image>("Sound")->sprite, c.sprite);
    // The player was made in the boot scene and is still found here, because it outlives scene
    // changes. That also lets a test keep this pointer across open().
    eng::AudioSource* music = w.get<eng::AudioSource>("Music");
    EXPECT_EQ(music->isPlaying(), c.playing);
    EXPECT_EQ(music->clip ? music->clip->name : "", "menu_music");
}

// No stored value counts as on, like 0, and 1 is muted. A value of 7 is neither: the button keeps
// its authored UISprite and the music does not play. The clip is the menu's in all four rows, even
// when it is silent.
const SoundCase kSoundCases[] = {
    {"FreshInstall", std::nullopt, "SoundOn", true},
    {"On", 0, "SoundOn", true},
    {"Muted", 1, "SoundOff", false},
    {"OtherValueLeavesThePicture", 7, "UISprite", false},
};

INSTANTIATE_TEST_SUITE_P(Table, SoundButton, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts muted, so the first press has to start music that was not playing, and the second has to
// return to the stored 1. Music, preference and picture are checked after both presses because
// they must change together.
TEST(MainMenuSound, TheToggleFlipsMusicChoiceAndPictureAndTheChoiceHoldsOnTheNextScreens) {
    World w(true, {{"soundpref", 1}});
    ASSERT_TRUE(w.open("MainMenu", mainMenuScene()));
    eng::AudioSource* music = w.get<eng::AudioSource>("Music");
    ASSERT_FALSE(music->isPlaying());

    w.get<MainMenu>("Menu")->AudioButtonFunction();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 0);
    EXPECT_EQ(w.get<eng::Image>("Sound")->sprite, "SoundOn");

    w.get<MainMenu>("Menu")->AudioButtonFunction();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 1);
    EXPECT_EQ(w.get<eng::Image>("Sound")->sprite, "SoundOff");

    // Muted, the next screens stay silent; a copy of the music player in a later
    // scene removes itself and the first one goes on.
    soundHandler* first = soundHandler::instSound.get();
    std::string withCopy = levelScene();
    // The last ']' in the text closes the object list, so the insertion adds one more object at
    // its end. Inserting at an earlier bracket would put it inside another list.
    withCopy.insert(withCopy.rfind(']'), std::string(",") + R"({"name":"Music2","components":[{"type":"AudioSource"},
        {"type":"soundHandler","bgAudio":"Music2"}]})");
    ASSERT_TRUE(w.open("LevelSelection", withCopy));
    EXPECT_EQ(w.rt.find("Music2"), nullptr);
    EXPECT_EQ(soundHandler::instSound.get(), first);
    EXPECT_FALSE(music->isPlaying());
    ASSERT_TRUE(w.open("MainMenu", mainMenuScene()));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(w.get<eng::Image>("Sound")->sprite, "SoundOff");
}

// The level is stored before the menu opens, since the event is sent on starting. The unlocked
// level was never set to 9, so the menu does not pick another level and the 4 is still there at
// the end.
TEST(MainMenuStart, SendsTheStartedEventOfTheStoredLevelAndShowsTheBanner) {
    World w;
    PlayerPrefsManager::ActivityPref(4);
    ASSERT_TRUE(w.open("MainMenu", mainMenuScene()));
    EXPECT_EQ(w.customEvents(), std::vector<std::string>{"mode_0:level_4:started"});
    w.frames(2); // the banner's answer
    EXPECT_TRUE(AdsManager::Instance->isAdmobBanner);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 4);
}

struct VisitCase {
    const char* name;
    int unlocked;
    bool picksAgain;
};

class MenuVisits : public ::testing::TestWithParam<VisitCase> {};

// Opens the menu 60 times and collects the levels it leaves stored. When it picks again the
// results must lie in 0 to 8 with at least 6 different ones; otherwise the 9 must survive all
// visits.
TEST_P(MenuVisits, WithEverythingUnlockedEachVisitPicksALevelBelowTheLast) {
    const VisitCase& c = GetParam();
    World w;
    // A fixed seed makes the picks repeatable, so the demand for 6 different levels cannot fail by
    // chance from one run to the next.
    eng::Random::seed(7);
    PlayerPrefsManager::UnlockedActivityPref(c.unlocked);
    std::set<int> seen;
    for (int visit = 0; visit < 60; ++visit) {
        // Written again before each visit, because the visit before may have replaced it. Each
        // round thus starts from the last level.
        PlayerPrefsManager::ActivityPref(9);
        ASSERT_TRUE(w.open("MainMenu", mainMenuScene()));
        seen.insert(PlayerPrefsManager::ActivityPref());
    }
    if (c.picksAgain) {
        EXPECT_GE(seen.size(), 6u);
        EXPECT_GE(*seen.begin(), 0);
        EXPECT_LE(*seen.rbegin(), 8);
    } else {
        EXPECT_EQ(seen, std::set<int>{9});
    }
}

// Picking again depends on an unlocked level of exactly 9: neither 8 nor 10 triggers it.
INSTANTIATE_TEST_SUITE_P(Table, MenuVisits,
                         ::testing::Values(VisitCase{"AllUnlocked", 9, true}, VisitCase{"OneShort", 8, false},
                                           VisitCase{"PastTheLast", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    void (MainMenu::*op)();
    const char* fields;
    const char* opened; // "" when nothing may open
};

class WebPages : public ::testing::TestWithParam<LinkCase> {};

// Opening a page is observed through the log. When nothing may open, the shorter text "browser" is
// searched for, so that another kind of browser message would count as well.
TEST_P(WebPages, OnlyAConfiguredAddressOpens) {
    const LinkCase& c = GetParam();
    World w;
    ASSERT_TRUE(w.open("MainMenu", mainMenuScene(c.fields)));
    eng::LogCapture log;
    (w.get<MainMenu>("Menu")->*c.op)();
    if (*c.opened) {
        EXPECT_EQ(log.count("browser: open "), 1);
        EXPECT_TRUE(log.contains(std::string("browser: open ") + c.opened));
    } else {
        EXPECT_EQ(log.count("browser"), 0);
    }
}

// NotConfigured presses RateUs while only the MoreGames address is set, so a button must not
// borrow another one's address. An empty address behaves like a missing one.
const LinkCase kLinkCases[] = {
    {"MoreGames", &MainMenu::MoreGames, R"(,"MoreGamesURL":"https://play.example.org/store/apps/developer?id=Studio")",
     "https://play.example.org/store/apps/developer?id=Studio"},
    {"RateUs", &MainMenu::RateUs, R"(,"RateUsURL":"https://play.example.org/store/apps/details?id=com.studio.game")",
     "https://play.example.org/store/apps/details?id=com.studio.game"},
    {"PrivacyPolicy", &MainMenu::PrivacyPolicy, R"(,"PrivacyPolicyURL":"https://studio.example.org/privacypolicy")",
     "https://studio.example.org/privacypolicy"},
    {"NotConfigured", &MainMenu::RateUs, R"(,"MoreGamesURL":"https://play.example.org/store/apps/developer?id=S")", ""},
    {"Empty", &MainMenu::PrivacyPolicy, R"(,"PrivacyPolicyURL":"")", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, WebPages, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the splash ----

TEST(Splash, KeepsTheScreenAwakeAsksForTheAppOpenAdAndMovesOnAfterThreeSeconds) {
    World w;
    // Checks the starting point, so that NeverSleep one frame later is known to come from the
    // splash.
    ASSERT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::SystemSetting);
    w.rt.addSceneSource("Splash", R"({"objects":[{"name":"Splash","components":[{"type":"Splash"}]}]})");
    ASSERT_TRUE(w.rt.loadSceneNow("Splash"));
    w.frames(1);
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
    int appOpenRequests = 0;
    // Requests are told apart by what caused them: app-open entries from elsewhere are not
    // counted. The default "" covers entries that have no "via" value.
    for (const auto& e : w.net->journal().entries())
        if (e["format"] == "appOpen" && e.value("via", "") == "ShowAppOpenAd") ++appOpenRequests;
    EXPECT_EQ(appOpenRequests, 1);
    // Together with the frame above this is 175 frames, about 2.92 s, still short of the 3 s. The
    // 0.2 s below brings it to 187 frames, about 3.12 s, and past the change.
    w.runFor(2.9f);
    EXPECT_EQ(w.scene(), "Splash");
    w.runFor(0.2f);
    EXPECT_EQ(w.scene(), "MainMenu");
}

// ---- the loading tips ----

std::string loadingScene(const std::string& list = "") {
    return R"({"objects":[{"name":"Loading","active":false,"components":[
      {"type":"Animator","controller":"LoadingPanel"},{"type":"LoadingText","info":"Tip")" +
           list + R"(}]},{"name":"Tip","components":[{"type":"Text","text":"-"}]}]})";
}

struct TipCase {
    const char* name;
    std::optional<int> firstTime, cash;
    bool firstTip;
};

class LoadingTips : public ::testing::TestWithParam<TipCase> {};

// The two values are written after the World, whose constructor sets up the store, and before the
// panel is first shown. Each of the 40 rounds shows and hides the panel, and each showing must put
// up a tip and start the fill animation anew.
TEST_P(LoadingTips, FirstTipUntilTheFirstRunIsMarkedThenAnyTip) {
    const TipCase& c = GetParam();
    World w(false);
    eng::Random::seed(11);
    if (c.firstTime) eng::Prefs::setInt("FirstTime", *c.firstTime);
    if (c.cash) eng::Prefs::setInt("Cash", *c.cash);
    ASSERT_TRUE(w.open("Loading", loadingScene()));
    eng::SceneObject* panel = w.rt.find("Loading");
    const std::vector<std::string>& tips = LoadingText::defaultTips();
    // The variety check below relies on a list of this size; with a handful of tips, 6 different
    // ones could never be seen.
    ASSERT_EQ(tips.size(), 12u);
    std::set<std::string> seen;
    eng::LogCapture log;
    for (int i = 0; i < 40; ++i) {
        panel->setActive(true);
        EXPECT_EQ(panel->getComponent<eng::Animator>()->currentState(), "loading_fill");
        seen.insert(w.get<eng::Text>("Tip")->text);
        panel->setActive(false);
    }
    // One start of the animation for each showing, no more: hiding the panel must not log another.
    EXPECT_EQ(log.count("loading_fill"), 40);
    for (const std::string& s : seen) EXPECT_NE(std::find(tips.begin(), tips.end(), s), tips.end()) << s;
    if (c.firstTip) {
        EXPECT_EQ(seen, std::set<std::string>{"Now Enjoy all Swings other than Water Slides"});
    } else {
        EXPECT_GE(seen.size(), 6u);
    }
}

// Both conditions are needed before other tips appear: the first run marked with 1, and cash that
// has moved on. Cash of 40 still gives the first tip, just like no stored cash, and so does 1500
// while the first run is not marked.
const TipCase kTipCases[] = {
    {"FreshInstall", std::nullopt, std::nullopt, true},
    {"FirstRunMarkedButCashUntouched", 1, std::nullopt, true},
    {"FirstRunNotMarked", 0, 1500, true},
    {"CashAtForty", 1, 40, true},
    {"AfterTheFirstRun", 1, 1500, false},
};

INSTANTIATE_TEST_SUITE_P(Table, LoadingTips, ::testing::ValuesIn(kTipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored values allow any tip, so the list alone decides. An authored list replaces the
// default one, with 30 showings to meet all three entries; an empty list leaves the label's "-" in
// place.
TEST(LoadingTipsEdges, AuthoredListAnEmptyListAndNoLabel) {
    World w(false);
    eng::Prefs::setInt("FirstTime", 1);
    eng::Prefs::setInt("Cash", 900);
    eng::Random::seed(3);
    ASSERT_TRUE(w.open("Loading", loadingScene(R"(,"str":["a","b","c"])")));
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        w.rt.find("Loading")->setActive(true);
        seen.insert(w.get<eng::Text>("Tip")->text);
        w.rt.find("Loading")->setActive(false);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    ASSERT_TRUE(w.open("Loading", loadingScene(R"(,"str":[])")));
    w.rt.find("Loading")->setActive(true);
    EXPECT_EQ(w.get<eng::Text>("Tip")->text, "-");

    ASSERT_TRUE(w.open("Loading", R"({"objects":[{"name":"Loading","active":false,"components":[
        {"type":"LoadingText"}]}]})"));
    eng::LogCapture log;
    w.rt.find("Loading")->setActive(true);
    // This scene has neither a label nor an Animator, yet showing the panel must still get as far
    // as the animation step, which logs one line.
    EXPECT_EQ(log.count("loading_fill"), 1);
}

// ---- without the run-long services ----

TEST(WithoutServices, EveryScreenStillWorksAndLoadsOn) {
    World w(false);
    // The pointers are shared by the process. If one were left over from an earlier World, the
    // walk would quietly use it and prove nothing.
    ASSERT_EQ(AdsManager::Instance.get(), nullptr);
    ASSERT_EQ(GAScript::Instance.get(), nullptr);
    ASSERT_EQ(soundHandler::instSound.get(), nullptr);

    w.rt.addSceneSource("Splash", R"({"objects":[{"name":"Splash","components":[{"type":"Splash"}]}]})");
    ASSERT_TRUE(w.rt.loadSceneNow("Splash"));
    w.runFor(3.1f);
    ASSERT_EQ(w.scene(), "MainMenu");
    w.frames(1);
    MainMenu* menu = w.get<MainMenu>("Menu");
    menu->AudioButtonFunction();
    // Without the music player the toggle has nothing to flip: the choice stays at 0 and the
    // button keeps its authored picture.
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 0);
    EXPECT_EQ(w.get<eng::Image>("Sound")->sprite, "UISprite");
    menu->Play();
    w.runFor(2.6f);
    ASSERT_EQ(w.scene(), "LevelSelection");
    w.frames(1);
    LevelSelection* select = w.get<LevelSelection>("Select");
    // With no ad service this must return without effect and leave the screen able to choose a
    // level and start it.
    select->ShowRewardedAD();
    select->PlayLevel(0);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 0);
    select->PlayGame();
    w.runFor(2.1f);
    EXPECT_EQ(w.scene(), "GamePlay");
}

// ---- the shipped screens on every screen shape ----

struct ShapeCase {
    const char* name;
    float width, height;
};

class ShippedLayout : public ::testing::TestWithParam<ShapeCase> {};

// Loads the game's own scenes by name instead of the small ones built above, with a new Runtime
// for each so that nothing carries over. The boot services are not started, so the layout is that
// of the screens alone.
TEST_P(ShippedLayout, EveryButtonIsOnScreenUncoveredAndClearOfTheOthers) {
    const ShapeCase& c = GetParam();
    for (const char* scene : {"MainMenu", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        eng::Prefs::use(nullptr);
        // Opens all ten levels, so the level buttons are checked in their pressable state.
        PlayerPrefsManager::UnlockedActivityPref(9);
        registerGame(eng::Registry::instance());
        eng::Runtime rt;
        // Has to come before the lookup below, which expects the UI system to be there. The screen
        // size is then set before the load, so the first layout already uses the shape under test.
        eng::installUiInput(rt);
        eng::UiSystem* ui = rt.service<eng::UiSystem>();
        ASSERT_NE(ui, nullptr);
        ui->setScreenSize(eng::Vec2(c.width, c.height));
        ASSERT_TRUE(rt.loadSceneNow(scene)) << rt.lastLoadError();
        rt.frame(kDt);
        std::vector<eng::Button*> buttons;
        for (const auto& root : rt.activeScene()->roots())
            for (eng::Button* b : root->getComponentsInChildren<eng::Button>()) buttons.push_back(b);
        // Guards against an empty or nearly empty list, with which the layout check would pass
        // without having looked at anything.
        ASSERT_GE(buttons.size(), 6u);
        testing_support::expectButtonsLaidOut(*ui, buttons, c.width, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedLayout,
                         ::testing::Values(ShapeCase{"Wide16x9", 1280, 720}, ShapeCase{"FullHd", 1920, 1080},
                                           ShapeCase{"Tablet4x3", 1024, 768}, ShapeCase{"Ultrawide21x9", 2560, 1080},
                                           ShapeCase{"Phone20x9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
