#pragma once
// The lift's door volume: the doors slide open while the player stands in front of
// them and shut when the player walks away.
//
//   { "type": "LiftOuter", "LiftSystem": "Tower/Lift" }   the lift's ClipPlayer knows "Door_Open" and "Door_Close"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

class LiftOuter : public eng::Component {
public:
    eng::Handle<eng::SceneObject> LiftSystem;

    static void reflect(eng::Reflect<LiftOuter>& r) { r.field("LiftSystem", &LiftOuter::LiftSystem); }

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    void fadeTo(const char* clip);
};

} // namespace game
