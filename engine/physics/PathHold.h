#pragma once
// Holds a body on an authored curve: a water slide's sliding body rides the trough
// without a free body having to stay inside a half-pipe mesh. The curve runs through
// the children of `path`, in order (a smooth spline through them). While its body is
// kinematic the hold waits where it is; once the body is dynamic it slides: gravity
// along the curve's tangent speeds it up, friction against the curve (gravity across
// it times `friction`) and `drag` slow it, it never runs backwards, and it faces along
// the tangent. Past the curve's end it lets go: the body keeps its speed along the
// last tangent, is free under physics from then on, and `onRelease` fires once.
//
//   { "type": "PathHold", "path": "Slide1/Curve", "friction": 0.05 }
#include <vector>

#include "engine/core/Hook.h"
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace eng {

// A curve through points, measured along its length: a Catmull-Rom spline sampled
// `samplesPerSpan` times between each pair of points. Fewer than two points give an
// empty curve (length 0, everything at the one point or the origin).
class PathCurve {
public:
    PathCurve() = default;
    explicit PathCurve(const std::vector<Vec3>& points, int samplesPerSpan = 12);

    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    bool empty() const { return samples_.size() < 2; }
    // The point `s` along the curve, `s` clamped into 0..length.
    Vec3 pointAt(float s) const;
    // The unit direction of travel at `s` (+Z for an empty curve).
    Vec3 tangentAt(float s) const;

private:
    size_t spanAt(float s) const;
    std::vector<Vec3> samples_;
    std::vector<float> lengths_; // along the curve to each sample
};

// The speed after `dt` on a curve whose tangent is `tangent`: gravity's part along it
// speeds up or slows, friction (gravity's part across it times `friction`) slows a
// moving body and holds a still one on a gentle slope, `drag` takes that fraction of
// the speed per second. Never below 0 nor above `maxSpeed`.
float pathSpeedAfter(float speed, const Vec3& gravity, const Vec3& tangent, float friction, float drag, float maxSpeed,
                     float dt);

class PathHold : public Component {
public:
    Handle<SceneObject> path; // its children are the curve's points
    float friction = 0.05f;   // against the curve, as a fraction of gravity across it
    float drag = 0.0f;        // fraction of the speed lost per second
    float maxSpeed = 30.0f;
    float startSpeed = 0.0f;
    Hook onRelease;

    // Run time.
    float distance = 0; // along the curve
    float speed = 0;
    bool holding = true;

    const PathCurve& curve() const { return curve_; }
    // Reads the curve from `path` again and puts the body at its start, held and still.
    void Restart();

    void start() override;
    void fixedUpdate() override;

    static void reflect(Reflect<PathHold>& r) {
        r.field("path", &PathHold::path)
            .field("friction", &PathHold::friction)
            .check([](float f) { return f >= 0; }, "friction is 0 or more")
            .field("drag", &PathHold::drag)
            .check([](float d) { return d >= 0; }, "drag is 0 or more")
            .field("maxSpeed", &PathHold::maxSpeed)
            .check([](float m) { return m >= 0; }, "the top speed is 0 or more")
            .field("startSpeed", &PathHold::startSpeed)
            .hook("onRelease", &PathHold::onRelease)
            .field("distance", &PathHold::distance)
            .field("speed", &PathHold::speed)
            .field("holding", &PathHold::holding)
            .op("Restart", &PathHold::Restart);
    }

private:
    void readCurve();
    void place();
    PathCurve curve_;
    Handle<RigidBody> body_;
};

} // namespace eng
