#pragma once
// The crossbow's aiming camera. Every frame it casts the camera's centre ray (up to
// 1000 m) and keeps the point struck as the aimed point; the fire button (bound when it
// starts, in place of any other code handler) looses a bolt from the spawn point, turned
// as the camera is, towards the point under the centre ray, or, with nothing under it,
// along the ray to the point 1000 m out. The bolt slows the game and holds the camera at
// its follow target while it flies; wait() lets the camera go 1 s of game time later.
//
//   { "name": "AimCamera", "components": [ {"type": "Camera"}, {"type": "OrbitCamera", ...},
//       {"type": "CameraFollow", "target": "Pier/ShotView", "enabled": false},
//       {"type": "RayCastFromCamera", "Bolt": "Bolt", "BoltSpawn": "Pier/CrossBow/Spawn",
//        "FireButton": "/Canvas/HUD/CrossBow/Fire"} ] }
//
// `Bolt` names the bolt's prefab (an ArrowMover and a rigid body on its root). The
// follow is the CameraFollow on the camera's own object. The newest camera created is
// the one bolts talk to (CameraRay). A camera put away before its follow ended lets go
// at once, as it would have a second later.
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class RayCastFromCamera : public eng::Component {
public:
    static inline eng::Handle<RayCastFromCamera> CameraRay;

    std::string Bolt;                                     // the bolt's prefab
    eng::Handle<eng::SceneObject> BoltSpawn;              // where bolts are made
    eng::Vec3 HitLocation{0, 0, 0};                       // the last point the centre ray met
    eng::Handle<eng::SceneObject> CameraOriginalPosition; // not used
    bool fire = false;                                    // not used
    eng::Handle<eng::Image> Cross;                        // the cross-hair; not used
    eng::Handle<eng::Button> FireButton;

    static constexpr float kReach = 1000;
    static constexpr float kFollowHoldSeconds = 1;

    // Looses a bolt at the aimed point.
    void CrossBowFire();
    // Switches the follow off 1 s of game time from now.
    void wait();
    void CameraOridinalPosition() { setFollowing(false); }
    // The camera follow on this camera's object, on or off (nothing without one).
    void setFollowing(bool on);
    // Whether the centre ray met something at the last look.
    bool aimed() const { return aimed_; }

    void onCreate() override { CameraRay = this; }
    void start() override;
    void update() override { aim(); }
    void onDisable() override;

    static void reflect(eng::Reflect<RayCastFromCamera>& r) {
        r.field("Bolt", &RayCastFromCamera::Bolt)
            .field("BoltSpawn", &RayCastFromCamera::BoltSpawn)
            .field("HitLocation", &RayCastFromCamera::HitLocation)
            .field("CameraOriginalPosition", &RayCastFromCamera::CameraOriginalPosition)
            .field("fire", &RayCastFromCamera::fire)
            .field("Cross", &RayCastFromCamera::Cross)
            .field("FireButton", &RayCastFromCamera::FireButton)
            .op("CrossBowFire", &RayCastFromCamera::CrossBowFire)
            .op("wait", &RayCastFromCamera::wait)
            .op("CameraOridinalPosition", &RayCastFromCamera::CameraOridinalPosition);
    }

private:
    void aim();
    eng::Routine followOffLater();

    bool aimed_ = false;
    int pendingRelease_ = 0; // wait() calls whose second has not passed
};

} // namespace game
