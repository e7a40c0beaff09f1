#pragma once
// The game's components and the test probes, for a fixture's registerTypes:
//   SceneFixture s(scene, {.registerTypes = testing_support::registerGameAndProbes});
#include "game/Register.h"
#include "support/Probe.h"

namespace testing_support {

inline void registerGameAndProbes(eng::Registry& r) {
    game::registerGame(r);
    registerProbes();
}

} // namespace testing_support
