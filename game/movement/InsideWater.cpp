/*
 * Switches the splash object and the run button's animator on together when a collider tagged
 * Player enters the trigger, and off together when one leaves; either handle may be empty.
 */
#include "game/movement/InsideWater.h"

#include "engine/anim/Animator.h"

namespace game {

void InsideWater::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player")) showWading(true);
}

void InsideWater::onTriggerExit(eng::Collider& other) {
    if (other.object().compareTag("Player")) showWading(false);
}

void InsideWater::showWading(bool on) {
    if (eng::SceneObject* p = Particle.get()) p->setActive(on);
    if (eng::SceneObject* b = RunButton.get())
        if (eng::Animator* a = b->getComponent<eng::Animator>()) a->setEnabled(on);
}

} // namespace game
