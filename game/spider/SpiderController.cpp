#include "game/spider/SpiderController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace game {

namespace {
// A negative (or unset) smoothing weight counts as none.
float weight(float smoothness) { return smoothness > 0 ? smoothness : 0; }
} // namespace

float smoothingShare(float smoothness) { return std::clamp(1.0f / (weight(smoothness) + 1.0f), 0.0f, 1.0f); }

void SpiderController::start() {
    eng::SceneObject& root = object();
    velocity = eng::Vec3(0);
    forward = root.forward();
    upward = root.up();
    lastRot = root.rotation();
    // Measured from here: counting from the world's origin would take the whole way
    // from there as the first step's motion and turn the spider that way.
    lastPosition = root.position();
    pn.assign(2, eng::Vec3(0));
    pn[0] = lastPosition;
    pn[1] = upward;
}

void SpiderController::fixedUpdate() {
    eng::SceneObject& root = object();
    const float s = weight(smoothness);
    const eng::Vec3 position = root.position();

    velocity = (s * velocity + (position - lastPosition)) / (s + 1);
    if (glm::length(velocity) < 0.00025f) velocity = lastVelocity; // at rest: keep the last heading
    lastPosition = position;
    lastVelocity = velocity;

    const eng::Vec3 rootForward = root.forward(), rootUp = root.up();
    const SurfacePoint orientation = GetClosestPoint(position, rootForward, rootUp, 0.5f, 0.1f, 30, -30, 4);
    if (pn.size() != 2) pn.assign(2, eng::Vec3(0));
    pn[0] = orientation[0];
    pn[1] = orientation[1];
    upward = orientation[1];
    const SurfacePoint surface = GetClosestPoint(position, rootForward, rootUp, 0.5f, raysEccentricity, innerRaysOffset,
                                                 outerRaysOffset, raysNb);

    const float t = smoothingShare(smoothness);
    root.setPosition(lastPosition + (surface[0] - lastPosition) * t);

    forward = normalizedOrZero(velocity);
    // No facing to be had (never moved, or moving along the up axis): keep the last
    // rotation.
    const eng::Quat target = eng::lookRotation(forward, upward, lastRot);
    root.setRotation(nlerp(lastRot, target, t));
    lastRot = root.rotation();
}

} // namespace game
