// Taking a photo: the gameplay controls go when it starts, the zoom slider sets the
// camera's field of view (kept within 1 to 179 degrees), and the shutter's flash, the
// photo UI closing and the hook, each at its moment.
#include <gtest/gtest.h>

#include <string>

#include "../flow/GameplayTestScene.h"
#include "ActivityTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/activities/CameraPicture.h"

namespace {

using activity_test::note;
using activity_test::noted;
using game::CameraPicture;
using gameplay_test::kDt;

// Runs a CameraPicture inside a gameplay scene and watches what it does to the controls, the
// camera and the photo panels. The scene authors no hooks on the slider or the shutter button, so
// their effects show that the component attached itself to both when the scene started. The timed
// tests step the scene's clock and count the hook's word in the shared journal. The last test
// leaves out the gameplay scene and every reference.
struct Photo : gameplay_test::World {
    Photo()
        : World(gameplay_test::scene(R"(,{"name":"Referee","components":[{"type":"Probe"}]},
            {"name":"PhotoCam","components":[{"type":"Camera","fieldOfView":30}]},
            {"name":"PhotoUI","children":[
              {"name":"Viewfinder","children":[
                {"name":"Zoom","components":[{"type":"Slider","minValue":-150,"maxValue":150,"value":20}]},
                {"name":"Shutter","components":[{"type":"Image"},{"type":"Button"}]}]},
              {"name":"Flash","active":false}]},
            {"name":"Photo","components":[{"type":"CameraPicture","CameraSlider":"PhotoUI/Viewfinder/Zoom",
              "Camera":"PhotoCam","CameraBtn":"PhotoUI/Viewfinder/Shutter","ScreenShotFadePanel":"PhotoUI/Flash",
              "CameraPanel":"PhotoUI/Viewfinder","ParentPanel":"PhotoUI","CameraComersionValue":100,"EventTime":1.5,
              "ScreenShotEvent":)" + note("snap") +
                                     "}]}")) {
        // The probe type has to be registered before start() loads a scene that names it.
        testing_support::registerProbes();
        EXPECT_TRUE(start()) << rt.lastLoadError();
        testing_support::journal().clear();
    }
    CameraPicture& photo() { return *get<CameraPicture>("Photo"); }
    float fov() { return get<eng::Camera>("PhotoCam")->fieldOfView; }
    eng::Slider& zoom() { return *get<eng::Slider>("PhotoUI/Viewfinder/Zoom"); }
};

TEST(CameraPicture, ItStartsWithTheControlsHiddenAndTheViewOfTheSlider) {
    Photo p;
    const auto* controls = p.get<eng::CanvasGroup>("UI/Controls");
    EXPECT_EQ(controls->alpha, 0);
    EXPECT_FALSE(controls->blocksRaycasts);
    EXPECT_TRUE(p.at("UI/Controls").activeSelf()) << "only the group's look and touch";
    EXPECT_FLOAT_EQ(p.photo().SliderValue, 20);
    // The field of view is CameraComersionValue minus the slider: 100 - 20 = 80, replacing the 30
    // authored on the camera.
    EXPECT_FLOAT_EQ(p.fov(), 80) << "the same rule as every change: no jump at the first touch";
}

TEST(CameraPicture, TheSliderZoomsWithinOneTo179Degrees) {
    Photo p;
    struct Case {
        float value, fov;
    };
    // Only the field of view is limited, SliderValue keeps the raw number: 120 gives 100 - 120 =
    // -20, held at 1, and -150 gives 250, held at 179.
    for (const Case& c : {Case{0, 100}, Case{30, 70}, Case{-60, 160}, Case{99, 1}, Case{98.5f, 1.5f}, Case{120, 1},
                          Case{-79, 179}, Case{-150, 179}}) {
        p.zoom().setValue(c.value);
        EXPECT_FLOAT_EQ(p.photo().SliderValue, c.value);
        EXPECT_FLOAT_EQ(p.fov(), c.fov) << c.value;
    }
}

TEST(CameraPicture, TheShutterFlashesClosesThePhotoAndFiresItsHookOnce) {
    Photo p;
    p.get<eng::Button>("PhotoUI/Viewfinder/Shutter")->onClick(); // a tap's click
    // Only the viewfinder closes at first. The flash is also a child of PhotoUI, so the parent
    // must stay on until the flash is over.
    EXPECT_FALSE(p.at("PhotoUI/Viewfinder").activeSelf());
    EXPECT_TRUE(p.at("PhotoUI/Flash").activeSelf());
    EXPECT_TRUE(p.at("PhotoUI").activeSelf());
    // Stops two frames short of the half second, then steps over it, so the test brackets the
    // moment without depending on one exact frame.
    p.seconds(0.5f - 2 * kDt);
    EXPECT_TRUE(p.at("PhotoUI/Flash").activeSelf());
    p.frames(2);
    EXPECT_FALSE(p.at("PhotoUI/Flash").activeSelf()) << "0.5 s of flash";
    EXPECT_FALSE(p.at("PhotoUI").activeSelf());
    // Its own flag is back on under the switched-off parent, so it shows again once PhotoUI is
    // reopened.
    EXPECT_TRUE(p.at("PhotoUI/Viewfinder").activeSelf());
    // The delay counts from the end of the flash, about 2 s after the click, and still runs with
    // PhotoUI off because the component sits on a separate root object.
    p.seconds(1.5f - 2 * kDt);
    EXPECT_EQ(noted("snap"), 0);
    p.frames(2);
    EXPECT_EQ(noted("snap"), 1) << "EventTime after the flash";
    p.seconds(5);
    EXPECT_EQ(noted("snap"), 1);
}

TEST(CameraPicture, WithNothingAuthoredTheShotStillFiresItsHookOnce) {
    testing_support::registerProbes();
    testing_support::SceneFixture s(R"({"objects":[{"name":"Referee","components":[{"type":"Probe"}]},
        {"name":"Photo","components":[{"type":"CameraPicture","ScreenShotEvent":)" +
                                        note("snap") + "}]}]}",
                                    {.registerTypes = game::registerGame});
    testing_support::journal().clear();
    // No slider or camera is set here, so this call has nothing to read or change and must simply
    // return.
    s.get<CameraPicture>("Photo")->SliderValueToCameraValue();
    s.get<CameraPicture>("Photo")->TakeScreenShot();
    s.seconds(1);
    EXPECT_EQ(noted("snap"), 1);
}

} // namespace
