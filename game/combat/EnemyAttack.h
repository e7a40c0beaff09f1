#pragma once
// An enemy's attack, on its striking volume. When the enemy's agent has closed to
// 1.5 m of the kid it winds up for a second, plays "punch" and stands for three
// seconds before the chase goes on. The kid loses 200 from the shared health bar
// each time its body (tagged "Player") comes into the striking volume, whether or not
// a punch is playing, and plays "Hit". When the bar is down to 1 the kid plays "Dead"
// and `afterevent` fires 2.5 s later: once, however many enemies share the bar.
//
//   { "type": "EnemyAttack", "PlayerAnimator": "@player/Model", "enemyanimator": "Henchman1",
//     "EnemyNavmesh": "Henchman1", "PlayerHealthSlider": "Canvas/HUD/PlayerBar", "afterevent": [...] }
#include "engine/core/Registry.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Slider.h"

namespace game {

class EnemyAttack : public eng::Component {
public:
    eng::Handle<eng::SceneObject> PlayerAnimator; // its animator plays the kid's "Hit" and "Dead"
    eng::Handle<eng::SceneObject> enemyanimator;  // its animator plays the enemy's "punch"
    eng::Handle<eng::NavAgent> EnemyNavmesh;
    eng::Handle<eng::Slider> PlayerHealthSlider; // the kid's health bar, shared by every enemy
    eng::Hook afterevent;                        // 2.5 s after the kid's death
    int32_t PlayerHealth = 5000;                 // what this enemy thinks is left of the kid

    static constexpr int32_t kFullHealth = 5000;
    static constexpr int32_t kDamage = 200;
    static constexpr float kDeadAt = 1.0f;      // the bar's value at which the kid falls
    static constexpr float kStrikeRange = 1.5f; // metres of path left to the kid
    static constexpr float kWindUpSeconds = 1.0f;
    static constexpr float kStandSeconds = 3.0f;
    static constexpr float kAfterDeathSeconds = 2.5f;

    // The bar shows this enemy's count of the kid's health.
    void updatehealth();
    bool striking() const;

    static void reflect(eng::Reflect<EnemyAttack>& r) {
        r.field("PlayerAnimator", &EnemyAttack::PlayerAnimator)
            .field("enemyanimator", &EnemyAttack::enemyanimator)
            .field("EnemyNavmesh", &EnemyAttack::EnemyNavmesh)
            .field("PlayerHealthSlider", &EnemyAttack::PlayerHealthSlider)
            .hook("afterevent", &EnemyAttack::afterevent)
            .field("PlayerHealth", &EnemyAttack::PlayerHealth)
            .op("updatehealth", &EnemyAttack::updatehealth);
    }

    void start() override;
    void update() override;
    void onDisable() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    eng::Routine Delay();
    eng::Routine delayfailed(eng::Handle<eng::Slider> bar, float wait);
    void playOn(const eng::Handle<eng::SceneObject>& holder, const char* state);
    void handlePlayerDeath(eng::Slider& bar);

    eng::RoutineId strike_;
    bool agentHeld_ = false; // this enemy's strike has switched its agent off
};

} // namespace game
