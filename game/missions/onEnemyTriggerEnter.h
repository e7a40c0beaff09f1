#pragma once
// Fires `OnEnemyEnter` each time an enemy or the thief enters the volume.
#include "engine/core/Registry.h"

namespace game {

class onEnemyTriggerEnter : public eng::Component {
public:
    eng::Hook OnEnemyEnter;

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<onEnemyTriggerEnter>& r) {
        r.hook("OnEnemyEnter", &onEnemyTriggerEnter::OnEnemyEnter);
    }
};

} // namespace game
