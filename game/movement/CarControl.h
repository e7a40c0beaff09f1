#pragma once
// The player drives the car with the on-screen stick: sideways steers, forward drives,
// back brakes and then reverses.
//
//   { "type": "CarControl" }   next to the car's CarPhysics
#include "engine/core/Registry.h"
#include "engine/kits/CarPhysics.h"

namespace game {

class CarControl : public eng::Component {
public:
    eng::Handle<eng::CarPhysics> m_Car; // the car on this object, when created

    void onCreate() override;
    void fixedUpdate() override;
};

} // namespace game
