#pragma once
// A door the player opens and closes with the shared action button while standing in
// this trigger volume: press to open, press again to close.
//
//   { "type": "BoxCollider", "isTrigger": true },
//   { "type": "DoorOpenClose", "Door": "House/FrontDoor" }   the door's animator has the bool "Open"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

namespace game {

class DoorOpenClose : public eng::Component {
public:
    bool doorstate = false;             // false: closed
    eng::Handle<eng::Button> actionbtn; // the gameplay manager's action button, at start
    eng::Handle<eng::SceneObject> Door;

    void doorcloseopen(); // opens a closed door, closes an open one
    void DoorOpen();      // these two leave doorstate as it is
    void DoorClose();

    static void reflect(eng::Reflect<DoorOpenClose>& r) {
        r.field("doorstate", &DoorOpenClose::doorstate)
            .field("Door", &DoorOpenClose::Door)
            .op("doorcloseopen", &DoorOpenClose::doorcloseopen)
            .op("DoorOpen", &DoorOpenClose::DoorOpen)
            .op("DoorClose", &DoorOpenClose::DoorClose);
    }

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    void setOpen(bool open);
};

} // namespace game
