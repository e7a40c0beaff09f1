#pragma once
// A gallery target: a bolt (tagged "Box") entering its trigger volume fires `OnEnter`.
#include "engine/core/Registry.h"

namespace game {

class boxtrigger : public eng::Component {
public:
    eng::Hook OnEnter;

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<boxtrigger>& r) { r.hook("OnEnter", &boxtrigger::OnEnter); }
};

} // namespace game
