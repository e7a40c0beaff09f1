/*
 * Works one side of a two-way door through a button borrowed while the player is in this side's
 * volume. Entry binds the button to OpenDoor and exit releases it. OpenDoor toggles this side's
 * bool on the shared animator and then clears the other side's.
 */
#include "game/missions/NewDoorController.h"

#include "game/common/GameplayHub.h"

namespace game {

const char* NewDoorController::boolName(Door d) { return d == Door::DoorOutside ? "DoorOutside" : "DoorInside"; }

void NewDoorController::start() {
    if (GameplayHub* hub = GameplayHub::get()) ActionBtn = hub->DoorButton;
}

void NewDoorController::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::Button* b = ActionBtn.get();
    if (!b) return;
    b->object().setActive(true);
    // Drops whatever was bound before, so repeated entries do not stack handlers that would toggle
    // the door twice.
    b->onClick.removeAllListeners();
    b->addClickListener(this, &NewDoorController::OpenDoor);
}

void NewDoorController::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::Button* b = ActionBtn.get();
    if (!b) return;
    b->object().setActive(false);
    b->onClick.removeAllListeners();
}

void NewDoorController::OpenDoor() {
    eng::Animator* a = DoorAnimator.get();
    // For a DoorInside controller with status false, this sets "DoorInside" true, and
    // "DoorOutside" is set false below.
    if (a) a->setBool(boolName(door), !status);
    status = !status;
    if (NewDoorController* otherSide = newDoorController.get(); a && otherSide)
        a->setBool(boolName(otherSide->door), false);
}

} // namespace game
