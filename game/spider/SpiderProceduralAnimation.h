#pragma once
// Steps a spider's legs with no walk cycle. It sits on the spider's body, a child of
// the root that SpiderController keeps on the surface. Each leg has a foot target (a
// child of the body) that the leg's rig reaches for (TwoBoneIK). Feet stay planted
// in the world while the body moves; when one foot lags too far behind where it should
// be (its rest place under the body, pushed ahead by the motion), that foot alone
// steps: a foothold is found by casting onto the surface ahead, and the foot travels
// there over `smoothness` + 1 fixed steps on a straight line lifted by a sine arc.
// The body tilts to the plane of feet 0 to 3 (ordered so that cross(f0 - f1, f2 - f3)
// points away from the surface).
//
// Feet that are not stepping are put back on their footholds at the end of every
// fixed step too, after the body's tilt, so neither the tilt nor a foot that waits its
// turn drags a planted foot along. A spider deactivated in the middle of a step
// forgets the step when it comes back and plants each foot where its target stands.
#include <vector>

#include "engine/core/Registry.h"
#include "game/spider/SurfaceProbe.h"

namespace game {

class SpiderProceduralAnimation : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> legTargets;
    float stepSize = 0.15f;
    int smoothness = 8; // a step takes smoothness + 1 calls; a negative one counts as 0
    float stepHeight = 0.15f;
    float sphereCastRadius = 0.125f;
    bool bodyOrientation = true;
    float raycastRange = 1.5f;

    // Run-time state (shown in the dump).
    std::vector<eng::Vec3> defaultLegPositions;
    std::vector<eng::Vec3> lastLegPositions;
    eng::Vec3 lastBodyUp{0, 1, 0};
    std::vector<bool> legMoving;
    int nbLegs = 0;
    eng::Vec3 velocity{0};
    eng::Vec3 lastVelocity{0};
    eng::Vec3 lastBodyPos{0};
    float velocityMultiplier = 15;

    // A sphere of sphereCastRadius from point + up x halfRange x 0.5 along -up, up to
    // 2 x halfRange: (hit point, hit normal), or (point, zero) on a miss.
    SurfacePoint MatchToSurfaceFromAbove(const eng::Vec3& point, float halfRange, const eng::Vec3& up) const;

    // The leg stepping now, or -1.
    int steppingLeg() const { return stepping_; }

    static void reflect(eng::Reflect<SpiderProceduralAnimation>& r) {
        r.field("legTargets", &SpiderProceduralAnimation::legTargets)
            .field("stepSize", &SpiderProceduralAnimation::stepSize)
            .field("smoothness", &SpiderProceduralAnimation::smoothness)
            .field("stepHeight", &SpiderProceduralAnimation::stepHeight)
            .field("sphereCastRadius", &SpiderProceduralAnimation::sphereCastRadius)
            .field("bodyOrientation", &SpiderProceduralAnimation::bodyOrientation)
            .field("raycastRange", &SpiderProceduralAnimation::raycastRange)
            .field("defaultLegPositions", &SpiderProceduralAnimation::defaultLegPositions)
            .field("lastLegPositions", &SpiderProceduralAnimation::lastLegPositions)
            .field("lastBodyUp", &SpiderProceduralAnimation::lastBodyUp)
            .field("legMoving", &SpiderProceduralAnimation::legMoving)
            .field("nbLegs", &SpiderProceduralAnimation::nbLegs)
            .field("velocity", &SpiderProceduralAnimation::velocity)
            .field("lastVelocity", &SpiderProceduralAnimation::lastVelocity)
            .field("lastBodyPos", &SpiderProceduralAnimation::lastBodyPos)
            .field("velocityMultiplier", &SpiderProceduralAnimation::velocityMultiplier);
    }

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

private:
    eng::Routine PerformStep(int index, eng::Vec3 targetPoint);
    eng::SceneObject* target(int i) const;
    void plantFeet();

    bool ready_ = false;
    int stepping_ = -1;
    eng::Vec3 steppingFoot_{0};      // where the stepping foot's routine put it last
    std::vector<eng::Vec3> desired_; // per leg, kept so a step allocates nothing
};

// A negative step smoothness counts as 0.
int stepWeight(int smoothness);

// Where a stepping foot is on call `i` (1 to smoothness) of its step: `i`/(smoothness
// + 1) of the straight way from `start` to `target`, lifted along unit `up` by `height`
// x sin(pi x i/(smoothness + 1)).
eng::Vec3 stepPosition(const eng::Vec3& start, const eng::Vec3& target, const eng::Vec3& up, float height, int i,
                       int smoothness);

} // namespace game
