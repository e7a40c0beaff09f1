#pragma once
// One side of a door that opens both ways. Each side has its own trigger volume and
// controller; both share the door's animator, whose bools "DoorInside" and
// "DoorOutside" swing it open to one side or the other, and each points at the other
// so that opening from one side clears the other side's open state. The door button
// of the gameplay manager works the side the player stands at.
//
//   { "type": "NewDoorController", "DoorAnimator": "Shop/Door", "door": "DoorInside",
//     "newDoorController": "Shop/DoorOutsideVolume" }
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

namespace game {

class NewDoorController : public eng::Component {
public:
    enum class Door { DoorInside = 0, DoorOutside = 1 };
    enum class PlayerPosition { Inside = 0, OutSide = 1 };

    eng::Handle<eng::Button> ActionBtn; // the gameplay manager's door button, at start
    eng::Handle<eng::Animator> DoorAnimator;
    Door door = Door::DoorInside; // the side this controller works
    PlayerPosition playerPosition = PlayerPosition::Inside;
    bool status = false;                              // this side's open state as this controller last set it
    eng::Handle<NewDoorController> newDoorController; // the other side's

    // Swings the door open to this side (or shuts it if this side had opened it) and
    // clears the other side's open state.
    void OpenDoor();

    // "DoorInside" or "DoorOutside".
    static const char* boolName(Door d);

    static void reflect(eng::Reflect<NewDoorController>& r) {
        r.field("DoorAnimator", &NewDoorController::DoorAnimator)
            .enumField("door", &NewDoorController::door, {"DoorInside", "DoorOutside"})
            .enumField("playerPosition", &NewDoorController::playerPosition, {"Inside", "OutSide"})
            .field("status", &NewDoorController::status)
            .field("newDoorController", &NewDoorController::newDoorController)
            .op("OpenDoor", &NewDoorController::OpenDoor);
    }

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
};

} // namespace game
