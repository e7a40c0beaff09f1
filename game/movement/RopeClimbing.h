#pragma once
// A rope the player climbs in a scripted sequence: InvokeFunction (bound to a button
// or a mission step) runs TriggerEvents at once, MidEvent `eventmidwait` seconds later
// and WaitEvent `eventwait` seconds after that, all in game time, and gives the player
// an upward nudge of 15 N for one physics step as the climb starts.
//
//   { "type": "RopeClimbing", "palyer": "@player", "eventmidwait": 1, "eventwait": 4,
//     "TriggerEvents": [...], "MidEvent": [...], "WaitEvent": [...] }
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace game {

class RopeClimbing : public eng::Component {
public:
    static constexpr float kNudge = 15; // N, upward, for one physics step

    eng::Hook TriggerEvents, MidEvent, WaitEvent;
    float eventwait = 0;    // s from MidEvent to WaitEvent
    float eventmidwait = 0; // s from TriggerEvents to MidEvent
    eng::Handle<eng::SceneObject> palyer;
    eng::Handle<eng::RigidBody> rb; // the player's body, at start

    void InvokeFunction();

    static void reflect(eng::Reflect<RopeClimbing>& r) {
        r.hook("TriggerEvents", &RopeClimbing::TriggerEvents)
            .hook("MidEvent", &RopeClimbing::MidEvent)
            .hook("WaitEvent", &RopeClimbing::WaitEvent)
            .field("eventwait", &RopeClimbing::eventwait)
            .field("eventmidwait", &RopeClimbing::eventmidwait)
            .field("palyer", &RopeClimbing::palyer)
            .op("InvokeFunction", &RopeClimbing::InvokeFunction);
    }

    void start() override;

private:
    eng::Routine invokefunction();
};

} // namespace game
