// Feeding the dog by hand: the food's touch runs the three hooks at their waits and the
// food goes; a second touch while the dog eats starts nothing; letting go over the dog
// still snaps the food home.
#include <gtest/gtest.h>

#include "AnimalsTestSupport.h"
#include "game/animals/FeedingAnimals.h"

namespace {

using namespace animals_test;

constexpr float kDt = 1.0f / 64.0f;

// The food on its slot at the left, the dog's picture 600 units to its right.
std::string feedingScene() {
    return canvasScene(R"({"name":"Slot","components":[)" + rectAt(-300, 0, 80, 80) + R"(]},
        {"name":"Dog","tag":"Dog","components":[)" +
                       rectAt(300, 0, 200, 200) + R"(,{"type":"Image"},)" + box2D(200, 200) + R"(]},
        {"name":"Food","components":[)" +
                       rectAt(-300, 0, 80, 80) + R"(,{"type":"Image"},{"type":"CanvasGroup"},)" + box2D(80, 80) +
                       R"(,{"type":"FeedingAnimals","slot":"Canvas/Slot","canvas":"Canvas",
          "EventWait":1,"MidWait":0.5,"Events":)" +
                       note("events") + R"(,"MidEvents":)" + note("mid") + R"(,"WaitEvents":)" + note("wait") + "}]}");
}

struct Feeding : testing_support::SceneFixture {
    Feeding() : SceneFixture(feedingScene(), animals_test::options(kDt)) { testing_support::journal().clear(); }
    void toTheDog() {
        act("down Canvas/Food");
        frames(1);
        act("move Canvas/Food 600 0");
    }
};

TEST(Feeding, TheTouchRunsTheHooksAtTheirWaitsThenTheFoodGoes) {
    Feeding s;
    s.toTheDog();
    const int touch = framesUntil(
        s, [] { return noted("events") == 1; }, 10);
    ASSERT_GT(touch, 0) << "the touch feeds, before any drop";
    EXPECT_EQ(noted("mid"), 0);
    EXPECT_TRUE(s.active("Canvas/Food"));

    const int mid = framesUntil(s, [] { return noted("mid") == 1; });
    EXPECT_NEAR(mid * kDt, 1.0, 1.5 * kDt) << "EventWait after Events";
    EXPECT_EQ(noted("wait"), 0);
    const int wait = framesUntil(s, [] { return noted("wait") == 1; });
    EXPECT_NEAR(wait * kDt, 0.5, 1.5 * kDt) << "MidWait after MidEvents";
    EXPECT_FALSE(s.active("Canvas/Food")) << "gone with the last hook";
}

TEST(Feeding, ASecondTouchWhileTheDogEatsStartsNothing) {
    Feeding s;
    s.toTheDog();
    ASSERT_GT(framesUntil(
                  s, [] { return noted("events") == 1; }, 10),
              0);
    // Off the dog and back on, twice, then let go over the dog.
    for (int i = 0; i < 2; ++i) {
        s.act("move Canvas/Food -400 0");
        s.frames(4);
        s.act("move Canvas/Food 400 0");
        s.frames(4);
    }
    s.act("up Canvas/Food");
    s.frames(1);
    EXPECT_NEAR(anchored(s, "Canvas/Food").x, -300, 1e-4) << "let go over the dog, home all the same";
    // A fresh drag onto the dog before the end starts nothing either.
    s.toTheDog();
    s.frames(4);
    s.act("up Canvas/Food");
    s.seconds(2);
    EXPECT_EQ(noted("events"), 1);
    EXPECT_EQ(noted("mid"), 1);
    EXPECT_EQ(noted("wait"), 1);
    EXPECT_FALSE(s.active("Canvas/Food"));
}

TEST(Feeding, AnythingButTheDogFeedsNobody) {
    Feeding s;
    s.find("Canvas/Dog")->setTag("Cat");
    s.toTheDog();
    s.seconds(2);
    EXPECT_EQ(noted("events"), 0);
    EXPECT_TRUE(s.active("Canvas/Food"));
}

TEST(Feeding, ShownAgainTheFoodIsANewDelivery) {
    Feeding s;
    s.toTheDog();
    s.frames(4);
    s.act("up Canvas/Food");
    s.seconds(2);
    ASSERT_EQ(noted("wait"), 1);
    s.find("Canvas/Food")->setActive(true);
    s.frames(1);
    s.toTheDog();
    s.frames(4);
    s.act("up Canvas/Food");
    s.seconds(2);
    EXPECT_EQ(noted("events"), 2);
    EXPECT_EQ(noted("wait"), 2);
}

} // namespace
