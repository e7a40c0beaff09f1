/*
 * Turns contacts with an obstacle into lost hearts or a lost run. The hit count and the lost flag
 * are statics of BallMovement, so all obstacles add to one tally, and once one of them loses the
 * run the others ignore contacts too.
 */
#include "game/activities/Player_hit.h"

#include "engine/physics/Collider.h"
#include "game/activities/BallMovement.h"

namespace game {

void Player_hit::onTriggerEnter(eng::Collider& other) {
    const eng::SceneObject& o = other.object();
    const bool rider = o.compareTag("Player");
    const bool body = o.compareTag("Box");
    if ((!rider && !body) || BallMovement::Lost) return;

    int& hits = BallMovement::Hit;
    // The count before the increment picks the heart: the first hit hides heart[0], the third
    // heart[2].
    if (rider && hits < kHearts) {
        if (BallMovement* run = ballmovement.get()) {
            // A run with fewer hearts than hits still counts the hit.
            const size_t i = static_cast<size_t>(hits);
            if (i < run->heart.size())
                if (eng::Image* h = run->heart[i].get()) h->object().setActive(false);
        }
        ++hits;
        startRoutine(wait());
    }
    // Tested after the increment, so the hit that takes the count from 2 to 3 loses the run in the
    // same contact. The body loses it at any count.
    if ((rider && hits >= kHearts) || body) {
        BallMovement::Lost = true;
        startRoutine(end());
    }
}

eng::Routine Player_hit::wait() {
    before();
    co_await eng::seconds(time);
    after();
}

eng::Routine Player_hit::end() {
    before();
    co_await eng::seconds(kLoseSeconds);
    lose();
}

void Player_hit::reflect(eng::Reflect<Player_hit>& r) {
    r.hook("before", &Player_hit::before)
        .hook("after", &Player_hit::after)
        .hook("lose", &Player_hit::lose)
        .field("ballmovement", &Player_hit::ballmovement)
        .field("time", &Player_hit::time);
}

} // namespace game
