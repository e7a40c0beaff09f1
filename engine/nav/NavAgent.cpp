/*
 * Keeps an agent on a Detour path corridor and steers it along. setDestination() stores the goal,
 * then slides the corridor's end to it, searches at once through plan(), or leaves the search to
 * step(). step() lets sync() place the agent on a changed mesh, takes up outside moves of the
 * object, searches again if due, reads the next corners, derives the desired velocity and last
 * moves the object. The public queries share `State` with it and may place or plan too, through
 * sync().
 */
#include "engine/nav/NavAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Steering.h"

namespace eng {

namespace {
// Polygons a corridor can hold, and the size of the search's result buffer.
constexpr int kMaxPath = 256;
// Corners looked up per step for steering; the larger count below serves the exact path length.
constexpr int kCorners = 8;
constexpr int kAllCorners = 256;
constexpr float kInf = std::numeric_limits<float>::infinity();
// A moving destination is followed along the corridor while it moves less than this
// in a frame; further jumps plan afresh.
constexpr float kFollowJump = 1.0f;
// Seconds between tries at a goal that cannot be reached: doubling from the first to
// the last while it stays out of reach (a search that fails explores everything).
constexpr float kReplanPartialFirst = 0.5f, kReplanPartialLast = 4.0f;
constexpr float kRefresh = 2.0f; // seconds before a followed path is planned afresh
// Seconds between local shortenings of the corridor.
constexpr float kTopology = 0.5f;
constexpr float kMinReplan = 0.25f;  // seconds between searches for a goal that creeps
constexpr float kPartialJump = 5.0f; // an unreachable goal moved this far is tried at once

// Keeps NaN and infinite coordinates out of the mesh queries.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 vec(const float* p) { return Vec3(p[0], p[1], p[2]); }
} // namespace

// Reached through a pointer, so const methods such as remainingDistance() can place the agent and
// plan.
struct NavAgent::State {
    dtPathCorridor corridor;
    // The mesh generation the agent was last placed for; a difference from the world's makes
    // sync() place it again.
    uint32_t meshGen = 0;
    bool onMesh = false;
    // Limits the off-mesh error to one per mesh generation.
    bool reportedOff = false;
    bool hasDest = false;
    Vec3 dest{0};
    bool hasPath = false;
    NavPathStatus status = NavPathStatus::None;
    // The destination of the last search that gave a path; step() compares it with `dest` to see
    // how far the goal has drifted.
    Vec3 planDest{0};
    // Set when setDestination() puts a search off; plan() clears it.
    bool replanSoon = false;
    float partialWait = kReplanPartialFirst;
    float sincePlan = 0, sinceTopology = 0;
    Vec3 desired{0}, velocity{0};
    bool wrote = false;
    // The mesh point the agent last put its object at, without `baseOffset`. An object found
    // elsewhere was moved by something else.
    Vec3 lastWritten{0};
    // Remaining distance: exact when `known`; else worked out on demand.
    bool known = false;
    float remaining = kInf;
    Vec3 firstCorner{0};
    float beyondFirst = 0; // path length after the first corner
    Vec3 lastLegStart{0};  // where the straight run to the end starts, when known
    bool endIsFirst = false;
    // The corner after next seen in the last step: the next step tries to cut to it.
    bool hasShortcut = false;
    Vec3 shortcut{0};

