// Rubbing the kennel clean and soaking the cotton pad, one physics step of contact at a
// time (the frame here is the physics step, 0.02 s): the dirt fades with the slider, all
// of it following the first piece; taking the brush off stops the sound and the dust;
// the end runs once the dirt is gone. The pad fills to exactly full, then is done.
#include <gtest/gtest.h>

#include "AnimalsTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/animals/CleaningAnimalsHouses.h"
#include "game/animals/CottonDragDrop.h"

namespace {

using namespace animals_test;

// One frame is one physics step, so a number of frames can be read directly as a number of contact
// steps.
constexpr float kStep = 0.02f;

// A cube with a material colour of its own; rgba is pasted in as a JSON array, so it must be valid
// JSON.
std::string dirt(const char* name, const char* rgba) {
    return std::string(R"({"name":")") + name + R"(","components":[{"type":"MeshRenderer","mesh":"Cube",
        "materials":[{"color":)" +
           rgba + "}]}]}";
}

// The brush at the left, the dirt area 600 units to its right, the kennel's dirt in 3D.
std::string kennelScene(const std::string& dust = R"(["Kennel/Floor","Kennel/Wall",null])") {
    // Brush and dirt are 600 units apart, with half widths of 40 and 150, so they do not touch
    // until the brush is dragged. The sound starts disabled and the puff inactive, which lets the
    // tests see them come on. The default dust list ends in a null entry that the chore has to
    // tolerate.
    return canvasScene(R"({"name":"Slot","components":[)" + rectAt(-300, 0, 80, 80) + R"(]},
        {"name":"Bar","components":[)" +
                           rectAt(0, 300, 400, 30) + R"(,{"type":"Slider"}]},
        {"name":"Dirt","tag":"Dust","components":[)" +
                           rectAt(300, 0, 300, 200) + "," + box2D(300, 200) + R"(]},
        {"name":"Brush","components":[)" +
                           rectAt(-300, 0, 80, 80) + R"(,{"type":"Image"},{"type":"CanvasGroup"},)" + box2D(80, 80) +
                           R"(,{"type":"AudioSource","clip":"rub","loop":true,"enabled":false},
          {"type":"CleaningAnimalsHouses","slot":"Canvas/Slot","canvas":"Canvas","slidebar":"Canvas/Bar",
           "Particles":["Kennel/Puff"],"Dust":)" +
                           dust + R"(,"EventWait":1,"MidWait":0.5,"Events":)" + note("events") + R"(,"MidEvents":)" +
                           note("mid") + R"(,"WaitEvents":)" + note("wait") + "}]}",
                       R"({"name":"Kennel","children":[)" + dirt("Floor", "[0.4,0.3,0.2,0.5]") + "," +
                           dirt("Wall", "[0.9,0.9,0.9,0.7]") + R"(,{"name":"Puff","active":false}]})");
}

// Loads a kennel at one physics step per frame and empties the shared journal, so that only notes
// from the test itself are counted.
struct Kennel : testing_support::SceneFixture {
    explicit Kennel(const std::string& scene = kennelScene()) : SceneFixture(scene, animals_test::options(kStep)) {
        testing_support::journal().clear();
    }
    eng::Vec4 colour(const char* dirt) {
        return get<eng::MeshRenderer>(std::string("Kennel/") + dirt)->material()->color;
    }
    float slider() { return get<eng::Slider>("Canvas/Bar")->value(); }
    bool sound() { return get<eng::AudioSource>("Canvas/Brush")->enabled(); }
    // Leaves the finger down and runs no frame after the move, so the caller can watch for the
    // first step of contact itself.
    void onTheDirt() {
        act("down Canvas/Brush");
        frames(1);
        act("move Canvas/Brush 600 0");
    }
};

TEST(Cleaning, OnlyTheFirstDirtIsMadeFullAtStart) {
    Kennel s;
    const eng::Vec4 floor = s.colour("Floor"), wall = s.colour("Wall");
    // Authored with alpha 0.5 and raised to 1, so that fading always starts from full dirt.
    EXPECT_FLOAT_EQ(floor.a, 1);
    EXPECT_FLOAT_EQ(floor.r, 0.4f) << "its own colour kept";
    EXPECT_FLOAT_EQ(wall.a, 0.7f) << "the others wait for the first rub";
}

TEST(Cleaning, EachStepOnTheDirtFadesItAllAndFillsTheSlider) {
    Kennel s;
    s.onTheDirt();
    // Contact may take a few frames to be noticed, so the test waits for the first rise of the
    // slider instead of assuming a number. When this returns, exactly one step has counted.
    const int first = framesUntil(
        s, [&] { return s.slider() > 0; }, 10);
    ASSERT_GT(first, 0) << "the brush never reached the dirt";
    EXPECT_TRUE(s.sound());
    EXPECT_TRUE(s.active("Kennel/Puff"));
    // 1 + 39 = 40 steps of 0.0025 make 0.1: the slider stands at 0.1 and the floor's alpha at 0.9.
    s.frames(39); // 40 steps of contact
    EXPECT_NEAR(s.slider(), 40 * 0.0025f, 1e-5);
    EXPECT_NEAR(s.colour("Floor").a, 1 - 40 * 0.0025f, 1e-5);
    const eng::Vec4 wall = s.colour("Wall");
    EXPECT_FLOAT_EQ(wall.a, s.colour("Floor").a) << "the wall follows the floor";
    // The wall was authored with a red of 0.9, so the whole colour is copied from the floor and
    // not just the alpha.
    EXPECT_FLOAT_EQ(wall.r, 0.4f) << "in the floor's colour";

    // Off the dirt: quiet, no dust, the level kept.
    s.act("move Canvas/Brush -600 0");
    // A few frames for the physics to report that the contact has ended; the level is read only
    // after that.
    s.frames(3);
    EXPECT_FALSE(s.sound());
    EXPECT_FALSE(s.active("Kennel/Puff"));
    const float kept = s.colour("Floor").a;
    s.frames(20);
    EXPECT_FLOAT_EQ(s.colour("Floor").a, kept);
    // Slider and alpha remain complementary: what one gains the other loses.
    EXPECT_NEAR(s.slider(), 1 - kept, 1e-5);
    s.act("up Canvas/Brush");
    s.frames(1);
    EXPECT_NEAR(anchored(s, "Canvas/Brush").x, -300, 1e-4);
}

TEST(Cleaning, CleanAfterFourHundredStepsTheEndRunsAndTheBrushGoes) {
    Kennel s;
    // The brush stays active until the last hook, so its collider being switched off is what marks
    // the end of the rubbing.
    auto* box = s.get<eng::BoxCollider2D>("Canvas/Brush");
    s.onTheDirt();
    ASSERT_GT(framesUntil(
                  s, [&] { return s.slider() > 0; }, 10),
              0);
    // Step 1 has run; the dirt is gone at step 400 (401 with float sums).
    const int more = framesUntil(
        s, [&] { return !box->enabled(); }, 500);
    // 1 / 0.0025 = 400 steps, one of which has already run, so 399 are left. Repeated float
    // subtraction can leave a tiny remainder that costs one step more.
    EXPECT_GE(more, 399);
    EXPECT_LE(more, 400);
    EXPECT_LE(s.colour("Floor").a, 0);
    EXPECT_LE(s.colour("Wall").a, 0);
    EXPECT_NEAR(s.slider(), 1, 1e-6);
    EXPECT_NEAR(anchored(s, "Canvas/Brush").x, -300, 1e-4) << "home at once, the finger still down";
    EXPECT_FALSE(s.sound());
    EXPECT_FALSE(s.active("Kennel/Puff"));
    EXPECT_EQ(noted("events"), 1);

    const int mid = framesUntil(s, [] { return noted("mid") == 1; });
    // EventWait is 1 s, or 50 frames; the margin of a step and a half allows for the frame on
    // which the wait begins or ends.
    EXPECT_NEAR(mid * kStep, 1.0, 1.5 * kStep);
    const int wait = framesUntil(s, [] { return noted("wait") == 1; });
    // MidWait is 0.5 s, counted from the middle hook and not from the end of the rubbing.
    EXPECT_NEAR(wait * kStep, 0.5, 1.5 * kStep);
    EXPECT_FALSE(s.active("Canvas/Brush"));
    EXPECT_EQ(noted("events"), 1);
}

TEST(Cleaning, WithoutDirtObjectsTheChoreStillEnds) {
    // An empty list, and one naming only an object that has no renderer.
    for (const char* dust : {"[]", R"(["Kennel/Puff"])"}) {
        Kennel s(kennelScene(dust));
        s.onTheDirt();
        // About 400 steps of rubbing and 75 frames of waiting (1.5 s) come to 475, so 600 leaves
        // room.
        EXPECT_GT(framesUntil(
                      s, [] { return noted("wait") == 1; }, 600),
                  0)
            << dust;
        EXPECT_NEAR(s.slider(), 1, 1e-6) << dust;
        EXPECT_FALSE(s.active("Canvas/Brush")) << dust;
    }
}

// ---- the cotton pad ------------------------------------------------------------------

std::string jarScene() {
    // The same layout as the kennel, with the pad 600 units from its spot. The bar starts inactive
    // and the pad shows "Heart", so that the bar's appearance and the change to "Star" can both be
    // seen.
    return canvasScene(R"({"name":"Slot","components":[)" + rectAt(-300, 0, 80, 80) + R"(]},
        {"name":"Bar","active":false,"components":[)" +
                       rectAt(0, 300, 400, 30) + R"(,{"type":"Slider"}]},
        {"name":"Spot","tag":"Sprete","components":[)" +
                       rectAt(300, 0, 120, 120) + "," + box2D(120, 120) + R"(]},
        {"name":"Help","components":[)" +
                       rectAt(-300, 100, 80, 40) + R"(]},
        {"name":"Pad","components":[)" +
                       rectAt(-300, 0, 80, 80) + R"(,{"type":"Image","sprite":"Heart"},
          {"type":"CanvasGroup"},)" +
                       box2D(80, 80) + R"(,{"type":"CottonDragDrop","slot":"Canvas/Slot",
          "canvas":"Canvas","help":"Canvas/Help","sprite":"Star","slidebar":"Canvas/Bar","events":)" +
                       note("soaked") + "}]}");
}

TEST(Cotton, FillsToExactlyFullThenIsDoneOnce) {
    testing_support::SceneFixture s(jarScene(), animals_test::options(kStep));
    testing_support::journal().clear();
    // Kept as a pointer because the bar is hidden at the start and again at the end, while its
    // value is read throughout.
    auto* bar = s.get<eng::Slider>("Canvas/Bar");
    s.act("down Canvas/Pad");
    s.frames(1);
    s.act("move Canvas/Pad 600 0");
    ASSERT_GT(framesUntil(
                  s, [&] { return bar->value() > 0; }, 10),
              0);
    EXPECT_TRUE(s.active("Canvas/Bar")) << "shown from the first touch";
    EXPECT_FALSE(s.active("Canvas/Help"));
    s.frames(99);
    // The step found above and these 99 make 100, each worth 0.005, so the bar is half full.
    EXPECT_NEAR(bar->value(), 100 * 0.005f, 1e-5);

    const int more = framesUntil(
        s, [] { return noted("soaked") > 0; }, 300);
    // 1 / 0.005 = 200 steps, 100 of them done; one either way is left for float rounding.
    EXPECT_GE(more, 99);
    EXPECT_LE(more, 101);
    // Compared exactly: the bar must end on 1 itself, not on a sum of small steps that comes close
    // to it.
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(s.active("Canvas/Bar"));
    EXPECT_EQ(s.get<eng::Image>("Canvas/Pad")->sprite, "Star");
    // The finger has not been lifted yet, so the pad goes home by finishing and not by being let
    // go.
    EXPECT_NEAR(anchored(s, "Canvas/Pad").x, -300, 1e-4);

    // Dragged back onto the spot: nothing more is added or fired.
    s.act("up Canvas/Pad");
    s.frames(2);
    s.act("down Canvas/Pad");
    s.frames(1);
    s.act("move Canvas/Pad 600 0");
    // Thirty more steps of contact would show the bar or fire the hook again if the finished pad
    // still counted them.
    s.frames(30);
    EXPECT_EQ(noted("soaked"), 1);
    EXPECT_FALSE(s.active("Canvas/Bar"));
}

} // namespace
