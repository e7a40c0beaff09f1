// Feeding the panda through its camera, water then food: each step's time on the
// routine's clock, from the press of its button.
#include <gtest/gtest.h>

#include "AnimalsTestSupport.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/animals/FeedingHorsePanda.h"
#include "game/movement/cameraMove.h"

namespace {

using namespace animals_test;

// A power of two, so sums of frames are exact and a time can be turned back into a frame count
// without drift.
constexpr float kDt = 1.0f / 64.0f;

// One layer with a default Idle and one named state, and no transitions: an animator leaves Idle
// only when code plays the other state.
std::string controller(const char* state) {
    return std::string(R"({"layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"},{"name":")") + state +
           R"("}]}]})";
}

// Both buttons and the fade start inactive, so each one's appearance is an event the test can
// time. The camera starts on BarrelView, and the panda stands away from EatingSpot and unrotated,
// so that its move and its turn are both visible at the end.
std::string pandaScene() {
    return canvasScene(R"({"name":"Water","active":false,"components":[)" + rectAt(-300, -200, 200, 100) +
                           R"(,{"type":"Image"},{"type":"Button"}]},
           {"name":"Food","active":false,"components":[)" +
                           rectAt(300, -200, 200, 100) + R"(,{"type":"Image"},{"type":"Button"}]},
           {"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,1]}]})",
                       R"({"name":"GameRoot","children":[{"name":"GameManager","components":[
             {"type":"GameManager","Fade":"Canvas/Fade"}]}]},
           {"name":"Pen","children":[
             {"name":"Barrel","components":[{"type":"Animator","controller":"Barrel"}]},
             {"name":"Feeder","components":[{"type":"Animator","controller":"Feeder"}]},
             {"name":"Panda","position":[-2,0,1],"components":[{"type":"Animator","controller":"Panda"},
               {"type":"ModelsAnimator","model":"Pen/Panda"}]},
             {"name":"EatingSpot","position":[3,0,2],"rotation":[0,90,0]},
             {"name":"Sparkle","active":false},
             {"name":"BarrelView","position":[0,2,-4]},
             {"name":"FeederView","position":[3,2,-4]},
             {"name":"Camera","components":[{"type":"Camera"},{"type":"cameraMove","currentview":"Pen/BarrelView"}]},
             {"name":"Feeding","components":[{"type":"FeedingHorsePanda","CM":"Pen/Camera",
               "NewTargettoCamera":"Pen/FeederView","AnimalEatingPostion":"Pen/EatingSpot","WaterBarrel":"Pen/Barrel",
               "FoodFeeder":"Pen/Feeder","Particle":"Pen/Sparkle","Water":"Canvas/Water","Food":"Canvas/Food",
               "Animal":"Pen/Panda","TaskComplete":)" +
                           note("fed") + "}]}]}");
}

// Loads the scene late, offers a press that waits until it has been taken, and checks each step of
// the routine from both sides of its time. The elapsed time links successive checks, so a test
// must reset it before timing a new press.
struct Panda : testing_support::SceneFixture {
    Panda()
        : SceneFixture(pandaScene(), [] {
              auto o = animals_test::options(kDt);
              // The controllers have to be registered before the scene is loaded, since its
              // animators refer to them by name.
              o.loadNow = false;
              return o;
          }()) {
        eng::AnimAssets::get()->addControllerSource("Barrel", controller("WaterBarrel"));
        eng::AnimAssets::get()->addControllerSource("Feeder", controller("FoodFeeder"));
        eng::AnimAssets::get()->addControllerSource("Panda", controller("Eating"));
        load();
        testing_support::journal().clear();
    }
    std::string state(const std::string& path) { return std::string(get<eng::Animator>(path)->currentState()); }
    // Presses a button; returns once its press has run (its button hidden).
    void press(const std::string& button) {
        act("tap " + button);
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_GT(framesUntil(
                      *this, [&] { return !active(button); }, 10),
                  0)
            << button << " was not taken";
    }
    // From now until `seconds` of game time: `before` holds just short of it, `after` just past.
    template <class F> void at(double seconds, F holds, const char* what) {
        // For 2.0 s n is 128: the condition must be false at frame 127 and true at frame 130. The
        // next call, for 5.0 s, has n = 320 and 130 frames behind it, so it runs 189 to reach
        // frame 319. Times must therefore be given in rising order, at least a few frames apart.
        const int n = static_cast<int>(seconds / kDt);
        const int ran = static_cast<int>(std::lround(elapsed / kDt));
        frames(n - ran - 1);
        EXPECT_FALSE(holds()) << what << " before " << seconds << " s";
        frames(3);
        EXPECT_TRUE(holds()) << what << " at " << seconds << " s";
        // Frame n - 1 plus the three just run.
        elapsed = (n + 2) * kDt;
    }
    double elapsed = 0;
};

TEST(FeedingPanda, WaterThenFoodOnTheirTimeline) {
    Panda s;
    EXPECT_TRUE(s.active("Canvas/Water")) << "shown when the chore starts";
    EXPECT_FALSE(s.active("Canvas/Food"));

    s.press("Canvas/Water");
    EXPECT_EQ(s.state("Pen/Barrel"), "WaterBarrel");
    auto* cam = s.get<game::cameraMove>("Pen/Camera");
    s.at(
        2.0, [&] { return s.active("Pen/Sparkle"); }, "the effect");
    // Compares the object the camera is told to look from, not where the camera has got to.
    s.at(
        5.0, [&] { return cam->currentview.get() == s.find("Pen/FeederView"); }, "the view of the feeder");
    s.at(
        6.5, [&] { return s.active("Canvas/Food"); }, "the food button");

    // The food's times count from its own button, not from the water's.
    s.elapsed = 0;
    s.press("Canvas/Food");
    EXPECT_EQ(s.state("Pen/Feeder"), "FoodFeeder");
    s.find("Pen/Sparkle")->setActive(false); // to see it shown again
    s.at(
        2.0, [&] { return s.active("Pen/Sparkle"); }, "the effect");
    s.at(
        5.0, [&] { return s.active("Canvas/Fade"); }, "the fade");
    s.at(
        5.8, [&] { return noted("fed") == 1; }, "the task's end");
    // The panda has taken over both the position and the 90 degree turn of EatingSpot.
    EXPECT_NEAR(glm::distance(s.find("Pen/Panda")->position(), eng::Vec3(3, 0, 2)), 0, 1e-5);
    EXPECT_NEAR(s.find("Pen/Panda")->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(s.state("Pen/Panda"), "Eating");
    EXPECT_FALSE(s.active("Pen/Camera")) << "the feeding camera is off, play is back";
    // Time enough for a routine that had not stopped to raise the hook again.
    s.seconds(3);
    EXPECT_EQ(noted("fed"), 1);
}

TEST(FeedingPanda, TheButtonsPressesAreTakenOverAndTheAuthoredOnesStay) {
    Panda s;
    auto* water = s.get<eng::Button>("Canvas/Water");
    // A handler from code before the chore's is dropped; a later one runs beside it.
    int stale = 0;
    water->onClick.addListener([&] { ++stale; });
    // Called by hand to run the take-over once more, now with a foreign handler on the button.
    s.get<game::FeedingHorsePanda>("Pen/Feeding")->start();
    // One listener: the stale handler is gone, and the second start has not added a duplicate of
    // the chore's own.
    EXPECT_EQ(water->onClick.listenerCount(), 1u);
    s.press("Canvas/Water");
    EXPECT_EQ(stale, 0);
}

} // namespace
