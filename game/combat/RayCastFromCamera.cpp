/*
 * Aims along the camera's forward ray, launches bolts and controls the camera follow. update() and
 * CrossBowFire both look through aim(). A fired bolt calls back through CameraRay:
 * setFollowing(true) when it starts, wait() when its shot ends.
 */
#include "game/combat/RayCastFromCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/kits/CameraFollow.h"
#include "engine/physics/Physics.h"
#include "game/combat/ArrowMover.h"

namespace game {

void RayCastFromCamera::start() {
    if (eng::Button* b = FireButton.get()) {
        b->onClick.removeAllListeners();
        b->addClickListener(this, &RayCastFromCamera::CrossBowFire);
    }
}

void RayCastFromCamera::aim() {
    eng::RaycastHit hit;
    aimed_ = eng::Physics::raycast(object().position(), object().forward(), &hit, kReach);
    // A miss leaves the previous point in HitLocation, so aimed_ has to be checked before it is
    // used.
    if (aimed_) HitLocation = hit.point;
}

void RayCastFromCamera::CrossBowFire() {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt || Bolt.empty()) return;
    // Aim again: the camera may have turned since the last frame's look.
    aim();
    // With nothing hit, a camera at (0, 2, 0) facing (0, 0, 1) gives (0, 2, 1000).
    const eng::Vec3 target = aimed_ ? HitLocation : object().position() + object().forward() * kReach;
    eng::SceneObject* bolt = rt->instantiate(Bolt);
    if (!bolt) return;
    const eng::SceneObject* spawn = BoltSpawn.get();
    // Placed before MoveArrow, which works out the flight direction from the bolt's current
    // position.
    bolt->setPosition(spawn ? spawn->position() : object().position());
    bolt->setRotation(object().rotation());
    if (auto* mover = bolt->getComponent<ArrowMover>())
        mover->MoveArrow(target);
    else
        eng::Log::error("RayCastFromCamera: the bolt '" + Bolt + "' has no ArrowMover; it does not fly");
}

void RayCastFromCamera::wait() {
    // A count and not a flag, since several waits can overlap; each one takes itself off when its
    // second has passed.
    ++pendingRelease_;
    startRoutine(followOffLater());
}

eng::Routine RayCastFromCamera::followOffLater() {
    co_await eng::seconds(kFollowHoldSeconds);
    --pendingRelease_;
    CameraOridinalPosition();
}

void RayCastFromCamera::onDisable() {
    // The delayed release stops with the camera's routines; let go now instead.
    if (pendingRelease_ > 0) setFollowing(false);
    // The stopped routines will not count themselves down, so the count is cleared for the next
    // time the camera is enabled.
    pendingRelease_ = 0;
}

void RayCastFromCamera::setFollowing(bool on) {
    if (auto* follow = object().getComponent<eng::CameraFollow>()) follow->setEnabled(on);
}

} // namespace game
