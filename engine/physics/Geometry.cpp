/*
 * Measures signed distances to boxes, balls and capsules, and finds where a ball moving along a
 * line first touches one of these or a triangle. The sweeps shrink the ball to its centre and grow
 * the target by the ball's radius r instead, which leaves a ray to test. They need d of unit
 * length, so that t is the distance travelled. A ball that overlaps the target at the start gives
 * no touch, and touch is written only when the result is true.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float boxSignedDistance(const Vec3& half, const Vec3& p) {
    // q is how far p lies beyond the faces on each axis, negative within them. For half (1, 1, 1),
    // p = (3, 0, 0) gives q = (2, -1, -1) and a distance of 2; p = (0.5, 0, 0) gives -0.5, the
    // depth below the nearest face.
    Vec3 q = glm::abs(p) - half;
    float outside = glm::length(glm::max(q, Vec3(0)));
    float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.f);
    return outside + inside;
}

float sphereSignedDistance(float radius, const Vec3& p) { return glm::length(p) - radius; }

float capsuleSignedDistance(float radius, float halfSegment, int axis, const Vec3& p) {
    if (axis < 0 || axis > 2) axis = 1;
    Vec3 onSegment(0);
    // The nearest point of the core segment: the other two coordinates stay 0, and clamping along
    // the axis stops at the end balls' centres.
    onSegment[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    return glm::length(p - onSegment) - radius;
}

// Half the distance between the end balls' centres. Radius 0.5 and height 2 give 0.5; a height
// below the diameter would go negative, and 0 makes it a ball.
float capsuleHalfSegment(float radius, float height) { return std::max(0.f, height * 0.5f - radius); }

namespace {

// The first t >= 0 at which o + d t enters the ball of radius R round `centre`, for an
// o outside it.
bool enterBall(const Vec3& o, const Vec3& d, const Vec3& centre, float R, float& t) {
    const Vec3 m = o - centre;
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - R * R;
    if (c <= 0 || b >= 0) return false; // inside, or heading away
    // The quadratic t*t + 2*b*t + c = 0 with its leading factor left out, which holds only for a
    // unit d.
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// The same for the capsule of radius R round the segment a-b: the earliest entry into
// its side or either end ball.
bool enterCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float R, float& t) {
    bool found = false;
    float best = 0, ti = 0;
    if (enterBall(o, d, a, R, ti)) found = true, best = ti;
    if (enterBall(o, d, b, R, ti) && (!found || ti < best)) found = true, best = ti;
    const Vec3 ab = b - a;
    const float len = glm::length(ab);
    if (len > 1e-7f) {
        const Vec3 u = ab / len;
        const Vec3 w = o - a;
        // With the parts along the axis removed, the side becomes a circle of radius R in the
        // plane across it. These vectors are not of unit length, so this quadratic keeps its
        // factor A.
        const Vec3 dp = d - u * glm::dot(d, u), wp = w - u * glm::dot(w, u);
        const float A = glm::dot(dp, dp), B = glm::dot(wp, dp), C = glm::dot(wp, wp) - R * R;
        // A near 0 means moving parallel to the axis, where only the end balls can be entered; the
        // other two tests demand a start outside the endless cylinder and a movement towards it.
        if (A > 1e-12f && C > 0 && B < 0) {
            const float disc = B * B - A * C;
            if (disc >= 0) {
                ti = (-B - std::sqrt(disc)) / A;
                // The cylinder has no ends, so a hit counts only between a and b; beyond them the
                // end balls decide.
                const float along = glm::dot(w + d * ti, u);
                if (ti >= 0 && along >= 0 && along <= len && (!found || ti < best)) found = true, best = ti;
            }
        }
    }
    if (found) t = best;
    return found;
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    // A segment without length, or with NaN in it, counts as its first point, which avoids
    // dividing by zero.
    if (!(l2 > 0)) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / l2, 0.f, 1.f);
}

// Fills `touch` for a ball centred at `centre` touching the surface at `onSurface`.
void touchAt(float t, const Vec3& centre, const Vec3& onSurface, const Vec3& fallbackNormal, SweepTouch& touch) {
    touch.t = t;
    touch.point = onSurface;
    const Vec3 n = centre - onSurface;
    const float len = glm::length(n);
    // With the centre practically on the surface, as for a ball of radius 0, the difference gives
    // no direction, so the caller's normal is used.
    touch.normal = len > 1e-7f ? n / len : fallbackNormal;
}

Vec3 closestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n) {
    // On the face when the point's foot lies inside every edge; else on the nearest edge.
    const Vec3 foot = p - n * glm::dot(p - a, n);
    // n must be the unit normal that matches the winding a, b, c; with the opposite one these edge
    // tests would turn round.
    if (glm::dot(cross(b - a, foot - a), n) >= 0 && glm::dot(cross(c - b, foot - b), n) >= 0 &&
        glm::dot(cross(a - c, foot - c), n) >= 0)
        return foot;
    Vec3 best = closestOnSegment(p, a, b);
    for (const Vec3& q : {closestOnSegment(p, b, c), closestOnSegment(p, c, a)})
        if (glm::length(p - q) < glm::length(p - best)) best = q;
    return best;
}

} // namespace

bool sweepSphere(const Vec3& o, const Vec3& d, float maxT, float r, float radius, SweepTouch& touch) {
    float t = 0;
    // Example: o = (0, 0, 5), d = (0, 0, -1), radius 1 and r 0.5 give b = -5, c = 22.75 and t = 5
    // - 1.5 = 3.5. The centre stops at z = 1.5 and the touch point is at z = 1.
    if (!enterBall(o, d, Vec3(0), radius + r, t) || t > maxT) return false;
    const Vec3 centre = o + d * t;
    const float len = glm::length(centre);
    const Vec3 n = len > 1e-7f ? centre / len : -d;
    touch.t = t;
    touch.normal = n;
    touch.point = n * radius;
    return true;
}

bool sweepCapsule(const Vec3& o, const Vec3& d, float maxT, float r, float radius, float halfSegment, int axis,
                  SweepTouch& touch) {
    if (axis < 0 || axis > 2) axis = 1;
    // Checked against the whole capsule first: enterCapsule tests its parts one by one, and a
    // start inside one part could still enter another.
    if (capsuleSignedDistance(radius, halfSegment, axis, o) < r) return false;
    Vec3 a(0), b(0);
    a[axis] = -halfSegment;
    b[axis] = halfSegment;
    float t = 0;
    if (!enterCapsule(o, d, a, b, radius + r, t) || t > maxT) return false;
    const Vec3 centre = o + d * t;
    const Vec3 core = closestOnSegment(centre, a, b);
    const float len = glm::length(centre - core);
    const Vec3 n = len > 1e-7f ? (centre - core) / len : -d;
    touch.t = t;
    touch.normal = n;
    // The grown capsule has radius + r, but the touch lies on the real surface, radius away from
    // the core.
    touch.point = core + n * radius;
    return true;
}

bool sweepBox(const Vec3& o, const Vec3& d, float maxT, float r, const Vec3& half, SweepTouch& touch) {
    if (boxSignedDistance(half, o) < r) return false;
    // First the box grown by r on every side: the rounded box lies inside it.
    const Vec3 e = half + Vec3(r);
    float tmin = 0, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces the division would blow up; the path is either between
        // them all the way or never.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The path is inside the grown box only while it is between all three pairs of faces: from
        // the latest entry to the earliest exit.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // Where it enters that box says which part of the rounded box it can meet: a face,
    // an edge's capsule, or the capsules of a corner's three edges.
    const Vec3 p = o + d * tmin;
    int outside = 0, count = 0;
    // For half (1, 1, 1) and r 0.5, entering at (1.5, 1.2, 0) sets the bits of x and y: count is
    // 2, and only the edge along z is tested.
    for (int i = 0; i < 3; ++i)
        if (p[i] < -half[i] || p[i] > half[i]) outside |= 1 << i, ++count;
    float t = tmin;
    if (count >= 2) {
        Vec3 corner;
        for (int i = 0; i < 3; ++i) corner[i] = p[i] < 0 ? -half[i] : half[i];
        bool found = false;
        for (int i = 0; i < 3; ++i) {
            // Edges along an axis the entry point lies within; at a corner, all three.
            if (count == 2 && (outside & (1 << i))) continue;
            Vec3 a = corner, b = corner;
            a[i] = -half[i];
            b[i] = half[i];
            float ti = 0;
            if (enterCapsule(o, d, a, b, r, ti) && (!found || ti < t)) found = true, t = ti;
        }
        if (!found || t > maxT) return false;
    }
    const Vec3 centre = o + d * t;
    // Clamping the centre to the real box gives its nearest point, which serves faces, edges and
    // corners alike.
    touchAt(t, centre, glm::clamp(centre, -half, half), -d, touch);
    return true;
}

bool sweepTriangle(const Vec3& o, const Vec3& d, float maxT, float r, const Vec3& a, const Vec3& b, const Vec3& c,
                   SweepTouch& touch) {
    const Vec3 cr = cross(b - a, c - a);
    const float area = glm::length(cr);
    // A triangle without area has no normal to work with; the negated test turns NaN away too.
    if (!(area > 1e-12f)) return false;
    const Vec3 n = cr / area;
    if (glm::length(o - closestOnTriangle(o, a, b, c, n)) < r) return false;
    const float h = glm::dot(o - a, n);
    const Vec3 side = h >= 0 ? n : -n; // the face the ball comes from
    bool found = false;
    float best = 0;
    Vec3 bestPoint(0);
    const float towards = glm::dot(d, side);
    if (towards < 0) {
        // The time until the centre is r away from the plane: 5 above it, with r 1 and heading
        // straight down, gives 4. The foot is then the point where the ball meets the plane.
        const float t = (std::fabs(h) - r) / -towards;
        const Vec3 foot = o + d * t - side * r;
        if (t >= 0 && glm::dot(cross(b - a, foot - a), n) >= 0 && glm::dot(cross(c - b, foot - b), n) >= 0 &&
            glm::dot(cross(a - c, foot - c), n) >= 0)
            found = true, best = t, bestPoint = foot;
    }
    // The edges are tested as well, for a ball that meets the plane outside the triangle but still
    // catches its rim; the earliest touch wins.
    const Vec3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Vec3& e0 = *corners[i];
        const Vec3& e1 = *corners[(i + 1) % 3];
        float t = 0;
        if (enterCapsule(o, d, e0, e1, r, t) && (!found || t < best)) {
            found = true;
            best = t;
            bestPoint = closestOnSegment(o + d * t, e0, e1);
        }
    }
    // A touch at distance 0 is not reported, so a ball resting against the triangle is free to
    // move off.
    if (!found || best > maxT || !(best > 0)) return false;
    touchAt(best, o + d * best, bestPoint, side, touch);
    return true;
}

} // namespace eng
