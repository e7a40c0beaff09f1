#include "game/activities/BallSteering.h"

#include "engine/core/Time.h"

namespace game {

eng::Vec3 BallSteering::framePush() const {
    const float mode = speed_force * eng::Time::fixedDeltaTime();
    eng::Vec3 f(0);
    if (forword) f += eng::Vec3(mode, 0, 0);
    // Both sideways modes push +z.
    if (ri) f += eng::Vec3(0, 0, mode);
    if (lef) f += eng::Vec3(0, 0, mode);
    if (back) f += eng::Vec3(-mode, 0, 0);
    if (Lb) f += eng::Vec3(0, 0, left_Move);
    if (Rb) f += eng::Vec3(0, 0, right_move);
    // The forward pair is crossed: Left_FORWORD holds Rbf, which pushes by left_Move.
    if (Rbf) f += eng::Vec3(left_Move, 0, 0);
    if (Lbf) f += eng::Vec3(right_move, 0, 0);
    return f;
}

void BallSteering::start() { rb = box ? box->getComponent<eng::RigidBody>() : nullptr; }

void BallSteering::update() {
    eng::RigidBody* body = rb.get();
    if (!body) return;
    const eng::Vec3 f = framePush() * (eng::Time::deltaTime() * kReferenceFrameRate);
    if (f != eng::Vec3(0)) body->addForce(f, eng::ForceMode::Force);
}

} // namespace game
