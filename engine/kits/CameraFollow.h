#pragma once
// Puts its object (a camera) at its target's position every frame while enabled, after
// everything else has moved (late step). Switching the component off leaves the
// camera where it is; with no target (or the target gone) it stays put.
//
//   { "name": "AimCamera", "components": [ { "type": "CameraFollow", "target": "Bolt/CameraPoint", "enabled": false } ]
//   }
#include "engine/core/Registry.h"

namespace eng {

class CameraFollow : public Component {
public:
    Handle<SceneObject> target;
    Vec3 offset{0, 0, 0};       // added in world space
    bool matchRotation = false; // also take the target's rotation

    void SetTarget(SceneObject* t) { target = t; }
    void SetFollowing(bool on) { setEnabled(on); }

    static void reflect(Reflect<CameraFollow>& r) {
        r.field("target", &CameraFollow::target)
            .field("offset", &CameraFollow::offset)
            .field("matchRotation", &CameraFollow::matchRotation)
            .op<SceneObject*>("SetTarget", &CameraFollow::SetTarget)
            .op<bool>("SetFollowing", &CameraFollow::SetFollowing);
    }

    void lateUpdate() override;
};

} // namespace eng
