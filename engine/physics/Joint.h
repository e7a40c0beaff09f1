#pragma once
// Joints hold bodies together. A joint sits on an object with a RigidBody (its own
// body) and ties it to `connectedBody`, another RigidBody, or, with none, to the world
// where the joint stands. Ragdolls, hanging signs and tow ropes are made of them.
//
//   { "name": "ShinL", "components": [ { "type": "RigidBody" }, { "type": "CapsuleCollider" },
//       { "type": "HingeJoint", "connectedBody": "Ragdoll/LegL", "anchor": [0, 0.2, 0], "axis": [1, 0, 0],
//         "useLimits": true, "minAngle": -120, "maxAngle": 0 } ] }
//
// `anchor` and `axis` are in the own object's space. The joint takes hold at the first
// fixed step at which both bodies are in the world, and the way the two bodies stand
// then is its rest pose: its angles count from there and a distance joint keeps that
// distance unless told another. The rest pose is kept for good, so a ragdoll switched
// off and on again (or a body that left the world and came back) is held to the pose
// it was built in, not to the one it had fallen into. While either body is out of the
// world (disabled, its object inactive, destroyed) the joint lets go and waits; a
// connected body that is gone for good leaves the joint off. The settings are read when
// the joint takes hold; switch the component off and on to apply new ones.
//
// Bodies held by a joint do not collide with each other unless `enableCollision`.
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class RigidBody;
struct JointRec;

class Joint : public Component {
public:
    enum class Kind { Hinge, ConeTwist, Distance };

    ~Joint() override;

    Handle<RigidBody> connectedBody; // none: the world
    Vec3 anchor{0, 0, 0};            // in the own object's space
    Vec3 axis{1, 0, 0};              // in the own object's space: the hinge's or the twist's axis
    bool enableCollision = false;

    Kind kind() const { return kind_; }
    // Whether the joint holds in the world now (both bodies in it).
    bool holding() const;
    // Whether the rest pose has been taken (the joint held at least once).
    bool hasRestPose() const { return restKnown_; }
    // The own body's turn about `axis` from the rest pose, in degrees (hinges), and the
    // distance between the anchors now (every kind). 0 while not holding.
    float angle() const;
    float currentDistance() const;

    void onEnable() override;
    void onDisable() override;

protected:
    explicit Joint(Kind k) : kind_(k) {}
    template <class T> static void reflectJoint(Reflect<T>& r) {
        r.template field<Handle<RigidBody>>("connectedBody", &T::connectedBody)
            .template field<Vec3>("anchor", &T::anchor)
            .template field<Vec3>("axis", &T::axis)
            .template field<bool>("enableCollision", &T::enableCollision);
    }

private:
    friend struct PhysicsWorld::Impl;
    Kind kind_;
    JointRec* rec_ = nullptr; // owned by the world while registered
    PhysicsWorld* world_ = nullptr;
    // The rest pose: the joint's frame in each body's frame (the other's is in world
    // space for a joint to the world), and the rest distance.
    bool restKnown_ = false;
    bool builtWithBody_ = false; // the rest pose was taken against a connected body
    Vec3 restSelfOrigin_{0, 0, 0}, restOtherOrigin_{0, 0, 0};
    Quat restSelfBasis_{1, 0, 0, 0}, restOtherBasis_{1, 0, 0, 0};
    float restDistance_ = 0;
};

// Turns about one axis, optionally between two angles: knees, elbows, doors, gates.
// The angle is the own body's turn about `axis` (right-handed) from the rest pose.
class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(Kind::Hinge) {}
    bool useLimits = false;
    float minAngle = -45; // degrees, at most 0 for a rest pose inside the range
    float maxAngle = 45;

    static void reflect(Reflect<HingeJoint>& r) {
        reflectJoint(r);
        r.field("useLimits", &HingeJoint::useLimits)
            .field("minAngle", &HingeJoint::minAngle)
            .field("maxAngle", &HingeJoint::maxAngle);
    }
};

// A ball joint with limits, for shoulders, hips, the neck: `axis` (the twist axis, along
// the limb) may lean from its rest direction at most `swing1Limit` degrees by turning
// about `swingAxis` and `swing2Limit` degrees by turning about the axis square to both
// (an ellipse between them), and turn about itself at most `twistLimit` degrees either
// way. A limit of 0 locks that turn.
class ConeTwistJoint : public Joint {
public:
    ConeTwistJoint() : Joint(Kind::ConeTwist) {}
    Vec3 swingAxis{0, 1, 0}; // in the own object's space; made square to `axis`
    float swing1Limit = 45;  // degrees
    float swing2Limit = 45;
    float twistLimit = 30;

    static void reflect(Reflect<ConeTwistJoint>& r) {
        reflectJoint(r);
        r.field("swingAxis", &ConeTwistJoint::swingAxis)
            .field("swing1Limit", &ConeTwistJoint::swing1Limit)
            .field("swing2Limit", &ConeTwistJoint::swing2Limit)
            .field("twistLimit", &ConeTwistJoint::twistLimit);
    }
};

// Keeps `anchor` on the own body and `connectedAnchor` on the other (in the connected
// object's space; with no connected body, a point in the world) at `distance` apart: a
// rod, both ends free to turn. With `maxDistanceOnly` it is a rope: the ends may come
// closer, never further. A negative distance keeps the one they have when it takes hold.
class DistanceJoint : public Joint {
public:
    DistanceJoint() : Joint(Kind::Distance) {}
    Vec3 connectedAnchor{0, 0, 0};
    float distance = -1;
    bool maxDistanceOnly = false;

    static void reflect(Reflect<DistanceJoint>& r) {
        reflectJoint(r);
        r.field("connectedAnchor", &DistanceJoint::connectedAnchor)
            .field("distance", &DistanceJoint::distance)
            .field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly);
    }
};

} // namespace eng
