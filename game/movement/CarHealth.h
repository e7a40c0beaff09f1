#pragma once
// A car the player fights: each hit by the player takes 200 off its health bar (2000
// when full), it smokes from half health, and once the bar is empty afterCompletion
// fires 1.5 s later, on every frame from then on (the hook switches the car or this
// component off when it must run once).
//
//   { "type": "CarHealth", "CarHealthSlider": "Canvas/CarHealth", "Smoke": "Car/Smoke",
//     "afterCompletion": [ ... ] }   with a trigger collider on the car; the bar's range is at least 0..2000
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"

namespace game {

class CarHealth : public eng::Component {
public:
    static constexpr float kFullHealth = 2000;
    static constexpr float kHitDamage = 200;
    static constexpr float kSmokeBelow = 1000;  // at or below
    static constexpr float kDestroyedBelow = 1; // at or below
    static constexpr float kEventDelay = 1.5f;  // s

    eng::Handle<eng::Slider> CarHealthSlider; // the health bar, and the health itself
    eng::Hook afterCompletion;
    eng::Handle<eng::SceneObject> Smoke;

    void SetEnabled(bool on) { setEnabled(on); }

    static void reflect(eng::Reflect<CarHealth>& r) {
        r.field("CarHealthSlider", &CarHealth::CarHealthSlider)
            .hook("afterCompletion", &CarHealth::afterCompletion)
            .field("Smoke", &CarHealth::Smoke)
            .op<bool>("SetEnabled", &CarHealth::SetEnabled);
    }

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    eng::Routine delay();
};

} // namespace game
