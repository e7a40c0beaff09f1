// The underwater hold: a finger on its slider frees the swimmer's vertical position
// only; letting go gives back every constraint the body started with, and the slider
// its 0, 0.2 s later; a press in between keeps the swimmer free.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "game/Register.h"
#include "support/SceneFixture.h"

namespace {

using eng::Constraints;

// The constraints left while the finger is down: everything the body was authored with except the
// vertical, which kStill adds back.
constexpr Constraints kHeld = Constraints::FreezePositionX | Constraints::FreezePositionZ | Constraints::FreezeRotation;
constexpr Constraints kStill = kHeld | Constraints::FreezePositionY;

// A swimmer authored with every constraint, and a slider 300 units wide at the centre of the
// canvas. The tests press 100 to the right of its middle, which is still inside its half width of
// 150 and gives a value above 0.
struct Pool : testing_support::SceneFixture {
    Pool()
        : SceneFixture(R"({"objects":[
            {"name":"Swimmer","position":[0,-1,0],"components":[{"type":"SphereCollider","radius":0.4},
              {"type":"RigidBody","drag":6,"constraints":["FreezePositionX","FreezePositionY","FreezePositionZ",
                                                          "FreezeRotation"]}]},
            {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
              {"name":"Dive","components":[
                {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[300,80]},
                {"type":"Image"},{"type":"Slider","value":0},
                {"type":"DragDrop","UnderWaterPlayer":"Swimmer"}]}]}]})",
                       {.registerTypes = game::registerGame}) {}
    Constraints constraints() { return get<eng::RigidBody>("Swimmer")->constraints(); }
    float slider() { return get<eng::Slider>("Canvas/Dive")->value(); }
    float depth() { return find("Swimmer")->position().y; }
};

TEST(UnderwaterHold, APressFreesOnlyTheVerticalAndTheSwimmerSinks) {
    Pool p;
    // Fatal, since the later comparisons mean nothing unless the body starts fully frozen.
    ASSERT_EQ(p.constraints(), kStill);
    const float before = p.depth();
    p.act("down Canvas/Dive 100 0");
    p.frames(1);
    EXPECT_EQ(p.constraints(), kHeld);
    EXPECT_GT(p.slider(), 0) << "the finger moved the slider";
    p.seconds(1);
    // The drag of 6 makes the fall slow, so the bound only asks for a clear movement and not for
    // an exact depth.
    EXPECT_LT(p.depth(), before - 0.05f) << "free, gravity takes it down through the drag";
    EXPECT_EQ(p.constraints(), kHeld);
}

TEST(UnderwaterHold, LettingGoRestoresTheStartingConstraintsAFifthOfASecondLater) {
    Pool p;
    p.act("down Canvas/Dive 100 0");
    p.seconds(1);
    p.act("up Canvas/Dive");
    p.frames(1);
    // With the frame just run this makes 0.2 - 1/64, about 0.184 s since the release; the two
    // frames below bring it to about 0.216 s. The two checks so enclose the 0.2 s delay.
    p.seconds(0.2f - 2.0f / 64);
    EXPECT_EQ(p.constraints(), kHeld) << "not before 0.2 s";
    EXPECT_GT(p.slider(), 0);
    p.frames(2);
    EXPECT_EQ(p.constraints(), kStill);
    EXPECT_FLOAT_EQ(p.slider(), 0);
    // Read only after the restore, because the swimmer goes on sinking until then.
    const float held = p.depth();
    p.seconds(1);
    EXPECT_FLOAT_EQ(p.depth(), held) << "held at its depth";
}

TEST(UnderwaterHold, APressBeforeTheRestoreKeepsTheSwimmerFree) {
    Pool p;
    p.act("down Canvas/Dive 100 0");
    p.seconds(0.5f);
    p.act("up Canvas/Dive");
    // Half of the 0.2 s delay, so the first restore is still pending when the second press
    // arrives.
    p.seconds(0.1f);
    p.act("down Canvas/Dive 100 0");
    // Long enough for the dropped restore to have come due; had it survived, the vertical would be
    // frozen again under the finger.
    p.seconds(1);
    EXPECT_EQ(p.constraints(), kHeld) << "the restore that was due is dropped";
    p.act("up Canvas/Dive");
    p.seconds(0.3f);
    // The second press found the body already at kHeld. Getting kStill back shows that the
    // constraints restored are the starting ones, not those in force at the latest press.
    EXPECT_EQ(p.constraints(), kStill);
}

TEST(UnderwaterHold, WithoutASwimmerTheSliderStillGoesBack) {
    testing_support::SceneFixture s(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Dive","components":[
          {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[300,80]},
          {"type":"Image"},{"type":"Slider","value":0},{"type":"DragDrop"}]}]}]})",
                                    {.registerTypes = game::registerGame});
    s.act("down Canvas/Dive 100 0");
    s.seconds(0.5f);
    s.act("up Canvas/Dive");
    // Past the 0.2 s delay; the slider's return must not hang on a swimmer being named.
    s.seconds(0.3f);
    EXPECT_FLOAT_EQ(s.get<eng::Slider>("Canvas/Dive")->value(), 0);
}

} // namespace
