/*
 * Slides a body along a smooth curve by arc length. The curve is sampled once into points with
 * running lengths, which turn a distance into a position and a tangent. Each fixed step feeds the
 * tangent at the current distance into the speed rule, advances the distance and puts the body
 * there, until the end is reached and the body is let go. The curve and body are looked up in
 * start, so that must run first.
 */
#include "engine/physics/PathHold.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace eng {

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the way between.
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

} // namespace

PathCurve::PathCurve(const std::vector<Vec3>& points, int samplesPerSpan) {
    const int n = static_cast<int>(points.size());
    if (n == 1) samples_.push_back(points[0]);
    if (n < 2) return;
    const int per = std::max(1, samplesPerSpan);
    // Clamping repeats the end points, so the first and last spans have the outer neighbours the
    // spline needs.
    auto at = [&](int i) { return points[std::clamp(i, 0, n - 1)]; };
    samples_.push_back(points[0]);
    for (int i = 0; i + 1 < n; ++i)
        for (int k = 1; k <= per; ++k)
            samples_.push_back(catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / per));
    // Points authored on top of each other would make a span of no length.
    std::vector<Vec3> kept{samples_[0]};
    // Compares with the last kept sample, not the previous one, so a run of tiny steps still adds
    // up to a kept point.
    for (size_t i = 1; i < samples_.size(); ++i)
        if (glm::distance(samples_[i], kept.back()) > 1e-5f) kept.push_back(samples_[i]);
    samples_ = std::move(kept);
    lengths_.assign(1, 0.0f);
    for (size_t i = 1; i < samples_.size(); ++i)
        lengths_.push_back(lengths_.back() + glm::distance(samples_[i - 1], samples_[i]));
}

size_t PathCurve::spanAt(float s) const {
    // The span [i, i + 1] holding s.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
    // With lengths 0, 1, 3, s = 1 gives span 1; s = 3 would give 2 and is cut back to 1, the last
    // span. Needs at least two samples, or the subtraction below wraps.
    size_t i = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
    return std::min(i, samples_.size() - 2);
}

Vec3 PathCurve::pointAt(float s) const {
    if (samples_.empty()) return Vec3(0);
    if (empty()) return samples_[0];
    s = std::clamp(s, 0.0f, length());
    const size_t i = spanAt(s);
    const float span = lengths_[i + 1] - lengths_[i];
    const float t = span > 0 ? (s - lengths_[i]) / span : 0.0f;
    return glm::mix(samples_[i], samples_[i + 1], t);
}

Vec3 PathCurve::tangentAt(float s) const {
    if (empty()) return kForward;
    const size_t i = spanAt(std::clamp(s, 0.0f, length()));
    return glm::normalize(samples_[i + 1] - samples_[i]);
}

float pathSpeedAfter(float speed, const Vec3& gravity, const Vec3& tangent, float friction, float drag, float maxSpeed,
                     float dt) {
    const float along = glm::dot(gravity, tangent);
    // With gravity 10 down a 30 degree slope, along is 5 and across about 8.66; friction 0.05 then
    // leaves about 4.57 of speed gained per second.
    const float across = glm::length(gravity - along * tangent);
    float grip = friction * across; // what friction can take away this second
    float v = speed;
    if (v <= 0 && along <= grip) return 0; // held still on a gentle slope
    v += (along - grip) * dt;
    // The cap keeps a large drag or step from turning the speed negative.
    v -= v * std::min(1.0f, drag * dt);
    return std::clamp(v, 0.0f, maxSpeed);
}

void PathHold::readCurve() {
    std::vector<Vec3> points;
    // Child positions are copied, so moving them later changes nothing until Restart.
    if (SceneObject* p = path.get())
        for (const auto& c : p->children()) points.push_back(c->position());
    curve_ = PathCurve(points);
}

void PathHold::start() {
    body_ = object().getComponent<RigidBody>();
    readCurve();
    speed = std::max(0.0f, startSpeed);
    // The distance is left as set, so a hold can begin partway along.
    if (holding) place();
}

void PathHold::Restart() {
    readCurve();
    distance = 0;
    speed = std::max(0.0f, startSpeed);
    holding = true;
    place();
}

void PathHold::place() {
    if (curve_.empty()) return;
    const Vec3 p = curve_.pointAt(distance);
    const Vec3 t = curve_.tangentAt(distance);
    const Quat q = lookRotation(t, kUp, object().rotation());
    if (RigidBody* b = body_.get()) {
        b->setPosition(p);
        b->setRotation(q);
        if (!b->isKinematic()) {
            // Gives the body the speed it slides at, though the next step places it anew.
            b->setVelocity(t * speed);
            b->setAngularVelocity(Vec3(0));
        }
    } else {
        object().setPosition(p);
        object().setRotation(q);
    }
}

void PathHold::fixedUpdate() {
    RigidBody* b = body_.get();
    if (!holding || !b || curve_.empty()) return;
    if (b->isKinematic()) return; // waits, seated, until it is let slide
    const float dt = Time::fixedDeltaTime();
    const Vec3 g = b->useGravity() ? Physics::gravity() : Vec3(0);
    speed = pathSpeedAfter(speed, g, curve_.tangentAt(distance), friction, drag, maxSpeed, dt);
    distance += speed * dt;
    if (distance >= curve_.length()) {
        distance = curve_.length();
        // Cleared before the hook runs, so a Restart called from onRelease is not undone.
        holding = false;
        b->setVelocity(curve_.tangentAt(distance) * speed);
        onRelease();
        return;
    }
    place();
}

} // namespace eng
