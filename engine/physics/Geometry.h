#pragma once
// Plain geometry the queries rely on, each shape in its own frame (centre at the
// origin, axes its own). Signed distances: negative inside, zero on the surface.
#include "engine/core/Math.h"

namespace eng {

float boxSignedDistance(const Vec3& halfExtents, const Vec3& p);
float sphereSignedDistance(float radius, const Vec3& p);
// A capsule whose core segment runs from -halfSegment to +halfSegment along `axis`.
float capsuleSignedDistance(float radius, float halfSegment, int axis, const Vec3& p);

// The capsule's core half length for a tip-to-tip height (never negative).
float capsuleHalfSegment(float radius, float height);

// Where a moving ball first touches a shape: a ball of radius `r` whose centre runs from
// `o` along unit direction `d` for up to `maxT`, against a shape in its own frame. A
// ball that already touches or overlaps the shape at the start finds nothing (queries
// do not see what they start in), nor does one that reaches it only beyond `maxT`.
struct SweepTouch {
    float t = 0;          // along the way, 0..maxT
    Vec3 normal{0, 1, 0}; // of the shape's surface, towards the ball
    Vec3 point{0, 0, 0};  // on the shape's surface
};
bool sweepSphere(const Vec3& o, const Vec3& d, float maxT, float r, float radius, SweepTouch& touch);
bool sweepCapsule(const Vec3& o, const Vec3& d, float maxT, float r, float radius, float halfSegment, int axis,
                  SweepTouch& touch);
bool sweepBox(const Vec3& o, const Vec3& d, float maxT, float r, const Vec3& halfExtents, SweepTouch& touch);
// A triangle (either side) given by its corners; one with no area is never touched.
bool sweepTriangle(const Vec3& o, const Vec3& d, float maxT, float r, const Vec3& a, const Vec3& b, const Vec3& c,
                   SweepTouch& touch);

} // namespace eng
