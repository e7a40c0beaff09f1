#pragma once
// Fires `OnEnemyEnter` each time the player enters the volume.
#include "engine/core/Registry.h"

namespace game {

class OnTriggerEnterEvent : public eng::Component {
public:
    eng::Hook OnEnemyEnter;

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<OnTriggerEnterEvent>& r) {
        r.hook("OnEnemyEnter", &OnTriggerEnterEvent::OnEnemyEnter);
    }
};

} // namespace game
