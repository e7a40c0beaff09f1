/*
 * Runs a lift ride from button press to release of the rider. Entering the volume shows the button
 * and switches cameras; the press starts ride, which plays a clip, parents the player to the lift,
 * waits and calls endRide. UpState and DownState record the floor and choose the clip, while
 * riding_ marks that a rider and the door volume still have to be restored.
 */
#include "game/missions/LifInner.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/GameplayHub.h"

namespace game {

void LifInner::start() {
    if (GameplayHub* hub = GameplayHub::get()) player = hub->ActivePlayer;
    if (eng::Button* b = LiftButton.get()) {
        b->onClick.removeAllListeners();
        b->addClickListener(this, &LifInner::Lift_up_down);
    }
}

void LifInner::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (eng::Button* b = LiftButton.get()) {
        b->object().setActive(true);
        // start has already bound the same handler, so without this clearing one press would start
        // two rides.
        b->onClick.removeAllListeners();
        b->addClickListener(this, &LifInner::Lift_up_down);
    }
    eng::setActive(LiftCamera, true);
    eng::setActive(PrimaryCamera, false);
}

void LifInner::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (eng::Button* b = LiftButton.get()) {
        b->object().setActive(false);
        b->onClick.removeAllListeners();
    }
    eng::setActive(LiftCamera, false);
    eng::setActive(PrimaryCamera, true);
}

void LifInner::Lift_up_down() { startRoutine(ride()); }

eng::Routine LifInner::ride() {
    if (eng::Button* b = LiftButton.get()) b->object().setActive(false);
    eng::ClipPlayer* clips = LiftSystem ? LiftSystem->getComponent<eng::ClipPlayer>() : nullptr;
    // From the starting flags (up false, down true) this plays Up, and the flip below makes the
    // next ride play Down. Equal flags play neither clip.
    if (!UpState && DownState) {
        if (clips && Up.asset) clips->play(Up.name());
    } else if (UpState && !DownState) {
        if (clips && Down.asset) clips->play(Down.name());
    }
    UpState = !UpState;
    DownState = !DownState;
    setDoorVolume(false);
    eng::SceneObject* p = player.get();
    eng::SceneObject* lift = LiftSystem.get();
    // A ride started during another must not record the parent again, as that would by then be the
    // lift itself and the player would never get back to its old place.
    if (p && lift && !riding_) {
        riderFrom_ = p->parent();
        // As a child of the lift, the player moves with it while the clip runs.
        p->setParent(lift);
        rider_ = p;
    }
    riding_ = true;
    co_await eng::seconds(kRideSeconds);
    endRide();
}

void LifInner::endRide() {
    // Both the ride's routine and onDisable can get here; the flag lets the first call do the work
    // and turns later ones into no-ops.
    if (!riding_) return;
    riding_ = false;
    setDoorVolume(true);
    // The rider goes back where it hung before the ride (the scene's root when that is gone).
    eng::SceneObject* p = rider_.get();
    if (p) p->setParent(riderFrom_.get());
    rider_ = nullptr;
    riderFrom_ = nullptr;
}

void LifInner::onDisable() {
    // Switched off with its object mid-ride, the ride's routine is gone: let the
    // player and the door volume go now rather than never.
    if (!object().activeInHierarchy()) endRide();
}

void LifInner::setDoorVolume(bool on) {
    LiftOuter* outer = liftouter.get();
    if (!outer) return;
    if (auto* box = outer->object().getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

} // namespace game
