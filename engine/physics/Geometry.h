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

} // namespace eng
