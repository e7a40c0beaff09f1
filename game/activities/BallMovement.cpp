#include "game/activities/BallMovement.h"

namespace game {

void BallMovement::start() {
    BallSteering::start();
    Hit = 0;
    Lost = false;
    m_Collider = player ? player->getComponent<eng::CapsuleCollider>() : nullptr;
    if (eng::CapsuleCollider* c = m_Collider.get()) standHeight_ = c->height();
}

eng::Routine BallMovement::wait() {
    jumping_ = true;
    if (eng::CapsuleCollider* c = m_Collider.get()) c->setHeight(kJumpHeight);
    if (eng::Button* b = jump_button.get()) b->interactable = false;
    before();
    co_await eng::seconds(kJumpSeconds);
    after();
    land();
}

// The rider stands again at the height it had before the jump.
void BallMovement::land() {
    jumping_ = false;
    if (eng::CapsuleCollider* c = m_Collider.get()) c->setHeight(standHeight_);
    if (eng::Button* b = jump_button.get()) b->interactable = true;
}

void BallMovement::onDisable() {
    // Switched off mid-jump: the wait will not finish, so the rider stands up now.
    if (jumping_) land();
}

} // namespace game
