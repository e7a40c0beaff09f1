#pragma once
// A character that walks the navigation mesh to a destination.
//
//   { "type": "NavAgent", "speed": 3.5, "stoppingDistance": 1 }
//
// Each frame, at its start: the agent takes its object's position (kept on the mesh:
// it slides along the mesh's edges; an object moved far away is placed afresh), works
// out the corners of its path and the velocity it wants: towards the next corner at
// `speed`, slowing to stop at `stoppingDistance` from the end when `autoBraking`.
// With `updatePosition` it moves its object itself, reaching that velocity at
// `acceleration`, and turns it to face where it goes at `angularSpeed` when
// `updateRotation`; without, something else moves the object (AICharacterControl
// does, along desiredVelocity()).
//
// A destination that cannot be reached gives a partial path towards it, ending at
// about the nearest reachable point (the search's best guess, within a metre or so);
// it is tried again now and then, less often the longer it stays out of reach. Paths follow a moving destination
// cheaply and are planned afresh when it jumps.
//
// remainingDistance() is the length of the rest of the path, to the destination (or
// to the end of a partial path). It is +infinity when there is no path: no
// destination yet, the destination or the agent is off the mesh, the scene has no
// mesh, or the agent is disabled (disabling drops the path; setDestination after
// enabling plans a new one).
#include <limits>
#include <memory>

#include "engine/core/Registry.h"

namespace eng {

class NavWorld;

enum class NavPathStatus { None, Complete, Partial };

class NavAgent : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120; // degrees per second
    float stoppingDistance = 0;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0; // the object's pivot above the mesh
    bool updatePosition = true;
    bool updateRotation = true;

    // False when there is no mesh, the agent is off it, or no point of the mesh is near
    // the destination; the destination is kept and tried when the agent is placed.
    bool setDestination(const Vec3& p);
    Vec3 destination() const;
    void resetPath();
    // Puts the agent (and its object) at the nearest point of the mesh.
    bool warp(const Vec3& p);

    bool isOnNavMesh() const;
    bool hasPath() const;
    NavPathStatus pathStatus() const;
    float remainingDistance() const;
    Vec3 desiredVelocity() const;
    Vec3 velocity() const;
    // Where the agent is on the mesh (its object may be elsewhere without updatePosition).
    Vec3 nextPosition() const;

    void SetSpeed(float v) { speed = v; }
    void SetStoppingDistance(float v) { stoppingDistance = v; }
    void SetDestination(SceneObject* o) {
        if (o) setDestination(o->position());
    }
    void ResetPath() { resetPath(); }

    static void reflect(Reflect<NavAgent>& r) {
        r.field("speed", &NavAgent::speed)
            .field("acceleration", &NavAgent::acceleration)
            .field("angularSpeed", &NavAgent::angularSpeed)
            .field("stoppingDistance", &NavAgent::stoppingDistance)
            .field("autoBraking", &NavAgent::autoBraking)
            .field("radius", &NavAgent::radius)
            .field("height", &NavAgent::height)
            .field("baseOffset", &NavAgent::baseOffset)
            .field("updatePosition", &NavAgent::updatePosition)
            .field("updateRotation", &NavAgent::updateRotation)
            .op<float>("SetSpeed", &NavAgent::SetSpeed)
            .op<float>("SetStoppingDistance", &NavAgent::SetStoppingDistance)
            .op<SceneObject*>("SetDestination", &NavAgent::SetDestination)
            .op("ResetPath", &NavAgent::ResetPath);
    }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavWorld;
    struct State;

    void step(NavWorld& w, float dt);
    void worldGone();
    // Places the agent again when the world's mesh changed; false when it is not on one.
    bool sync(NavWorld& w) const;
    bool place(NavWorld& w, const Vec3& p) const;
    bool plan(NavWorld& w) const;
    void computeRemaining(NavWorld& w) const;

    std::unique_ptr<State> st_; // Detour's side of the agent
    int worldIndex_ = -1;
};

} // namespace eng
