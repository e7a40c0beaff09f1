#pragma once
// The start scene's title card: keeps the screen awake, asks for the app-open ad and
// moves on to the main menu after 3 s.
#include "engine/core/Registry.h"

namespace game {

class Splash : public eng::Component {
public:
    static constexpr float kShowSeconds = 3.0f;

    void start() override;

    static void reflect(eng::Reflect<Splash>&) {}

private:
    eng::Routine loadScene();
};

} // namespace game
