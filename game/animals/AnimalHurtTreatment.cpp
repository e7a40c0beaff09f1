/*
 * Ends a vet's tool and shows the bandages it lays.
 */
#include "game/animals/AnimalHurtTreatment.h"

#include "engine/physics/Collider2D.h"

namespace game {

void AnimalHurtTreatment::showBandage(int index) {
    if (index >= 0 && index < static_cast<int>(bandage.size())) eng::setActive(bandage[index], true);
}

void AnimalHurtTreatment::stopTouching() {
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
}

eng::Routine AnimalHurtTreatment::EventsInvoke() {
    // Goes off before the first hook and the wait, so the tool counts no further wound while its
    // end runs.
    stopTouching();
    Events();
    co_await eng::seconds(EventWait);
    WaitEvents();
    RealPosition();
    setEnabled(false);
}

} // namespace game
