#include "game/combat/EnemyAttack.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

// The kid's deaths handled so far, one per health bar (so one per gameplay scene,
// however many enemies share the bar). The enemy that saw it first finishes it; if it
// leaves play before its wait is over, another enemy sharing the bar takes over.
struct PlayerDeath {
    eng::Handle<eng::Slider> bar;
    eng::RoutineId wait; // the routine that fires the hook
    double at = 0;       // game time of the death
    bool finished = false;
};

std::vector<PlayerDeath>& deaths() {
    static std::vector<PlayerDeath> d;
    return d;
}

PlayerDeath* deathOf(const eng::Slider& bar) {
    auto& d = deaths();
    std::erase_if(d, [](const PlayerDeath& x) { return !x.bar; }); // bars of scenes gone
    for (PlayerDeath& x : d)
        if (x.bar.get() == &bar) return &x;
    return nullptr;
}

} // namespace

void EnemyAttack::start() { PlayerHealth = kFullHealth; }

void EnemyAttack::update() {
    if (eng::Slider* bar = PlayerHealthSlider.get(); bar && bar->value() <= kDeadAt) handlePlayerDeath(*bar);

    // One strike at a time: a strike in progress holds the agent and the next one
    // waits until the chase is back on.
    if (eng::NavAgent* agent = EnemyNavmesh.get(); agent && !striking() && agent->remainingDistance() <= kStrikeRange)
        strike_ = startRoutine(Delay());
}

void EnemyAttack::handlePlayerDeath(eng::Slider& bar) {
    PlayerDeath* d = deathOf(bar);
    if (!d) {
        deaths().push_back({&bar, {}, eng::Time::time(), false});
        playOn(PlayerAnimator, "Dead");
        // Looked up again: the routine's first step may touch the list.
        const eng::RoutineId wait = startRoutine(delayfailed(&bar, kAfterDeathSeconds));
        if (PlayerDeath* mine = deathOf(bar); mine && !mine->finished) mine->wait = wait;
        return;
    }
    eng::Runtime* rt = eng::Runtime::current();
    if (d->finished || !rt || rt->scheduler().running(d->wait)) return;
    // The enemy that began the wait left play before it was over: this one ends it.
    const float left = static_cast<float>(d->at + kAfterDeathSeconds - eng::Time::time());
    const eng::RoutineId wait = startRoutine(delayfailed(&bar, left > 0 ? left : 0));
    if (PlayerDeath* mine = deathOf(bar); mine && !mine->finished) mine->wait = wait;
}

bool EnemyAttack::striking() const {
    eng::Runtime* rt = eng::Runtime::current();
    return rt && rt->scheduler().running(strike_) && rt->scheduler().owner(strike_) == this;
}

void EnemyAttack::onDisable() {
    // Leaving play stops the strike; the agent must not come back switched off.
    if (object().activeInHierarchy()) return;
    if (agentHeld_)
        if (eng::NavAgent* agent = EnemyNavmesh.get()) agent->setEnabled(true);
    agentHeld_ = false;
}

void EnemyAttack::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    playOn(PlayerAnimator, "Hit");
    if (PlayerHealth <= kFullHealth) {
        PlayerHealth -= kDamage;
        if (eng::Slider* bar = PlayerHealthSlider.get()) bar->setValue(bar->value() - static_cast<float>(kDamage));
    }
}

void EnemyAttack::updatehealth() {
    if (eng::Slider* bar = PlayerHealthSlider.get()) bar->setValue(static_cast<float>(PlayerHealth));
}

void EnemyAttack::playOn(const eng::Handle<eng::SceneObject>& holder, const char* state) {
    if (eng::SceneObject* o = holder.get())
        if (auto* a = o->getComponent<eng::Animator>()) a->play(state);
}

eng::Routine EnemyAttack::Delay() {
    co_await eng::seconds(kWindUpSeconds);
    playOn(enemyanimator, "punch");
    if (eng::NavAgent* agent = EnemyNavmesh.get()) {
        agent->setEnabled(false); // stands where it is
        agentHeld_ = true;
    }
    co_await eng::seconds(kStandSeconds);
    if (eng::NavAgent* agent = EnemyNavmesh.get()) agent->setEnabled(true);
    agentHeld_ = false;
}

eng::Routine EnemyAttack::delayfailed(eng::Handle<eng::Slider> bar, float wait) {
    co_await eng::seconds(wait);
    if (eng::Slider* b = bar.get())
        if (PlayerDeath* d = deathOf(*b)) d->finished = true;
    afterevent();
}

} // namespace game
