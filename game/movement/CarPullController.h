#pragma once
// Pulling against a car: while the pull key is held a ray from the aim point looks for
// a car (the cross-hair turns red on one), and while the move key is held too this
// object's body is pushed steadily away from the car it aims at.
//
//   { "type": "CarPullController", "raycastSource": "Player/Aim", "crosshairImage": "Canvas/Crosshair",
//     "pullForce": 10 }   the cars carry the tag "Car"
#include "engine/core/Registry.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"

namespace game {

class CarPullController : public eng::Component {
public:
    eng::Handle<eng::SceneObject> raycastSource; // the ray starts here, along its forward axis
    eng::Handle<eng::Image> crosshairImage;
    eng::Vec4 hitColor{1, 0, 0, 1};
    eng::Vec4 defaultColor{1, 1, 1, 1};
    eng::KeyCode pullButton = eng::KeyCode::Space;
    eng::KeyCode moveButton = eng::KeyCode::M;
    float pullForce = 10; // N
    bool isPulling = false;
    bool isMoving = false;
    eng::Handle<eng::RigidBody> carRigidbody; // this object's body, at start

    static void reflect(eng::Reflect<CarPullController>& r) {
        r.field("raycastSource", &CarPullController::raycastSource)
            .field("crosshairImage", &CarPullController::crosshairImage)
            .field("hitColor", &CarPullController::hitColor)
            .field("defaultColor", &CarPullController::defaultColor)
            .field("pullButton", &CarPullController::pullButton)
            .field("moveButton", &CarPullController::moveButton)
            .field("pullForce", &CarPullController::pullForce)
            .field("isPulling", &CarPullController::isPulling)
            .field("isMoving", &CarPullController::isMoving);
    }

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void tint(const eng::Vec4& c);
};

} // namespace game
