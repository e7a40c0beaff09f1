#pragma once
// An enemy's own health. Each time the kid's fist (a collider tagged "Hand") enters the
// enemy's body volume the enemy plays "Hit" and, while its health is at most 2000,
// loses 200 and its bar with it. When the health has run out the enemy plays "Dead",
// its death sound comes on, and `afterevent` fires a second later, once per death.
//
//   { "type": "EnemyScript", "PlayerHealthSlider": "Canvas/HUD/Henchman1Bar", "PlayerHealth": 2000,
//     "afterevent": [...] }      on the enemy, beside its Animator and death sound
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"

namespace game {

class EnemyScript : public eng::Component {
public:
    eng::Handle<eng::SceneObject> EnemyAnimator; // authored; the animator on this object is the one played
    eng::Handle<eng::Slider> PlayerHealthSlider; // this enemy's health bar
    bool hit = false;                            // the half second after each punch that landed
    eng::Hook afterevent;                        // a second after the enemy's death
    int32_t PlayerHealth = 2000;                 // the enemy's health

    static constexpr int32_t kDamage = 200;
    // An enemy with more health than this shrugs punches off.
    static constexpr int32_t kVulnerableUpTo = 2000;
    static constexpr float kHitSeconds = 0.5f;
    static constexpr float kAfterDeathSeconds = 1.0f;

    bool dead() const { return dead_; }

    static void reflect(eng::Reflect<EnemyScript>& r) {
        r.field("EnemyAnimator", &EnemyScript::EnemyAnimator)
            .field("PlayerHealthSlider", &EnemyScript::PlayerHealthSlider)
            .field("hit", &EnemyScript::hit)
            .hook("afterevent", &EnemyScript::afterevent)
            .field("PlayerHealth", &EnemyScript::PlayerHealth);
    }

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    eng::Routine Delayhit();
    eng::Routine delayfailed();
    void play(const char* state);

    bool dead_ = false; // this death has been handled
};

} // namespace game
