/*
 * Casts the aim ray and then reads the W key on each update, so a wall found by the ray can lift
 * the player in that same frame. `TouchingWall` carries the result from the ray to the lift.
 */
#include "game/movement/WallClimbScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/movement/RopePull.h"
#include "game/movement/Target.h"

namespace game {

void WallClimbScript::Shoot() {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Ray ray = cam->screenPointToRay(rope::screenCentre(eng::Camera::screenSize()));
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(ray.origin, ray.direction, &hit, eng::kInfinity, targetLayer)) return;
    const eng::SceneObject* o = hit.object();
    if (!o) return;
    eng::Log::info(o->name());
    // The ray only ever sets the flag; clearing it is left to update().
    if (o->getComponent<Target>()) TouchingWall = true;
}

void WallClimbScript::update() {
    Shoot();
    if (TouchingWall && eng::Input::key(eng::KeyCode::W)) {
        // At the default 3.3 m/s, a 0.02 s frame lifts by 0.066 m.
        object().translate(eng::kUp * eng::Time::deltaTime() * UpwardSpeed);
        if (eng::RigidBody* rb = object().getComponent<eng::RigidBody>()) {
            rb->setKinematic(false);
            rb->setVelocity(eng::Vec3(0));
        }
        TouchingWall = false;
    }
    if (eng::Input::keyUp(eng::KeyCode::W)) {
        if (eng::RigidBody* rb = object().getComponent<eng::RigidBody>()) rb->setKinematic(false);
        TouchingWall = false;
    }
}

} // namespace game
