#pragma once
// The gallery's trough: a fallen target (tagged "Box1") entering fires `OnEnter` at
// once and `after` `time` seconds of game time later. Each entry has its own wait.
#include "engine/core/Registry.h"

namespace game {

class box1trigger : public eng::Component {
public:
    eng::Hook OnEnter;
    eng::Hook after;
    float time = 0;

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<box1trigger>& r) {
        r.hook("OnEnter", &box1trigger::OnEnter).hook("after", &box1trigger::after).field("time", &box1trigger::time);
    }

private:
    eng::Routine wait();
};

} // namespace game
