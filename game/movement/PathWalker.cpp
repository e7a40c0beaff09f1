/*
 * Turns the character towards its waypoint in fixed steps, moves it along its level heading and
 * sets it on the ground. The per-frame update passes the outcome to the animator through
 * `walking`. Each step clears that flag first, so a walker without a goal or a level heading
 * animates as standing.
 */
#include "game/movement/PathWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/spider/SpiderMover.h"

namespace game {

void PathWalker::start() {
    if (!animator.get()) animator = object().getComponentInChildren<eng::Animator>();
    if (waypoint < 0 || waypoint >= static_cast<int>(waypoints.size())) waypoint = 0;
}

void PathWalker::fixedUpdate() {
    eng::SceneObject& o = object();
    const float dt = eng::Time::deltaTime();
    eng::Vec3 position = o.position();
    walking = false;

    eng::SceneObject* goal = nextWaypoint(waypoints, waypoint, loop, position, reachDistance, true);
    if (!goal) return;

    // Turn about its own up axis, so any lean stays.
    const eng::Vec3 up = o.up();
    // A negative `turnSpeed` counts as zero, since std::clamp needs its lower bound no higher than
    // its upper. At 120 degrees a second, a 0.02 s step turns at most 2.4 degrees.
    const float most = glm::radians(std::max(turnSpeed, 0.0f)) * dt;
    const float turn = std::clamp(angleAbout(o.forward(), goal->position() - position, up), -most, most);
    if (turn != 0) o.setRotation(glm::angleAxis(turn, up) * o.rotation());

    eng::Vec3 level = o.forward();
    level.y = 0;
    if (!(glm::length(level) > 1e-4f)) return;
    position += glm::normalize(level) * (speed * dt);
    walking = speed > 0;

    eng::RaycastHit hit;
    if (eng::Physics::raycast(position + eng::Vec3(0, climb, 0), eng::Vec3(0, -1, 0), &hit, climb + drop, groundLayers))
        position.y = hit.point.y;
    o.setPosition(position);
}

void PathWalker::update() {
    if (eng::Animator* a = animator.get()) a->setFloat(speedParameter, walking ? speed : 0.0f);
}

} // namespace game
