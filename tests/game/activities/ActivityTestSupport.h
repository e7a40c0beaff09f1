#pragma once
// What the mini-game tests share: the game's components plus the test probes, hooks
// that write a word into the journal, and counting those words.
#include <string>

#include "game/Register.h"
#include "support/Probe.h"

namespace activity_test {

inline void registerWithProbes(eng::Registry& r) {
    game::registerGame(r);
    testing_support::registerProbes();
}

// An authored hook that notes `what` on the probe of the object "Referee".
inline std::string note(const char* what) {
    return std::string(R"([{"target":"Referee","component":"Probe","call":"SetText","arg":")") + what + "\"}]";
}

// How often `what` was noted since the journal was last cleared.
inline int noted(const std::string& what) {
    int n = 0;
    for (const auto& line : testing_support::journal()) n += line == "Referee.SetText " + what;
    return n;
}

} // namespace activity_test
