#pragma once
// Taking a photo. While the photo UI is up the gameplay controls are hidden; the zoom
// slider sets the camera's field of view (`CameraComersionValue` minus the slider's
// value, so a higher value zooms in, kept within 1 to 179 degrees), and the shutter
// flashes the screen white: the viewfinder goes, the flash shows for 0.5 s, then the
// whole photo UI goes, and `EventTime` seconds later `ScreenShotEvent` fires. No image
// is kept.
//
// The component takes over the slider's change listeners and the shutter's click
// listeners when it starts (the authored calls on them stay). It must not sit under
// `ParentPanel`: hiding that panel would stop the shutter's routine before its hook.
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

class CameraPicture : public eng::Component {
public:
    eng::Handle<eng::Slider> CameraSlider; // the zoom
    eng::Handle<eng::Camera> Camera;
    eng::Handle<eng::Button> CameraBtn;                // the shutter
    float SliderValue = 0;                             // the slider's last value
    eng::Handle<eng::SceneObject> ScreenShotFadePanel; // the white flash
    eng::Handle<eng::SceneObject> CameraPanel;         // the viewfinder
    eng::Handle<eng::SceneObject> ParentPanel;         // the whole photo UI
    float CameraComersionValue = 0;                    // the field of view at slider value 0
    float EventTime = 0;                               // seconds from the end of the flash to the hook
    eng::Hook ScreenShotEvent;

    static constexpr float kFlashSeconds = 0.5f;
    static constexpr float kMinFieldOfView = 1.0f;
    static constexpr float kMaxFieldOfView = 179.0f;

    // The field of view for a slider value.
    float fieldOfViewFor(float sliderValue) const;

    void TakeScreenShot() { startRoutine(takeShotpanel()); }
    // The camera follows the slider.
    void SliderValueToCameraValue();

    void start() override;

    static void reflect(eng::Reflect<CameraPicture>& r) {
        r.field("CameraSlider", &CameraPicture::CameraSlider)
            .field("Camera", &CameraPicture::Camera)
            .field("CameraBtn", &CameraPicture::CameraBtn)
            .field("SliderValue", &CameraPicture::SliderValue)
            .field("ScreenShotFadePanel", &CameraPicture::ScreenShotFadePanel)
            .field("CameraPanel", &CameraPicture::CameraPanel)
            .field("ParentPanel", &CameraPicture::ParentPanel)
            .field("CameraComersionValue", &CameraPicture::CameraComersionValue)
            .field("EventTime", &CameraPicture::EventTime)
            .hook("ScreenShotEvent", &CameraPicture::ScreenShotEvent)
            .op("TakeScreenShot", &CameraPicture::TakeScreenShot)
            .op("SliderValueToCameraValue", &CameraPicture::SliderValueToCameraValue);
    }

private:
    eng::Routine takeShotpanel();
};

} // namespace game
