#include "engine/kits/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace eng {

namespace {

Quat yawOf(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

// Pitch up is a negative turn about the right axis (+X turns the forward axis down).
Quat aimOf(float yaw, float pitch) { return yawOf(yaw) * glm::angleAxis(glm::radians(-pitch), kRight); }

} // namespace

void OrbitCamera::onCreate() {
    defaultPivot_ = targetPivot_ = smoothPivot_ = pivotOffset;
    defaultCam_ = targetCam_ = smoothCam_ = camOffset;
    defaultMaxVerticalAngle_ = maxVerticalAngle;
}

void OrbitCamera::start() { ResetView(); }

void OrbitCamera::setAngles(float horizontal, float vertical) {
    angleH_ = std::fmod(horizontal, 360.0f);
    const float lo = std::min(minVerticalAngle, maxVerticalAngle);
    angleV_ = std::clamp(vertical, lo, maxVerticalAngle);
}

void OrbitCamera::setTargetOffsets(const Vec3& pivot, const Vec3& cam) {
    targetPivot_ = pivot;
    targetCam_ = cam;
    customOffsets_ = true;
}

void OrbitCamera::resetTargetOffsets() {
    targetPivot_ = defaultPivot_;
    targetCam_ = defaultCam_;
    customOffsets_ = false;
}

void OrbitCamera::setMaxVerticalAngle(float degrees) {
    maxVerticalAngle = degrees;
    setAngles(angleH_, angleV_);
}

void OrbitCamera::ResetView() {
    const SceneObject* t = target.get();
    const Vec3 f = (t ? t : &object())->forward();
    setAngles((f.x != 0 || f.z != 0) ? glm::degrees(std::atan2(f.x, f.z)) : 0.0f, 0);
    place(true);
}

void OrbitCamera::lateUpdate() {
    const float dt = Time::deltaTime();
    addLook(Input::axis(lookHorizontalAxis) * horizontalAimingSpeed * dt,
            Input::axis(lookVerticalAxis) * verticalAimingSpeed * dt);
    place(false);
}

void OrbitCamera::place(bool snap) {
    // The limit may have changed since the last look input.
    setAngles(angleH_, angleV_);
    const float t = snap ? 1.0f : std::clamp(smooth * Time::deltaTime(), 0.0f, 1.0f);
    smoothPivot_ = glm::mix(smoothPivot_, targetPivot_, t);
    smoothCam_ = glm::mix(smoothCam_, targetCam_, t);

    // A target switched off (the player replaced by a ragdoll, say) lets the camera go:
    // whatever else moves it then has it to itself.
    const SceneObject* t0 = target.get();
    if (!t0 || !t0->activeInHierarchy()) return;
    const Quat aim = aimOf(angleH_, angleV_);
    const Vec3 pivot = t0->position() + yawOf(angleH_) * smoothPivot_;
    Vec3 at = pivot + aim * smoothCam_;

    // Keep the pivot in view: stop in front of whatever stands in between, at once;
    // ease back out once it is clear.
    const Vec3 back = at - pivot;
    const float reach = glm::length(back);
    float clear = reach;
    RaycastHit hit;
    if (reach > 1e-4f && Physics::sphereCast(pivot, std::max(collisionRadius, 0.0f), back, &hit, reach, collisionMask))
        clear = std::max(0.0f, hit.distance - collisionMargin);
    distance_ = (snap || clear < distance_ || distance_ < 0) ? clear : glm::mix(distance_, clear, t);
    if (reach > 1e-4f) at = pivot + back / reach * std::min(distance_, reach);

    object().setPosition(at);
    object().setRotation(aim);
}

} // namespace eng
