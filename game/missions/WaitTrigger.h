#pragma once
// A mission step on a trigger volume. The player (on foot, by car or on the horse)
// entering runs the main channel; an "AI2" opponent entering runs the second one.
// With `Interacted` the entry only arms the shared action button, and the press runs
// the channel. Every entry runs a new sequence; one-shot steps switch themselves off
// from their hooks.
#include "game/missions/StagedTrigger.h"

namespace game {

class WaitTrigger : public StagedTrigger {
public:
    void InvokeFunction1() { startRoutine(stages(1)); }

    void onDisable() override { armed_.release(); }
    void onDestroy() override { armed_.release(); }
    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<WaitTrigger>& r) {
        reflectStaged(r);
        r.op("InvokeFunction1", &WaitTrigger::InvokeFunction1);
    }

private:
    void enter(int channel);

    ArmedButton armed_;
};

} // namespace game
