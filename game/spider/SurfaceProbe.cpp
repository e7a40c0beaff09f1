/*
 * Runs the ring probe against the physics world, passing castSurface() to closestPointWith() as
 * its cast, so that probe casts and direct ones share one running count.
 */
#include "game/spider/SurfaceProbe.h"

#include "engine/physics/Physics.h"

namespace game {

namespace {
uint64_t g_casts = 0;
}

bool castSurface(const eng::Vec3& origin, float radius, const eng::Vec3& direction, float distance, SurfaceHit& hit) {
    // normalizedOrZero() gives exactly zero for a direction too short to use, and such a cast is
    // left out of the count.
    if (direction == eng::Vec3(0)) return false;
    ++g_casts;
    eng::RaycastHit h;
    if (!eng::Physics::sphereCast(origin, radius, direction, &h, distance)) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    return true;
}

SurfacePoint GetClosestPoint(const eng::Vec3& point, const eng::Vec3& forward, const eng::Vec3& up, float halfRange,
                             float eccentricity, float offset1, float offset2, int rayAmount) {
    auto cast = [](const RingCast& c, SurfaceHit& hit) {
        return castSurface(c.origin, kRingCastRadius, c.direction, c.distance, hit);
    };
    return closestPointWith(cast, point, forward, up, halfRange, eccentricity, offset1, offset2, rayAmount);
}

uint64_t surfaceCasts() { return g_casts; }

} // namespace game
