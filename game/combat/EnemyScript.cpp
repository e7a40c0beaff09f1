#include "game/combat/EnemyScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace game {

void EnemyScript::start() {
    if (eng::Slider* bar = PlayerHealthSlider.get()) bar->setValue(static_cast<float>(PlayerHealth));
}

void EnemyScript::update() {
    if (PlayerHealth > 0) {
        dead_ = false; // back on its feet: a later death is a new one
        return;
    }
    if (dead_) return;
    dead_ = true;
    if (auto* sound = object().getComponent<eng::AudioSource>()) sound->setEnabled(true);
    play("Dead");
    startRoutine(delayfailed());
}

void EnemyScript::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Hand")) return;
    play("Hit");
    startRoutine(Delayhit());
    // No cooldown: every fist that comes in counts, inside a hit window too.
    if (PlayerHealth <= kVulnerableUpTo) {
        PlayerHealth -= kDamage;
        if (eng::Slider* bar = PlayerHealthSlider.get()) bar->setValue(bar->value() - static_cast<float>(kDamage));
    }
}

void EnemyScript::play(const char* state) {
    if (auto* a = object().getComponent<eng::Animator>()) a->play(state);
}

eng::Routine EnemyScript::Delayhit() {
    hit = true;
    co_await eng::seconds(kHitSeconds);
    hit = false;
}

eng::Routine EnemyScript::delayfailed() {
    co_await eng::seconds(kAfterDeathSeconds);
    afterevent();
}

} // namespace game
