// The small building blocks scenes are wired from.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Register.h"
#include "game/common/Controls_guide.h"
#include "game/common/PlayerPrefsManager.h"

namespace {

// Small scenes written as JSON are loaded into a fresh runtime, stepped at sixty frames a second
// and read back through the active flags of their objects and the global time scale. Registration
// comes before the load, because the scenes name their components by registered type. Time scale
// and preferences are reached through static calls, so the tests in this process share them.
struct World {
    eng::Runtime rt;
    explicit World(const char* scene) {
        eng::Prefs::use(nullptr);
        game::registerGame(eng::Registry::instance());
        rt.addSceneSource("S", scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0f / 60);
    }
};

TEST(Utilities, SlowMotionHoldsAQuarterSpeedWhileActive) {
    World w(R"({"objects":[{"name":"Slow","components":[{"type":"timescale"}]}]})");
    ASSERT_TRUE(w.rt.loadSceneNow("S"));
    w.frames(2);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.25f);
    eng::Time::setTimeScale(1); // something else resets it; the next frame wins again
    w.frames(1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.25f);
    // No frame runs between this and the next check, so switching the object off has to put the
    // time scale back by itself.
    w.rt.find("Slow")->setActive(false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(Utilities, ChosenCharacterIsSwitchedOnAndTheOtherLeftAsAuthored) {
    for (int stored : {0, 1, 2}) {
        World w(R"({"objects":[{"name":"Player","components":[{"type":"CurrentPlayerActive"}],
            "children":[{"name":"Boy","active":false},{"name":"Girl","active":false}]}]})");
        // Stored once World has set up the preferences and before the load. The value 2 matches
        // neither child, so both stay off.
        game::PlayerPrefsManager::CharacterPref(stored);
        ASSERT_TRUE(w.rt.loadSceneNow("S"));
        EXPECT_EQ(w.rt.find("Player/Boy")->activeSelf(), stored == 0) << stored;
        EXPECT_EQ(w.rt.find("Player/Girl")->activeSelf(), stored == 1) << stored;
    }
}

TEST(Utilities, EnvActivatorDeactiviateAndGuidePanel) {
    World w(R"({"objects":[
        {"name":"Env","components":[{"type":"EnvActivator","Env":["Park","Pool",null]}]},
        {"name":"Park","active":false},{"name":"Pool","active":false},
        {"name":"Hint","components":[{"type":"Deactiviate"}]},
        {"name":"Guide","components":[{"type":"Controls_guide","panel":"Panel"}]},
        {"name":"Panel","active":false}]})");
    ASSERT_TRUE(w.rt.loadSceneNow("S"));
    EXPECT_TRUE(w.rt.find("Park")->activeSelf());
    EXPECT_TRUE(w.rt.find("Pool")->activeSelf());
    // Frame 1 starts the wait, so after frame 90 only 89/60 s, about 1.48 s, have passed; frame 91
    // completes the 1.5 s.
    w.frames(90); // started on frame 1; 1.5 s later
    EXPECT_TRUE(w.rt.find("Hint")->activeSelf());
    w.frames(1);
    EXPECT_FALSE(w.rt.find("Hint")->activeSelf());
    auto* guide = w.rt.find("Guide")->getComponent<game::Controls_guide>();
    guide->panelshowl();
    EXPECT_TRUE(w.rt.find("Panel")->activeSelf());
    guide->panelhide();
    EXPECT_FALSE(w.rt.find("Panel")->activeSelf());
}

} // namespace
