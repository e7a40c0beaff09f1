#pragma once
// The third-person camera: it orbits a pivot above its target (the player) and looks
// over it. The look input turns it about the pivot (yaw freely, pitch between
// minVerticalAngle and maxVerticalAngle); `pivotOffset` is where the pivot sits
// relative to the target (turned with the camera's heading) and `camOffset` where the
// camera sits relative to the pivot (turned with the full aim). Behaviours may ask for
// other offsets for a while (setTargetOffsets) and reset them to the authored ones;
// the camera glides to new offsets at `smooth` per second. Something solid between the
// pivot and the camera pulls the camera in front of it at once; when it clears, the
// camera eases back out at the same rate. While its target is switched off the camera
// is left where it is (another mover may take it over).
//
//   { "name": "MainCamera", "tag": "MainCamera", "components": [
//       { "type": "Camera" }, { "type": "OrbitCamera", "target": "Player" } ] }
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class OrbitCamera : public Component {
public:
    Handle<SceneObject> target;
    Vec3 pivotOffset{0, 1.7f, 0};
    Vec3 camOffset{0, 0.3f, -3.0f};
    float smooth = 10;
    // Degrees per second at full deflection of the look axes (a second stick or a drag
    // area publishes them).
    float horizontalAimingSpeed = 180;
    float verticalAimingSpeed = 90;
    std::string lookHorizontalAxis = "Mouse X";
    std::string lookVerticalAxis = "Mouse Y";
    float maxVerticalAngle = 30;  // degrees above level
    float minVerticalAngle = -60; // degrees below level (negative)
    LayerMask collisionMask{Layers::defaultRaycastMask()};
    float collisionMargin = 0.2f; // kept between the camera and what it is pulled in by
    // The camera's own size for that test: a sphere, so the near plane's corners stay
    // out of walls and thin gaps (between branches, beside a post) do not let it through.
    float collisionRadius = 0.3f;

    // Angles in degrees: heading about world up (0 looks along +Z) and pitch above level.
    float horizontalAngle() const { return angleH_; }
    float verticalAngle() const { return angleV_; }
    void setAngles(float horizontal, float vertical);
    void addLook(float horizontalDegrees, float verticalDegrees) {
        setAngles(angleH_ + horizontalDegrees, angleV_ + verticalDegrees);
    }

    // Offsets the camera glides to until reset; `customOffsets` tells them apart.
    void setTargetOffsets(const Vec3& pivot, const Vec3& cam);
    void resetTargetOffsets();
    bool customOffsets() const { return customOffsets_; }
    Vec3 targetPivotOffset() const { return targetPivot_; }
    Vec3 targetCamOffset() const { return targetCam_; }

    // A behaviour's pitch limit (flying looks further up) and back to the authored one.
    void setMaxVerticalAngle(float degrees);
    void resetMaxVerticalAngle() { setMaxVerticalAngle(defaultMaxVerticalAngle_); }
    float defaultMaxVerticalAngle() const { return defaultMaxVerticalAngle_; }

    // Behind the target, level, at the target offsets, placed at once (after a teleport).
    void ResetView();

    static void reflect(Reflect<OrbitCamera>& r) {
        r.field("target", &OrbitCamera::target)
            .field("pivotOffset", &OrbitCamera::pivotOffset)
            .field("camOffset", &OrbitCamera::camOffset)
            .field("smooth", &OrbitCamera::smooth)
            .field("horizontalAimingSpeed", &OrbitCamera::horizontalAimingSpeed)
            .field("verticalAimingSpeed", &OrbitCamera::verticalAimingSpeed)
            .field("lookHorizontalAxis", &OrbitCamera::lookHorizontalAxis)
            .field("lookVerticalAxis", &OrbitCamera::lookVerticalAxis)
            .field("maxVerticalAngle", &OrbitCamera::maxVerticalAngle)
            .field("minVerticalAngle", &OrbitCamera::minVerticalAngle)
            .field("collisionMask", &OrbitCamera::collisionMask)
            .field("collisionMargin", &OrbitCamera::collisionMargin)
            .field("collisionRadius", &OrbitCamera::collisionRadius)
            .op<SceneObject*>("SetTarget", &OrbitCamera::SetTarget)
            .op("ResetTargetOffsets", &OrbitCamera::resetTargetOffsets)
            .op("ResetMaxVerticalAngle", &OrbitCamera::resetMaxVerticalAngle)
            .op("ResetView", &OrbitCamera::ResetView);
    }

    void SetTarget(SceneObject* t) { target = t; }

    void onCreate() override;
    void start() override;
    void lateUpdate() override;

private:
    void place(bool snap);

    float angleH_ = 0, angleV_ = 0;
    Vec3 defaultPivot_{0, 1.7f, 0}, defaultCam_{0, 0.3f, -3.0f};
    Vec3 targetPivot_{0, 1.7f, 0}, targetCam_{0, 0.3f, -3.0f};
    Vec3 smoothPivot_{0, 1.7f, 0}, smoothCam_{0, 0.3f, -3.0f};
    float defaultMaxVerticalAngle_ = 30;
    bool customOffsets_ = false;
    float distance_ = -1; // how far out the camera sits now (-1: not placed yet)
};

} // namespace eng
