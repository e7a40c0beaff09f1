/*
 * Plants, steps and levels a spider from how far its feet lag behind their rest places.
 * fixedUpdate() picks at most one foot to step, holds the others at lastLegPositions and hands the
 * chosen one to the PerformStep() routine, which stores the new foothold there on landing.
 * legMoving[0] is one lock for all legs, while stepping_ and steppingFoot_ tell plantFeet() where
 * the moving foot belongs. start() has to fill the per-leg arrays first, and ready_ holds the
 * other callbacks back until it has.
 */
#include "game/spider/SpiderProceduralAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/SceneObject.h"

namespace game {

int stepWeight(int smoothness) { return smoothness > 0 ? smoothness : 0; }

eng::Vec3 stepPosition(const eng::Vec3& start, const eng::Vec3& target, const eng::Vec3& up, float height, int i,
                       int smoothness) {
    const float calls = static_cast<float>(stepWeight(smoothness) + 1);
    const float t = std::clamp(static_cast<float>(i) / calls, 0.0f, 1.0f);
    // With smoothness 8 and height 0.15, call 3 is 3/9 of the way along and lifted by 0.15 x
    // sin(60 degrees), about 0.13.
    return glm::mix(start, target, t) + up * (height * std::sin(3.1415927f * static_cast<float>(i) / calls));
}

namespace {

// `v` with its part along unit `up` taken out.
eng::Vec3 acrossUp(const eng::Vec3& v, const eng::Vec3& up) { return v - up * glm::dot(up, v); }

// The body's frame, worked out once for all its feet (each foot's own position and
// setPosition would walk up the hierarchy again).
struct BodyFrame {
    const eng::SceneObject* body;
    // toWorld has to stay declared before toBody, which is computed from it. Both are snapshots,
    // so a frame made before the body turns is stale afterwards.
    glm::mat4 toWorld, toBody;
    explicit BodyFrame(const eng::SceneObject& b)
        : body(&b), toWorld(b.localToWorld()), toBody(glm::affineInverse(toWorld)) {}
    eng::Vec3 world(const eng::Vec3& local) const { return eng::Vec3(toWorld * eng::Vec4(local, 1)); }
    // The matrices only fit a direct child of the body; a foot parented elsewhere goes through its
    // own world position.
    eng::Vec3 footAt(const eng::SceneObject& foot) const {
        return foot.parent() == body ? world(foot.localPosition()) : foot.position();
    }
    void putFoot(eng::SceneObject& foot, const eng::Vec3& at) const {
        if (foot.parent() == body)
            foot.setLocalPosition(eng::Vec3(toBody * eng::Vec4(at, 1)));
        else
            foot.setPosition(at);
    }
};

} // namespace

eng::SceneObject* SpiderProceduralAnimation::target(int i) const {
    if (i < 0 || i >= static_cast<int>(legTargets.size())) return nullptr;
    return legTargets[static_cast<size_t>(i)].get();
}

SurfacePoint SpiderProceduralAnimation::MatchToSurfaceFromAbove(const eng::Vec3& point, float halfRange,
                                                                const eng::Vec3& up) const {
    SurfaceHit hit;
    // With halfRange 1.5 the sphere starts 0.75 above the point and can travel 3, ending 2.25
    // below it.
    if (castSurface(point + up * halfRange * 0.5f, sphereCastRadius, -up, 2 * halfRange, hit))
        return {hit.point, hit.normal};
    // The zero normal is how fixedUpdate() recognises a miss.
    return {point, eng::Vec3(0)};
}

void SpiderProceduralAnimation::start() {
    eng::SceneObject& body = object();
    lastBodyUp = body.up();
    nbLegs = static_cast<int>(legTargets.size());
    const size_t n = legTargets.size();
    defaultLegPositions.assign(n, eng::Vec3(0));
    lastLegPositions.assign(n, body.position());
    legMoving.assign(n, false);
    desired_.assign(n, eng::Vec3(0));
    for (int i = 0; i < nbLegs; ++i) {
        eng::SceneObject* t = target(i);
        if (!t) continue;
        // Rest places are kept in the body's space, so they move and tilt with it; footholds are
        // kept in world space.
        defaultLegPositions[i] = t->parent() == &body ? t->localPosition() : body.inverseTransformPoint(t->position());
        lastLegPositions[i] = t->position();
    }
    lastBodyPos = body.position();
    stepping_ = -1;
    ready_ = true;
}

void SpiderProceduralAnimation::onEnable() {
    if (!ready_) return; // the first time: start() sets everything up
    // Back after a deactivation (which stopped any step under way) or a disable (which
    // did not): no step is under way any more, and each foot stands where it is.
    stopAllRoutines();
    stepping_ = -1;
    std::fill(legMoving.begin(), legMoving.end(), false);
    for (int i = 0; i < nbLegs && i < static_cast<int>(lastLegPositions.size()); ++i)
        if (eng::SceneObject* t = target(i)) lastLegPositions[i] = t->position();
    // Otherwise the distance covered while switched off would count as one step's motion.
    lastBodyPos = object().position();
}

void SpiderProceduralAnimation::fixedUpdate() {
    if (!ready_) return;
    eng::SceneObject& body = object();
    eng::SceneObject* root = body.parent();
    const int s = stepWeight(smoothness);
    // The arrays are public and can change size after start(), so the shortest one bounds the
    // loops below.
    const int legs = std::min<int>(nbLegs, static_cast<int>(std::min({legTargets.size(), defaultLegPositions.size(),
                                                                      lastLegPositions.size(), desired_.size()})));
    const BodyFrame frame(body);
    const eng::Vec3 bodyPos = frame.world(eng::Vec3(0));
    const eng::Vec3 bodyUp = body.up();

    velocity = (bodyPos - lastBodyPos + lastVelocity * static_cast<float>(s)) / static_cast<float>(s + 1);
    if (glm::length(velocity) < 0.000025f)
        velocity = lastVelocity;
    else
        lastVelocity = velocity;
    // Velocity is a displacement per fixed step, so the default multiplier of 15 looks 15 steps
    // ahead.
    const eng::Vec3 ahead = velocity * velocityMultiplier;

    // The foot lagging most behind where it should be, if any lags more than a step.
    int chosen = -1;
    // Starting at stepSize makes it the threshold as well; on a tie the lower leg index wins.
    float worst = stepSize;
    for (int i = 0; i < legs; ++i) {
        desired_[i] = frame.world(defaultLegPositions[i]);
        if (!target(i)) continue;
        // Height along the body's up axis is left out, so rising or sinking alone sets off no
        // step.
        float error = glm::length(acrossUp(desired_[i] + ahead - lastLegPositions[i], bodyUp));
        if (error > worst) {
            worst = error;
            chosen = i;
        }
    }

    const bool busy = !legMoving.empty() && legMoving[0];
    for (int j = 0; j < legs; ++j) {
        // A foot that lags most but must wait for the step under way stays planted too.
        if (j == chosen && !(busy && j != stepping_)) continue;
        if (eng::SceneObject* t = target(j)) frame.putFoot(*t, lastLegPositions[j]);
    }

    if (chosen >= 0 && !busy && !legMoving.empty()) {
        eng::SceneObject* foot = target(chosen);
        // Moving 0.01 per step gives 0.15, so the aim passes the rest place by 15% of the foot's
        // gap to it.
        const float overshoot = std::clamp(glm::length(velocity) * velocityMultiplier, 0.0f, 1.5f);
        const eng::Vec3 aim = desired_[chosen] + overshoot * (desired_[chosen] - frame.footAt(*foot)) + ahead;
        const eng::Vec3 probe = aim + ahead; // the motion counted twice, as the step leans ahead
        const eng::Vec3 rootUp = root ? root->up() : bodyUp;
        // The front cast runs down and forward along the motion, the back one down and backward.
        // At 0.01 per step across the up axis the front one leans 45 degrees.
        const SurfacePoint front =
            MatchToSurfaceFromAbove(probe, raycastRange, normalizedOrZero(rootUp - velocity * 100.0f));
        const SurfacePoint back = MatchToSurfaceFromAbove(probe, raycastRange * (1 + glm::length(velocity)),
                                                          normalizedOrZero(rootUp + velocity * 75.0f));
        // Set before the routine starts: with smoothness 0 PerformStep() never waits and clears
        // the flag in its first run, so setting it afterwards could leave it stuck.
        legMoving[0] = true;
        // A front miss falls back to the back cast, and if that missed too, its point is the probe
        // position itself.
        const eng::Vec3 foothold = glm::dot(front[1], front[1]) >= 1e-10f ? front[0] : back[0];
        startRoutine(PerformStep(chosen, foothold));
    }

    lastBodyPos = bodyPos;

    if (nbLegs >= 4 && bodyOrientation && legs >= 4) {
        eng::SceneObject *f0 = target(0), *f1 = target(1), *f2 = target(2), *f3 = target(3);
        if (f0 && f1 && f2 && f3) {
            // Parallel spans give a zero normal, which with a positive smoothness shortens the
            // blended up but keeps its direction.
            const eng::Vec3 normal = normalizedOrZero(
                eng::cross(frame.footAt(*f0) - frame.footAt(*f1), frame.footAt(*f2) - frame.footAt(*f3)));
            const float t = std::clamp(1.0f / static_cast<float>(s + 1), 0.0f, 1.0f);
            const eng::Vec3 up = lastBodyUp + (normal - lastBodyUp) * t;
            const eng::Vec3 rootForward = root ? root->forward() : body.forward();
            body.setRotation(eng::lookRotation(rootForward, up, body.rotation()));
            lastBodyUp = body.up();
        }
    }

    plantFeet();
}

void SpiderProceduralAnimation::plantFeet() {
    const BodyFrame frame(object()); // after the tilt
    const int legs = std::min<int>(nbLegs, static_cast<int>(lastLegPositions.size()));
    for (int j = 0; j < legs; ++j) {
        eng::SceneObject* t = target(j);
        if (!t) continue;
        // The tilt carries child feet along, so the stepping foot is put back on its latest arc
        // point too.
        frame.putFoot(*t, j == stepping_ ? steppingFoot_ : lastLegPositions[j]);
    }
}

// targetPoint is taken by value because the routine can outlive the caller's local across its
// waits.
eng::Routine SpiderProceduralAnimation::PerformStep(int index, eng::Vec3 targetPoint) {
    if (index < 0 || index >= static_cast<int>(lastLegPositions.size())) {
        // The caller has already taken the lock, so leaving without releasing it would stop all
        // further steps.
        if (!legMoving.empty()) legMoving[0] = false;
        co_return;
    }
    stepping_ = index;
    const eng::Vec3 start = lastLegPositions[index];
    const int s = stepWeight(smoothness);
    for (int i = 1; i <= s; ++i) {
        steppingFoot_ = stepPosition(start, targetPoint, object().up(), stepHeight, i, s);
        if (eng::SceneObject* foot = target(index)) foot->setPosition(steppingFoot_);
        co_await eng::nextFixedStep();
    }
    steppingFoot_ = targetPoint;
    if (eng::SceneObject* foot = target(index)) foot->setPosition(targetPoint);
    // Written only on landing, so the old foothold stands until then. The index is checked again
    // because the array may have been resized during the waits.
    if (index < static_cast<int>(lastLegPositions.size())) lastLegPositions[index] = targetPoint;
    if (!legMoving.empty()) legMoving[0] = false;
    stepping_ = -1;
}

} // namespace game
