#pragma once
// Hides its own object 1.5 s of game time after it starts.
#include "engine/core/Registry.h"

namespace game {

class Deactiviate : public eng::Component {
public:
    void start() override { startRoutine(hideLater()); }

    static void reflect(eng::Reflect<Deactiviate>&) {}

private:
    eng::Routine hideLater() {
        co_await eng::seconds(1.5f);
        object().setActive(false);
    }
};

} // namespace game
