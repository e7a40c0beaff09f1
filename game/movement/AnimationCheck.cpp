/*
 * Samples the ground ray once per update and compares it with the previous result. Landing and
 * take-off therefore act on a single frame, while standing is checked on each one.
 */
#include "game/movement/AnimationCheck.h"

#include "engine/physics/Physics.h"

namespace game {

void AnimationCheck::start() {
    // A component on this object replaces the assigned handle; otherwise that handle stays.
    if (eng::Animator* a = object().getComponent<eng::Animator>()) animator = a;
    if (eng::RigidBody* rb = object().getComponent<eng::RigidBody>()) rigidbodyy = rb;
}

bool AnimationCheck::CheckGrounded() const {
    return eng::Physics::raycast(object().position(), eng::Vec3(0, -1, 0), nullptr, groundCheckDistance);
}

void AnimationCheck::play(const std::string& state, bool restart) {
    eng::Animator* a = animator.get();
    if (!a || state.empty()) return;
    if (!restart) {
        // Held every frame: keep it running rather than starting it over each time.
        for (int l = 0; l < a->layerCount(); ++l)
            if (a->currentState(l) == state || a->nextState(l) == state) return;
    }
    a->play(state);
}

void AnimationCheck::update() {
    // With isGrounded left at its default of true, a character spawned in the air plays its fall
    // on the first update.
    const bool was = isGrounded;
    isGrounded = CheckGrounded();
    if (isGrounded && was) {
        if (object().position().y < fallAnimationThreshold) play(fallFreeAnimation, false);
    } else if (isGrounded) {
        play(groundedAnimation, true);
    } else if (was) {
        play(fallAnimation, true);
    }
}

} // namespace game
