#pragma once
// Bringing the bus to a halt by holding a button: while held, the stop bar fills one
// step a frame and the bus loses speed and grows heavier; once the bar reaches 999
// the bus is held fast and, a second later, BusStopEvent fires (on every frame from
// then on, until this component is switched off, so a hook that must run once
// switches it off). The horn sounds half a second after each press.
//
//   { "name": "Bus", "components": [ { "type": "RigidBody" }, { "type": "CarPhysics" },
//     { "type": "BusStop", "BusStopSlider": "Canvas/StopBar", "Bus": "Bus", "Particles": "Bus/Dust",
//       "Audiobus": "Bus", "BusStopEvent": [ ... ] } ] }
// The hold button's pointer-down calls BusStopptrue, its pointer-up BusStopFalse.
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"

namespace game {

class BusStop : public eng::Component {
public:
    static constexpr float kStopValue = 999;  // the bar's value that stops the bus
    static constexpr float kSpeedStep = 10;   // km/h taken off each held frame
    static constexpr float kMassStep = 100;   // kg added each held frame
    static constexpr float kHornDelay = 0.5f; // s
    static constexpr float kEventDelay = 1;   // s

    eng::Handle<eng::Slider> BusStopSlider; // the stop progress
    bool clicked = false;                   // the hold button is down
    eng::Hook BusStopEvent;
    eng::Handle<eng::SceneObject> Bus; // carries the car kit's CarPhysics
    eng::Handle<eng::SceneObject> Particles;
    eng::Handle<eng::AudioSource> Audiobus;

    void BusStopptrue(); // the hold button went down
    void BusStopFalse(); // and up

    static void reflect(eng::Reflect<BusStop>& r) {
        r.field("BusStopSlider", &BusStop::BusStopSlider)
            .field("clicked", &BusStop::clicked)
            .hook("BusStopEvent", &BusStop::BusStopEvent)
            .field("Bus", &BusStop::Bus)
            .field("Particles", &BusStop::Particles)
            .field("Audiobus", &BusStop::Audiobus)
            .op("BusStopptrue", &BusStop::BusStopptrue)
            .op("BusStopFalse", &BusStop::BusStopFalse);
    }

    void update() override;

private:
    eng::Routine horn();
    eng::Routine stopAfter();
};

} // namespace game
