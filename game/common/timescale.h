#pragma once
// Slow motion while its object is active: the game runs at a quarter speed.
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace game {

class timescale : public eng::Component {
public:
    void update() override { eng::Time::setTimeScale(0.25f); }
    void onDisable() override { eng::Time::setTimeScale(1); }

    static void reflect(eng::Reflect<timescale>&) {}
};

} // namespace game
