#pragma once
// The ring probe that keeps the spider (and a walker leaning with the ground) on its
// surface: a ring of thin sphere casts around a point, each leaning a little outward
// from straight down the given up axis, cast twice from two origins. The probe's own
// centre and the given up take part in the average with weight 1, so a probe that hits
// nothing answers (point, up) and whatever asked stays where it is.
//
// No allocation: the ring is worked out one direction at a time and the answer is two
// vectors by value.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace game {

// One cast of the ring: a sphere of kRingCastRadius from `origin` along unit
// `direction` (zero when the ring direction has none), up to `distance`.
struct RingCast {
    eng::Vec3 origin{0};
    eng::Vec3 direction{0};
    float distance = 0;
};

// What a cast struck.
struct SurfaceHit {
    eng::Vec3 point{0};
    eng::Vec3 normal{0};
};

inline constexpr float kRingCastRadius = 0.01f;

// The answer of a probe: [0] the averaged point, [1] the averaged normal (not
// normalized).
using SurfacePoint = std::array<eng::Vec3, 2>;

// `v` scaled to length 1; zero when it is no longer than 0.00001.
inline eng::Vec3 normalizedOrZero(const eng::Vec3& v) {
    float len = glm::length(v);
    return len > 0.00001f ? v / len : eng::Vec3(0);
}

// Normalized interpolation of rotations along the short arc.
inline eng::Quat nlerp(const eng::Quat& from, const eng::Quat& to, float t) {
    const eng::Quat b = glm::dot(from, to) < 0 ? -to : to;
    const eng::Quat q = from * (1 - t) + b * t;
    const float len = glm::length(q);
    return len > 1e-12f ? q / len : from;
}

// The two casts of one ring direction `dir`.
inline std::array<RingCast, 2> ringCastsAlong(const eng::Vec3& point, const eng::Vec3& up, float halfRange,
                                              float offset1, float offset2, const eng::Vec3& dir) {
    // The direction's part across the up axis.
    eng::Vec3 flat = dir;
    const float upSq = glm::dot(up, up);
    if (!(upSq < std::numeric_limits<float>::denorm_min())) flat = dir - up * (glm::dot(up, dir) / upSq);
    const eng::Vec3 base = point - (dir + flat) * halfRange;
    const eng::Vec3 flatDir = normalizedOrZero(flat);
    const eng::Vec3 along = normalizedOrZero(dir);
    return {RingCast{base + flatDir * (offset1 / 100.0f), along, 2 * halfRange},
            RingCast{base + flatDir * (offset2 / 100.0f), along, 2 * halfRange}};
}

// The two casts of ring direction `i` of `rayAmount`: [0] from the origin shifted by
// `offset1` hundredths of a unit along the direction's flat part, [1] by `offset2`.
inline std::array<RingCast, 2> ringCasts(const eng::Vec3& point, const eng::Vec3& forward, const eng::Vec3& up,
                                         float halfRange, float eccentricity, float offset1, float offset2,
                                         int rayAmount, int i) {
    const eng::Vec3 right = eng::cross(up, forward);
    const float angle = (static_cast<float>(i) + 0.5f) * 6.2831855f / static_cast<float>(rayAmount);
    const eng::Vec3 dir = (right * std::cos(angle) + forward * std::sin(angle)) * eccentricity - up;
    return ringCastsAlong(point, up, halfRange, offset1, offset2, dir);
}

// The probe with any cast: `cast(const RingCast&, SurfaceHit&)` answers whether the
// cast struck something and where. Casts go in ring order, cast 1 before cast 2.
template <class Cast>
SurfacePoint closestPointWith(Cast&& cast, const eng::Vec3& point, const eng::Vec3& forward, const eng::Vec3& up,
                              float halfRange, float eccentricity, float offset1, float offset2, int rayAmount) {
    SurfacePoint result{point, up};
    int count = 1;
    for (int i = 0; i < rayAmount; ++i) {
        for (const RingCast& c :
             ringCasts(point, forward, up, halfRange, eccentricity, offset1, offset2, rayAmount, i)) {
            SurfaceHit hit;
            if (!cast(c, hit)) continue;
            result[0] += hit.point;
            result[1] += hit.normal;
            ++count;
        }
    }
    result[0] /= static_cast<float>(count);
    result[1] /= static_cast<float>(count);
    return result;
}

// One sphere cast against the world on the default raycast layers (every layer but
// "Ignore Raycast"), counted in surfaceCasts(). A cast with no direction finds nothing.
bool castSurface(const eng::Vec3& origin, float radius, const eng::Vec3& direction, float distance, SurfaceHit& hit);

// The ring probe against the world.
SurfacePoint GetClosestPoint(const eng::Vec3& point, const eng::Vec3& forward, const eng::Vec3& up, float halfRange,
                             float eccentricity, float offset1, float offset2, int rayAmount);

// Casts made through castSurface since the program started.
uint64_t surfaceCasts();

} // namespace game
