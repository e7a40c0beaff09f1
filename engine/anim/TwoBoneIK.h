#pragma once
// A two-segment limb (hip, knee, foot) that reaches for a target. Every late step the
// limb starts again from the pose it had when it started and turns the root bone, then
// the joint bone, so that the tip lands on the target, the joint bending towards the
// pole hint (or, with no hint, the way it bends in its rest pose). A target out of
// reach straightens the limb and points it at the target; one too close folds it as
// far as its segment lengths allow.
//
//   { "type": "TwoBoneIK", "root": "Body/Leg0", "joint": "Body/Leg0/Knee",
//     "tip": "Body/Leg0/Knee/Foot", "target": "Body/Foot0", "pole": "Body/Pole0" }
//
// The bones are scene objects: `joint` a descendant of `root`, `tip` one of `joint`.
// A missing bone or target leaves the limb as it is.
#include "engine/core/Registry.h"

namespace eng {

// The rotation that turns direction `from` onto direction `to` along the shortest arc
// (a half turn about some perpendicular when they are opposite; none when either is
// zero).
Quat rotationBetween(const Vec3& from, const Vec3& to);

// Where the joint of a limb goes: root at `a`, segments `l1` (root to joint) and `l2`
// (joint to tip), reaching for `target`, bending towards `bend` (any vector off the
// root-target line; its part across that line is what counts). `reach` gets the point
// the tip can get to: the target itself when it is within reach.
Vec3 twoBoneJoint(const Vec3& a, float l1, float l2, const Vec3& target, const Vec3& bend, Vec3* reach = nullptr);

class TwoBoneIK : public Component {
public:
    Handle<SceneObject> root, joint, tip, target, pole;

    // Solves now (the late step does it every frame).
    void solve();

    static void reflect(Reflect<TwoBoneIK>& r) {
        r.field("root", &TwoBoneIK::root)
            .field("joint", &TwoBoneIK::joint)
            .field("tip", &TwoBoneIK::tip)
            .field("target", &TwoBoneIK::target)
            .field("pole", &TwoBoneIK::pole);
    }

    void start() override;
    void lateUpdate() override { solve(); }

private:
    bool rested_ = false;
    Quat restRoot_{1, 0, 0, 0}, restJoint_{1, 0, 0, 0};
};

} // namespace eng
