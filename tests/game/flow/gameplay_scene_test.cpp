// The shipped gameplay scene: it loads, every control fits on the screen at 16:9, 4:3
// and 21:9, and its cutscene list switches the scene into cutscene mode and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/CutscenePlayer.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/Register.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/GameManager.h"
#include "game/missions/TimelineManager.h"

using namespace game;

namespace {

struct Shipped {
    eng::Runtime rt;
    Shipped() {
        eng::Prefs::use(nullptr);
        eng::Time::setTimeScale(1);
        registerGame(eng::Registry::instance());
    }
    ~Shipped() { eng::Time::setTimeScale(1); }
    bool load() { return rt.loadSceneNow("GamePlay"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0f / 64);
    }
};

// Every button under `root`, shown or not.
void buttonsUnder(eng::SceneObject& o, std::vector<eng::SceneObject*>& out) {
    if (o.getComponent<eng::Button>()) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) buttonsUnder(*o.child(i), out);
}

class Aspect : public ::testing::TestWithParam<eng::Vec2> {};

TEST_P(Aspect, EveryControlIsOnScreenAndNoTwoOfOnePanelOverlap) {
    Shipped s;
    ASSERT_TRUE(s.load()) << s.rt.lastLoadError();
    eng::UiSystem::current()->setScreenSize(GetParam());
    const eng::Rect screen{{0, 0}, GetParam()};
    eng::SceneObject* canvas = s.rt.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // A panel is one of the canvas's children; the HUD's are its own screens (the walking
    // controls, each game's screen), each shown over the world without the others.
    std::vector<eng::SceneObject*> panels;
    for (size_t p = 0; p < canvas->childCount(); ++p) {
        eng::SceneObject* c = canvas->child(p);
        if (c->name() == "HUD")
            for (size_t k = 0; k < c->childCount(); ++k) panels.push_back(c->child(k));
        else
            panels.push_back(c);
    }
    for (eng::SceneObject* panel : panels) {
        std::vector<eng::SceneObject*> buttons;
        buttonsUnder(*panel, buttons);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const eng::Rect r = buttons[i]->getComponent<eng::RectTransform>()->screenRect();
            EXPECT_FALSE(r.empty()) << buttons[i]->path();
            EXPECT_TRUE(r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x &&
                        r.max.y <= screen.max.y)
                << buttons[i]->path() << " at " << GetParam().x << "x" << GetParam().y;
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(r.overlaps(buttons[j]->getComponent<eng::RectTransform>()->screenRect()))
                    << buttons[i]->path() << " and " << buttons[j]->path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Aspect,
                         ::testing::Values(eng::Vec2(1920, 1080), eng::Vec2(1280, 720), eng::Vec2(1024, 768),
                                           eng::Vec2(2520, 1080), eng::Vec2(2400, 1080)));

TEST(ShippedGameplay, EachActivityHasItsTaskAndOpensTheTaskPanel) {
    for (int level : {0, 4, 9}) {
        Shipped s;
        PlayerPrefsManager::ActivityPref(level);
        ASSERT_TRUE(s.load()) << s.rt.lastLoadError();
        s.frames(1);
        GameManager& gm = *GameManager::Instance;
        ASSERT_EQ(gm.LevelTasks.size(), 10u);
        s.frames(64);
        // The activity opens on its cutscene; the task panel follows it, skipped or not.
        EXPECT_TRUE(s.rt.find("Cameras/CutsceneCamera")->activeSelf()) << level;
        EXPECT_FALSE(s.rt.find("Canvas/TaskPanel")->activeSelf()) << level;
        TimelineManager::Instance->SkipCutscene();
        s.frames(16);
        EXPECT_TRUE(s.rt.find("Canvas/TaskPanel")->activeSelf()) << level;
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
        EXPECT_EQ(gm.LevelTaskText->text, gm.LevelTasks[static_cast<size_t>(level)]);
        EXPECT_EQ(gm.player.get(), s.rt.find("Players/Boy")) << "the chosen character is the player";
    }
}

TEST(ShippedGameplay, EveryCutsceneOfTheListEntersCutsceneModeAndLeavesIt) {
    Shipped s;
    PlayerPrefsManager::ActivityPref(10); // no activity, so no task panel stops the clock
    ASSERT_TRUE(s.load()) << s.rt.lastLoadError();
    s.frames(1);
    TimelineManager& tm = *TimelineManager::Instance;
    ASSERT_EQ(tm.Custscens.size(), static_cast<size_t>(kCutsceneCount));
    for (int i = 0; i < kCutsceneCount; ++i) {
        EXPECT_EQ(tm.Custscens[static_cast<size_t>(i)].name(), cutsceneNames()[static_cast<size_t>(i)]);
        tm.PlayFromTimelines(i);
        s.frames(1);
        EXPECT_TRUE(s.rt.find("Cameras/CutsceneCamera")->activeSelf()) << i;
        EXPECT_TRUE(s.rt.find("Canvas/CutsceneHUD")->activeSelf()) << i;
        EXPECT_FALSE(s.rt.find("Canvas/HUD/Controls")->activeSelf()) << i;
        tm.SkipCutscene();
        s.frames(16); // the skip leaves the last fifth of a second to play
        // An opening cutscene hands over to the task panel, which holds the clock until closed.
        if (s.rt.find("Canvas/TaskPanel")->activeSelf()) {
            GameManager::Instance->HideLevelTask();
            s.frames(8);
        }
        EXPECT_FALSE(tm.playableDirector->isPlaying()) << i;
        EXPECT_FALSE(s.rt.find("Cameras/CutsceneCamera")->activeSelf()) << i;
        EXPECT_TRUE(s.rt.find("Canvas/HUD/Controls")->activeSelf()) << i;
    }
}

} // namespace
