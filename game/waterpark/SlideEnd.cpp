/*
 * Undoes at the bottom what boarding set up: views, controls, parent, body and animator. It looks
 * up the rider again, so it acts on the active player and not on the collider that entered.
 */
#include "game/waterpark/SlideEnd.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/waterpark/PlayerSlide.h"
#include "game/waterpark/SlideRide.h"

namespace game {

void SlideEnd::start() { player = slide::rider(player.get()); }

void SlideEnd::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag(PlayerSlide::kPlayerTag)) slide();
}

void SlideEnd::slide() {
    eng::setActive(splash1, false);
    eng::setActive(splash, false);
    eng::setActive(primary, true);
    eng::setActive(Secondary, false);
    eng::setActive(SlideControls, false);
    player = slide::rider(player.get());
    slide::setWalkingControlsAlpha(1);
    if (eng::SceneObject* kid = player.get()) {
        slide::setBody(*kid, true, false);
        kid->setParent(nullptr);
        // Zeroed after detaching, so the tube's tilt no longer adds to the kid's rotation.
        kid->setEulerAngles(eng::Vec3(0));
        slide::setAnimator(*kid, Playeranimator);
    }
    EndSlide();
    object().setActive(false);
}

} // namespace game
