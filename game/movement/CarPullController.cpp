/*
 * Reads key presses in update() and applies force in fixedUpdate(), with isPulling and isMoving
 * carrying the held state between them. Without a tagged car under the ray, the step restores the
 * default colour and ends before any force.
 */
#include "game/movement/CarPullController.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace game {

void CarPullController::start() {
    carRigidbody = object().getComponent<eng::RigidBody>();
    tint(defaultColor);
}

void CarPullController::update() {
    if (eng::Input::keyDown(pullButton))
        isPulling = true;
    else if (eng::Input::keyUp(pullButton))
        isPulling = false;
    if (eng::Input::keyDown(moveButton))
        isMoving = true;
    else if (eng::Input::keyUp(moveButton))
        isMoving = false;
}

void CarPullController::fixedUpdate() {
    eng::SceneObject* src = raycastSource.get();
    eng::RaycastHit hit;
    if (!isPulling || !src || !eng::Physics::raycast(src->position(), src->forward(), &hit) || !hit.object() ||
        !hit.object()->compareTag("Car")) {
        tint(defaultColor);
        return;
    }
    tint(hitColor);
    if (!isMoving) return;
    eng::RigidBody* body = carRigidbody.get();
    if (!body) return;
    // Normalised, so the push equals pullForce at whatever distance; the length check avoids
    // dividing by zero when both positions coincide.
    const eng::Vec3 away = object().position() - hit.object()->position();
    const float len = glm::length(away);
    if (len > 1e-6f) body->addForce(away / len * pullForce);
}

void CarPullController::tint(const eng::Vec4& c) {
    if (eng::Image* img = crosshairImage.get()) img->color = c;
}

} // namespace game
