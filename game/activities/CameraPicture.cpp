/*
 * Links a zoom slider and a shutter button to one camera: each slider change runs through
 * fieldOfViewFor, and each click starts a routine that switches the panels in turn.
 */
#include "game/activities/CameraPicture.h"

#include <algorithm>

#include "game/flow/GameManager.h"

namespace game {

float CameraPicture::fieldOfViewFor(float sliderValue) const {
    // With CameraComersionValue 60, slider value 20 gives 40 degrees, while 70 would give -10 and
    // is raised to 1.
    return std::clamp(CameraComersionValue - sliderValue, kMinFieldOfView, kMaxFieldOfView);
}

void CameraPicture::start() {
    if (GameManager* gm = GameManager::Instance.get()) gm->CnavasGroupAlphaOff();
    // The first frame already shows what the slider will: the same rule as every later
    // change, so the first touch does not jump the view.
    SliderValueToCameraValue();
    if (eng::Slider* slider = CameraSlider.get()) {
        slider->onValueChanged.removeAllListeners();
        // The listener looks the component up at each call, so a change arriving after it is gone
        // does nothing.
        eng::Handle<CameraPicture> self(this);
        slider->onValueChanged.addListener(this, [self] {
            if (CameraPicture* c = self.get()) c->SliderValueToCameraValue();
        });
    }
    if (eng::Button* shutter = CameraBtn.get()) {
        shutter->onClick.removeAllListeners();
        shutter->addClickListener(this, &CameraPicture::TakeScreenShot);
    }
}

void CameraPicture::SliderValueToCameraValue() {
    // Without a slider the stored SliderValue still sets the view.
    if (eng::Slider* slider = CameraSlider.get()) SliderValue = slider->value();
    if (eng::Camera* camera = Camera.get()) camera->fieldOfView = fieldOfViewFor(SliderValue);
}

eng::Routine CameraPicture::takeShotpanel() {
    eng::setActive(CameraPanel, false);
    eng::setActive(ScreenShotFadePanel, true);
    co_await eng::seconds(kFlashSeconds);
    eng::setActive(ScreenShotFadePanel, false);
    eng::setActive(ParentPanel, false);
    // Undoes the first step, so the viewfinder is there when ParentPanel is next shown.
    eng::setActive(CameraPanel, true);
    co_await eng::seconds(EventTime);
    ScreenShotEvent();
}

} // namespace game