    State() { corridor.init(kMaxPath); }
};

NavAgent::NavAgent() : st_(std::make_unique<State>()) {}

NavAgent::~NavAgent() {
    if (worldIndex_ >= 0)
        if (NavWorld* w = NavWorld::existing()) w->remove(*this);
}

// With the index at -1 the destructor leaves the world alone.
void NavAgent::worldGone() { worldIndex_ = -1; }

void NavAgent::onEnable() {
    if (NavWorld* w = NavWorld::get()) w->add(*this);
    st_->meshGen = 0; // placed afresh at the next step
}

void NavAgent::onDisable() {
    if (NavWorld* w = NavWorld::existing()) w->remove(*this);
    State& s = *st_;
    s.hasDest = false;
    s.hasPath = false;
    s.status = NavPathStatus::None;
    s.desired = s.velocity = Vec3(0);
    s.known = false;
}

// Clears the path state before looking for the mesh, so a failure leaves the agent cleanly off it.
// The destination stays, and callers plan again if there is one.
bool NavAgent::place(NavWorld& w, const Vec3& p) const {
    State& s = *st_;
    s.onMesh = false;
    s.hasPath = false;
    s.status = NavPathStatus::None;
    s.known = false;
    s.velocity = s.desired = Vec3(0);
    dtNavMeshQuery* q = w.query();
    if (!q || !finite(p)) return false;
    // Half the size of the search box: radius 0.5 and height 2 reach 1 m to each side and 2 m up
    // and down.
    const float reach = std::max(2 * radius, 1.0f);
    const float ext[3] = {reach, std::max(height, 1.0f), reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. Passing `&p.x` relies on x, y and z lying next to each other.
    if (dtStatusFailed(q->findNearestPoly(&p.x, ext, &w.filter(), &ref, nearest)) || !ref) {
        if (!s.reportedOff) {
            s.reportedOff = true;
            Log::error("NavAgent on '" + object().path() + "': not on the navigation mesh; it stands still");
        }
        return false;
    }
    s.corridor.reset(ref, nearest);
    s.onMesh = true;
    return true;
}

bool NavAgent::sync(NavWorld& w) const {
    State& s = *st_;
    if (s.meshGen == w.meshGeneration()) return s.onMesh;
    // Stored before placing, so a failed placement is not repeated every frame: the agent stays
    // off until the generation changes, it is enabled again or warp() succeeds.
    s.meshGen = w.meshGeneration();
    s.reportedOff = false;
    s.wrote = false;
    Vec3 p = object().position();
    p.y -= baseOffset;
    if (place(w, p) && s.hasDest) plan(w);
    return s.onMesh;
}

// Searches from the agent's polygon to the one nearest the destination. The old path is dropped
// first, so each early return leaves no path, and the timer restarts even on failure, which spaces
// the retries.
bool NavAgent::plan(NavWorld& w) const {
    State& s = *st_;
    s.sincePlan = 0;
    s.replanSoon = false;
    s.hasShortcut = false;
    s.known = false;
    s.hasPath = false;
    s.status = NavPathStatus::None;
    dtNavMeshQuery* q = w.query();
    if (!q || !s.onMesh || !s.hasDest) return false;
    const float reach = std::max(2 * radius, 1.0f);
    // Looks twice as far up and down as place() does, since a destination may sit well above or
    // below the floor.
    const float ext[3] = {reach, std::max(height, 1.0f) * 2, reach};
    dtPolyRef endRef = 0;
    float endPos[3];
    const dtPolyRef startRef = s.corridor.getFirstPoly();
    float startPos[3] = {s.corridor.getPos()[0], s.corridor.getPos()[1], s.corridor.getPos()[2]};
    if (dtStatusFailed(q->findNearestPoly(&s.dest.x, ext, &w.filter(), &endRef, endPos)) || !endRef) {
        s.corridor.reset(startRef, startPos);
        // The wait doubles before it is used: from 0.5 s it goes to 1, 2, then 4 and stays there
        // until a complete path resets it.
        s.partialWait = std::min(2 * s.partialWait, kReplanPartialLast);
        return false;
    }
    // One buffer per thread, shared by the agents; its contents matter only within this call.
    static thread_local std::vector<dtPolyRef> path(kMaxPath);
    int n = 0;
    q->findPath(startRef, endRef, startPos, endPos, &w.filter(), path.data(), &n, kMaxPath);
    if (n <= 0) {
        s.corridor.reset(startRef, startPos);
        s.partialWait = std::min(2 * s.partialWait, kReplanPartialLast);
        return false;
    }
    float target[3] = {endPos[0], endPos[1], endPos[2]};
    s.status = NavPathStatus::Complete;
    // The search stopped short of the goal's polygon, so the path ends at the point of its last
    // polygon closest to the goal.
    if (path[static_cast<size_t>(n - 1)] != endRef) {
        q->closestPointOnPoly(path[static_cast<size_t>(n - 1)], endPos, target, nullptr);
        s.status = NavPathStatus::Partial;
    }
    s.corridor.setCorridor(target, path.data(), n);
    s.partialWait =
        s.status == NavPathStatus::Partial ? std::min(2 * s.partialWait, kReplanPartialLast) : kReplanPartialFirst;
    s.hasPath = true;
    s.planDest = s.dest;
    return true;
}

bool NavAgent::setDestination(const Vec3& p) {
    State& s = *st_;
    if (!finite(p)) return false;
    const bool hadDest = s.hasDest;
    // Stored before the mesh checks, so that sync() can plan to it once the agent is placed.
    s.dest = p;
    s.hasDest = true;
    NavWorld* w = NavWorld::existing();
    if (!w || worldIndex_ < 0 || !sync(*w)) return false;
    if (!hadDest || !s.hasPath) return plan(*w);
    dtNavMeshQuery* q = w->query();
    const float reach = std::max(2 * radius, 1.0f);
    const float ext[3] = {reach, std::max(height, 1.0f) * 2, reach};
    dtPolyRef ref = 0;
    float goal[3];
    if (dtStatusFailed(q->findNearestPoly(&p.x, ext, &w->filter(), &ref, goal)) || !ref) return plan(*w);
    const Vec3 target = vec(s.corridor.getTarget());
    const float moved = glm::length(vec(goal) - target);
    if (moved < 0.01f) return true; // where the path already ends
    // Only a complete path is stretched this way: the end of a partial one is not at the goal.
    if (s.status == NavPathStatus::Complete && moved < kFollowJump) {
        // Slide the end of the corridor along the mesh; if it got there, no search.
        s.corridor.moveTargetPosition(goal, q, &w->filter());
        // The slide stops at the mesh's edges, so the end is read back and compared with the goal,
        // height left out.
        const Vec3 reached = vec(s.corridor.getTarget());
        if (glm::length(Vec3(reached.x - goal[0], 0, reached.z - goal[2])) < 0.05f) {
            // Only the last straight run changed length; the next step counts afresh.
            if (s.known) {
                // A last run growing from 5 m to 5.2 m adds 0.2 m to the remaining distance.
                const float delta = glm::length(reached - s.lastLegStart) - glm::length(target - s.lastLegStart);
                if (s.endIsFirst)
                    s.firstCorner = reached;
                else
                    s.beyondFirst = std::max(0.0f, s.beyondFirst + delta);
                s.remaining = std::max(0.0f, s.remaining + delta);
            }
            return true;
        }
        s.known = false;
    }
    // A goal that creeps where the corridor cannot follow (along a wall, into a
    // building) would otherwise cost a search every frame: small moves wait a little.
    if (s.status == NavPathStatus::Partial &&
        (glm::length(p - s.planDest) < kPartialJump || s.sincePlan < kMinReplan)) {
        s.replanSoon = true; // tried again on the partial-path schedule
        return true;
    }
    // Returns true while the path still leads to the earlier goal; step() searches once 0.25 s
    // have passed since the last search.
    if (moved < kFollowJump && s.sincePlan < kMinReplan) {
        s.replanSoon = true;
        return true;
    }
    return plan(*w);
}

Vec3 NavAgent::destination() const { return st_->hasDest ? st_->dest : object().position(); }

void NavAgent::resetPath() {
    State& s = *st_;
    s.hasDest = false;
    s.hasPath = false;
    s.status = NavPathStatus::None;
    s.known = false;
    s.desired = Vec3(0);
    if (s.onMesh) {
        float pos[3] = {s.corridor.getPos()[0], s.corridor.getPos()[1], s.corridor.getPos()[2]};
        // Shrinks the corridor to the agent's own polygon: still placed, with nothing to follow.
        s.corridor.reset(s.corridor.getFirstPoly(), pos);
    }
}

bool NavAgent::warp(const Vec3& p) {
    NavWorld* w = NavWorld::existing();
    if (!w || !finite(p)) return false;
    // Brings the generation up to date first; otherwise the next sync() would place the agent
    // again and undo this placement.
    sync(*w);
    State& s = *st_;
    if (!place(*w, p)) return false;
    const Vec3 at = vec(s.corridor.getPos());
    object().setPosition(at + Vec3(0, baseOffset, 0));
    // Recorded as the agent's own write, so step() does not take the warp for an outside move.
    s.lastWritten = at;
    s.wrote = true;
    if (s.hasDest) plan(*w);
    return true;
}

bool NavAgent::isOnNavMesh() const {
    NavWorld* w = NavWorld::existing();
    return w && isActiveAndEnabled() && worldIndex_ >= 0 && sync(*w);
}

bool NavAgent::hasPath() const { return isOnNavMesh() && st_->hasPath; }

NavPathStatus NavAgent::pathStatus() const { return hasPath() ? st_->status : NavPathStatus::None; }

// Adds up the straight runs between the corners of the whole corridor, for paths with more corners
// than step() looks at.
void NavAgent::computeRemaining(NavWorld& w) const {
    State& s = *st_;
    dtNavMeshQuery* q = w.query();
    if (!q) return;
    static thread_local std::vector<float> verts(kAllCorners * 3);
    static thread_local std::vector<unsigned char> flags(kAllCorners);
    static thread_local std::vector<dtPolyRef> polys(kAllCorners);
    const int n = s.corridor.findCorners(verts.data(), flags.data(), polys.data(), kAllCorners, q, &w.filter());
    Vec3 at = vec(s.corridor.getPos());
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        Vec3 c = vec(&verts[static_cast<size_t>(3 * i)]);
        sum += glm::length(c - at);
        at = c;
    }
    // Without the end flag the corners stop before the target, so the rest counts as one straight
    // line.
    if (n == 0 || !(flags[static_cast<size_t>(n - 1)] & DT_STRAIGHTPATH_END))
        sum += glm::length(vec(s.corridor.getTarget()) - at);
    s.remaining = sum;
    s.known = true;
}

float NavAgent::remainingDistance() const {
    if (!hasPath()) return kInf;
    if (!st_->known)
        if (NavWorld* w = NavWorld::existing()) computeRemaining(*w);
    // Still unknown when the world is gone or has no query.
    return st_->known ? st_->remaining : kInf;
}

Vec3 NavAgent::desiredVelocity() const { return isActiveAndEnabled() ? st_->desired : Vec3(0); }
Vec3 NavAgent::velocity() const { return isActiveAndEnabled() ? st_->velocity : Vec3(0); }
Vec3 NavAgent::nextPosition() const { return st_->onMesh ? vec(st_->corridor.getPos()) : object().position(); }

void NavAgent::step(NavWorld& w, float dt) {
    State& s = *st_;
    if (!sync(w)) {
        s.desired = s.velocity = Vec3(0);
        return;
    }
    dtNavMeshQuery* q = w.query();
    const dtQueryFilter* filter = &w.filter();
    // Written as a negated test so that NaN also becomes 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    // Follow the object when something else moved it.
    Vec3 obj = object().position();
    obj.y -= baseOffset;
    Vec3 pos = vec(s.corridor.getPos());
    // An object still within 0.1 mm of where the agent put it needs no correction. Without
    // `updatePosition` the object leads, so it is followed every step.
    if (!updatePosition || !s.wrote || glm::length(obj - s.lastWritten) > 1e-4f) {
        const Vec3 d = obj - pos;
        const float across = glm::length(Vec3(d.x, 0, d.z));
        // With radius 0.5 and height 2, more than 2 m across or 4 m up or down counts as a jump
        // and is placed afresh; less slides along the mesh.
        if (across > std::max(4 * radius, 2.0f) || std::fabs(d.y) > 2 * std::max(height, 1.0f)) {
            if (!place(w, obj)) return; // carried off the mesh
            if (s.hasDest) plan(w);
        } else if (across > 1e-5f || std::fabs(d.y) > 1e-3f) {
            s.corridor.movePosition(&obj.x, q, filter);
        }
        s.known = false;
    }

    s.sincePlan += dt;
    s.sinceTopology += dt;
    if (s.hasDest) {
        // Two schedules: a missing or partial path waits out the growing `partialWait`, a complete
        // one only the short delay after a search was put off.
        const bool unreachable = !s.hasPath || s.status == NavPathStatus::Partial;
        const bool retry = unreachable ? s.sincePlan > s.partialWait : s.replanSoon && s.sincePlan >= kMinReplan;
        // Sliding the end keeps a path valid but not short, so a goal over 1 m from the planned
        // one gets a new search after 2 s.
        const bool refresh = s.hasPath && s.sincePlan > kRefresh && glm::length(s.dest - s.planDest) > kFollowJump;
        if (retry || refresh) plan(w);
    }
    if (!s.hasPath) {
        s.desired = s.velocity = Vec3(0);
        return;
    }
    if (s.sinceTopology > kTopology) {
        s.sinceTopology = 0;
        // A local search that can straighten detours left by moving the corridor's ends.
        s.corridor.optimizePathTopology(q, filter);
    }

    float cv[kCorners * 3];
    unsigned char cf[kCorners];
    dtPolyRef cp[kCorners];
    // Cut towards last step's corner after next when it is in plain view now.
    if (s.hasShortcut) s.corridor.optimizePathVisibility(&s.shortcut.x, 30 * radius, q, filter);
    const int nc = s.corridor.findCorners(cv, cf, cp, kCorners, q, filter);
    s.hasShortcut = nc > 1;
    if (nc > 1) s.shortcut = vec(&cv[3]);
    // Read again, since movePosition() above may have changed it.
    pos = vec(s.corridor.getPos());
    if (nc > 0 && (cf[nc - 1] & DT_STRAIGHTPATH_END)) {
        // The distance is split at the first corner, because moving the agent changes only the run
        // up to it. Corners 3 m away and 4 m further give `beyondFirst` 4 and `remaining` 7.
        s.firstCorner = vec(cv);
        s.beyondFirst = 0;
        for (int i = 1; i < nc; ++i) s.beyondFirst += glm::length(vec(&cv[3 * i]) - vec(&cv[3 * (i - 1)]));
        s.remaining = glm::length(s.firstCorner - pos) + s.beyondFirst;
        s.known = true;
        s.endIsFirst = nc == 1;
        s.lastLegStart = nc >= 2 ? vec(&cv[3 * (nc - 2)]) : pos;
    } else if (nc == 0) {
        // No corner is left when the target is right at the agent, so the target stands in for
        // one.
        s.firstCorner = vec(s.corridor.getTarget());
        s.beyondFirst = 0;
        s.remaining = glm::length(s.firstCorner - pos);
        s.known = true;
        s.endIsFirst = true;
        s.lastLegStart = pos;
    } else {
        // The end is further than the corners looked at: straight on from the last one
        // is close enough to steer by; remainingDistance() works out the exact length.
        s.firstCorner = vec(cv);
        s.beyondFirst = 0;
        for (int i = 1; i < nc; ++i) s.beyondFirst += glm::length(vec(&cv[3 * i]) - vec(&cv[3 * (i - 1)]));
        s.beyondFirst += glm::length(vec(s.corridor.getTarget()) - vec(&cv[3 * (nc - 1)]));
        s.remaining = glm::length(s.firstCorner - pos) + s.beyondFirst;
        // The estimate in `remaining` still serves this step's braking, but remainingDistance()
        // must count for itself.
        s.known = false;
    }
    const float toStop = s.remaining - stoppingDistance;

    s.desired = Vec3(0);
    Vec3 dir = (nc > 0 ? vec(cv) : vec(s.corridor.getTarget())) - pos;
    // Steering is level; the height comes from the corridor.
    dir.y = 0;
    if (toStop > 1e-4f && glm::length(dir) > 1e-6f) {
        float top = std::max(speed, 0.0f);
        // The highest speed that can still stop in time, from v² = 2ad: acceleration 8 with 0.25 m
        // left allows 2 m/s, and a speed of 3.5 is cut from about 0.77 m on.
        if (autoBraking) top = std::min(top, std::sqrt(2 * std::max(acceleration, 0.1f) * toStop));
        s.desired = glm::normalize(dir) * top;
    }

    if (updatePosition) {
        Vec3 dv = s.desired - s.velocity;
        // Acceleration 8 over 0.02 s allows a change of 0.16 m/s per step.
        const float maxDv = std::max(acceleration, 0.0f) * dt;
        const float dvl = glm::length(dv);
        if (dvl > maxDv && dvl > 0) dv *= maxDv / dvl;
        s.velocity += dv;
        // Ends the last bit of motion at once; without `autoBraking` the velocity runs down at
        // `acceleration` instead.
        if (toStop <= 1e-4f && autoBraking) s.velocity = Vec3(0);
        Vec3 move = s.velocity * dt;
        const float ml = glm::length(move);
        // Keeps one long step from passing the stopping point: 0.07 m with 0.05 m left is cut to
        // 0.05.
        if (toStop > 0 && ml > toStop) move *= toStop / ml;
        if (ml > 0) {
            const Vec3 next = pos + move;
            // The corridor holds the move to the mesh, so the position reached can differ from
            // `next` and is read back.
            s.corridor.movePosition(&next.x, q, filter);
            pos = vec(s.corridor.getPos());
            // The rest of the path from the new position.
            s.remaining = glm::length(s.firstCorner - pos) + s.beyondFirst;
        }
        object().setPosition(pos + Vec3(0, baseOffset, 0));
        s.lastWritten = pos;
        s.wrote = true;
    } else {
        // Something else moves the object, so the wanted velocity is taken as the actual one.
        s.velocity = s.desired;
    }
    // Below 0.05 m/s the direction means little, so the object keeps its facing.
    if (updateRotation && glm::length(Vec3(s.velocity.x, 0, s.velocity.z)) > 0.05f)
        object().setRotation(turnTowards(object().rotation(), s.velocity, angularSpeed * dt));
}

} // namespace eng
