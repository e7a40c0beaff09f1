#pragma once
// Slow motion while the player stands in the volume: every physics step it is inside
// runs the game at a fifth of normal speed, and leaving restores normal speed.
#include "engine/core/Registry.h"

namespace game {

class Onstay : public eng::Component {
public:
    static constexpr float kSlowScale = 0.2f;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onDisable() override;

    static void reflect(eng::Reflect<Onstay>&) {}

private:
    void slow(const eng::Collider& other);
    bool slowed_ = false; // this volume is what holds the world slow
};

} // namespace game
