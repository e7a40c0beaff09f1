#pragma once
// The player drives the car with the on-screen stick: sideways steers, forward drives,
// back brakes and then reverses. Switched off (the player gets out), it leaves the car
// to whoever drives it next.
//
//   { "type": "CarControl" }   next to the car's CarPhysics
#include "engine/core/Registry.h"
#include "engine/kits/CarPhysics.h"

namespace game {

class CarControl : public eng::Component {
public:
    eng::Handle<eng::CarPhysics> m_Car; // the car on this object, when created

    void SetEnabled(bool on) { setEnabled(on); }

    static void reflect(eng::Reflect<CarControl>& r) { r.op<bool>("SetEnabled", &CarControl::SetEnabled); }

    void onCreate() override;
    void fixedUpdate() override;
};

} // namespace game
