/*
 * Runs the ride's clock, its slider and the switching of viewpoints. start() binds the two
 * buttons; the ride button sets slidestart, and from then on update() adds frame time to animtime
 * and shows it on the slider. The camera button works on index alone, so views can change before,
 * during and after the ride.
 */
#include "game/activities/RollerCoster.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/common/PauseState.h"
#include "game/movement/cameraMove.h"

namespace game {

void RollerCoster::start() {
    if (eng::Button* b = RollerCosterButton.get()) {
        b->onClick.removeAllListeners();
        b->addClickListener(this, &RollerCoster::StartRollerCoster);
    }
    if (eng::Button* b = cameraChangeButton.get()) {
        b->onClick.removeAllListeners();
        b->addClickListener(this, &RollerCoster::ChangeCameraView);
    }
}

void RollerCoster::StartRollerCoster() {
    if (eng::SceneObject* ride = RollercosterAnim.get()) {
        if (auto* player = ride->getComponent<eng::ClipPlayer>()) player->playDefault();
        if (auto* sound = ride->getComponent<eng::AudioSource>()) {
            sound->setEnabled(true);
            if (!sound->isPlaying()) sound->Play();
        }
    }
    slidestart = true;
    if (eng::Button* b = RollerCosterButton.get()) b->object().setActive(false);
}

void RollerCoster::update() {
    // Stands before the early return, so the time scale is also held before the ride starts and
    // after it ends.
    PauseState::setTimeScale(1);
    if (!slidestart || animtime >= kRideSeconds) return;
    // The cap makes the last step land on exactly 76, for example from 75.99 with a 0.02 s frame,
    // and the test above then stops the clock.
    animtime = std::min(kRideSeconds, animtime + eng::Time::deltaTime());
    if (eng::Slider* s = RollerCosterslider.get()) s->setValue(animtime);
}

void RollerCoster::showView(int i) {
    if (i < 0 || static_cast<size_t>(i) >= cameraview.size() || !cameraview[static_cast<size_t>(i)]) return;
    cameraMove* mover = RollerCosterCamera ? RollerCosterCamera->getComponent<cameraMove>() : nullptr;
    if (mover) mover->currentview = cameraview[static_cast<size_t>(i)];
}

void RollerCoster::ChangeCameraView() {
    // Stepping from 3 gives 4, which shows nothing here; the block below turns it into 0 and shows
    // that view within the same call.
    if (index < kViews) {
        ++index;
        if (index < kViews) showView(index);
    }
    if (index == kViews) {
        index = 0;
        showView(0);
    }
}

} // namespace game
