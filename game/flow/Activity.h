#pragma once
// One activity of the gameplay scene. It switches itself off when created; the
// activity sequencer switches on the one to play, which then runs its opening hook
// after a delay and offers completion (pays 1000) and failure to the mission's hooks.
#include "engine/core/Registry.h"

namespace game {

class Activity : public eng::Component {
public:
    int Cash = 100;                 // shown by authored content only
    float OnInitDelayTimer = 0;     // seconds between switching on and OnInit
    float OnCompleteDelayTimer = 0; // authored; completion takes its delay as an argument
    eng::Hook OnInit, OnComplete, OnFailed;

    void onCreate() override { object().setActive(false); }
    void onEnable() override { startRoutine(startAfter(OnInitDelayTimer)); }

    // Restarts the opening (for hooks that replay it).
    void OnActivityInit() { startRoutine(startAfter(OnInitDelayTimer)); }
    void ActivityComplete(float delay) { startRoutine(completeAfter(delay)); }
    // Pays 1000 into the stored cash (with the level the win unlocks: see
    // GameManager::storeWin), then fires OnComplete.
    void ActivityComplete();
    void ActivityFailed() { OnFailed(); }
    void Init() {}

    static void reflect(eng::Reflect<Activity>& r) {
        r.field("Cash", &Activity::Cash)
            .field("OnInitDelayTimer", &Activity::OnInitDelayTimer)
            .range(0, eng::kLongestWait)
            .field("OnCompleteDelayTimer", &Activity::OnCompleteDelayTimer)
            .range(0, eng::kLongestWait)
            .hook("OnInit", &Activity::OnInit)
            .hook("OnComplete", &Activity::OnComplete)
            .hook("OnFailed", &Activity::OnFailed)
            .op("OnActivityInit", &Activity::OnActivityInit)
            .op<float>("ActivityComplete", &Activity::ActivityComplete)
            .op("ActivityComplete", &Activity::ActivityComplete)
            .op("ActivityFailed", &Activity::ActivityFailed)
            .op("Init", &Activity::Init);
    }

private:
    eng::Routine startAfter(float t);
    eng::Routine completeAfter(float d);
};

} // namespace game
