/*
 * Keeps the scene's current navigation mesh, answers queries on it and steps the agents. When a
 * scene changes, sceneChanged gathers the geometry and settings of its active surfaces and passes
 * them to build, which takes a mesh from a small cache or makes a new one; use then installs it
 * with a fresh query object. `mesh_` and `query_` are set or cleared together, so the query
 * methods test only `query_`. Agents sit in an unordered list and each stores its own index, which
 * has to be updated whenever an entry moves.
 */
#include "engine/nav/NavWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFlags.h"
#include "engine/nav/NavSurface.h"

namespace eng {

namespace {
// Search nodes a query may use, then the longest path in polygons and the most corners returned.
constexpr int kQueryNodes = 8192;
constexpr int kMaxPath = 512;
constexpr int kMaxCorners = 256;
} // namespace

NavWorld::NavWorld() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kNavWalkFlag);
    filter_->setExcludeFlags(0);
}

NavWorld::~NavWorld() {
    dtFreeNavMeshQuery(query_);
    // Agents outliving the world (they never do in a runtime) must not call back.
    for (const Handle<NavAgent>& h : agents_)
        if (NavAgent* a = h.get()) a->worldGone();
}

// Creates the service on first use, whereas existing() only looks it up and may return null while
// a runtime is running.
NavWorld* NavWorld::get() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (NavWorld* w = rt->service<NavWorld>()) return w;
    return rt->addService(std::make_unique<NavWorld>());
}

NavWorld* NavWorld::existing() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<NavWorld>() : nullptr;
}

// Replaces the mesh, or drops it when given null. The generation rises in either case, so a holder
// of an older number can tell that its path belongs to a previous mesh. If the query cannot be set
// up, the mesh is dropped as well.
void NavWorld::use(std::shared_ptr<NavMesh> mesh) {
    ++generation_;
    mesh_ = std::move(mesh);
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    if (!mesh_) return;
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_->detour(), kQueryNodes))) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        mesh_ = nullptr;
    }
}

// A failed build also installs its null result: the previous mesh does not stay in use.
bool NavWorld::build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error) {
    const uint64_t key = geometry.hash();
    for (size_t i = 0; i < cache_.size(); ++i) {
        const Cached& c = cache_[i];
        if (c.geometryHash != key || c.vertices != geometry.vertices.size() ||
            c.triangles != geometry.triangleCount() || !(c.settings == settings))
            continue;
        // Copied because erasing the entry ends the life of what `c` refers to.
        Cached hit = c;
        cache_.erase(cache_.begin() + static_cast<long>(i));
        cache_.push_back(hit); // newest last
        use(hit.mesh);
        if (mesh_ == nullptr) error = "could not query the navigation mesh";
        return mesh_ != nullptr;
    }
    ++builds_;
    std::shared_ptr<NavMesh> mesh = buildNavMesh(geometry, settings, error);
    if (mesh) {
        cache_.push_back(Cached{key, geometry.vertices.size(), geometry.triangleCount(), settings, mesh});
        // Hits move to the back, so the front entry is the one unused for longest.
        if (cache_.size() > kCacheSize) cache_.erase(cache_.begin());
    }
    use(std::move(mesh));
    // Keeps the builder's own message; it is empty here only if the build worked and the query
    // setup failed.
    if (mesh_ == nullptr && error.empty()) error = "could not query the navigation mesh";
    return mesh_ != nullptr;
}

NavGeometry NavWorld::gather(const Scene& scene, NavBuildSettings* settings) {
    NavGeometry g;
    bool first = true;
    scene.forEach([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (NavSurface* s : o.getComponents<NavSurface>()) {
            if (!s->enabled()) continue;
            // The geometry is added before the settings are judged, so a surface with unusable
            // settings still contributes its shape.
            s->gather(g);
            if (!settings) continue;
            const NavBuildSettings own = s->buildSettings();
            if (!own.usable()) {
                Log::error("NavSurface on '" + o.path() +
                           "': unusable build settings left out (cells over 0.01 and up to 10 m, agent height "
                           "over 0, radius, height and climb up to 100 m, slope 0 to under 90 degrees)");
                continue;
            }
            // The first usable surface replaces the caller's defaults instead of tightening them.
            // Otherwise a lone surface asking for a radius of 0.3 would end up with the default
            // 0.5.
            if (first)
                *settings = own;
            else
                settings->tighten(own);
            first = false;
        }
    });
    return g;
}

bool NavWorld::rebuild(std::string& error) {
    Runtime* rt = Runtime::current();
    Scene* scene = rt ? rt->activeScene() : nullptr;
    // Works on a copy, so one scene's choice does not carry over into the next build.
    NavBuildSettings settings = settings_;
    NavGeometry geometry = scene ? gather(*scene, &settings) : NavGeometry();
    return build(geometry, settings, error);
}

void NavWorld::sceneChanged(Scene& scene) {
    bool surfaces = false;
    scene.forEach([&](SceneObject& o) {
        if (!surfaces && o.getComponent<NavSurface>()) surfaces = true;
    });
    // With agents but no surfaces the build is still tried, so that its failure is logged.
    if (!surfaces && agents_.empty()) {
        use(nullptr); // nothing here walks
        return;
    }
    std::string error;
    NavBuildSettings settings = settings_;
    const NavGeometry geometry = gather(scene, &settings);
    if (!build(geometry, settings, error))
        Log::error("navigation: scene '" + scene.name() + "': " + error + "; its agents stand still");
}

void NavWorld::beginFrame() { step(Time::deltaTime()); }

void NavWorld::step(float dt) {
    for (size_t i = 0; i < agents_.size();) {
        NavAgent* a = agents_[i].get();
        if (!a) { // gone without leaving; keep the list tidy
            // The last entry fills the gap and `i` stays put, so the moved agent is stepped in
            // this same pass.
            agents_[i] = agents_.back();
            if (NavAgent* moved = agents_[i].get()) moved->worldIndex_ = static_cast<int>(i);
            agents_.pop_back();
            continue;
        }
        a->step(*this, dt);
        ++i;
    }
}

void NavWorld::add(NavAgent& a) {
    // An index of -1 marks an agent that is not listed; adding one twice does nothing.
    if (a.worldIndex_ >= 0) return;
    a.worldIndex_ = static_cast<int>(agents_.size());
    agents_.emplace_back(&a);
}

void NavWorld::remove(NavAgent& a) {
    const int i = a.worldIndex_;
    // Confirms that the slot really holds this agent, so a stale index cannot remove another one.
    if (i < 0 || static_cast<size_t>(i) >= agents_.size() || agents_[static_cast<size_t>(i)].get() != &a) {
        a.worldIndex_ = -1;
        return;
    }
    agents_[static_cast<size_t>(i)] = agents_.back();
    if (NavAgent* moved = agents_[static_cast<size_t>(i)].get()) moved->worldIndex_ = i;
    agents_.pop_back();
    // Must come last: if the agent was itself the final entry, the lines above have just written
    // its old index back.
    a.worldIndex_ = -1;
}

bool NavWorld::samplePosition(const Vec3& p, float maxDistance, Vec3* out) const {
    if (!query_ || !(maxDistance > 0)) return false;
    // The search area is a box, whose corners lie further away than `maxDistance`, hence the
    // length test below. With a limit of 2, a point off by 1.5 on all three axes is about 2.6 away
    // and is refused.
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, filter_.get(), &ref, nearest)) || !ref) return false;
    Vec3 n(nearest[0], nearest[1], nearest[2]);
    if (glm::length(n - p) > maxDistance) return false;
    if (out) *out = n;
    return true;
}

// Returns true for a partial path too; `complete` tells whether the goal's polygon was reached.
// False means that no mesh is loaded, an end has no floor nearby or no path came out.
bool NavWorld::calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool* complete) const {
    corners.clear();
    if (complete) *complete = false;
    if (!query_) return false;
    const float r = mesh_->settings().agentRadius;
    // How far an end may lie from the mesh: the default agent gets 3 m sideways and 4 m up or
    // down.
    const float ext[3] = {r * 4 + 1, mesh_->settings().agentHeight * 2, r * 4 + 1};
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, ext, filter_.get(), &a, pa)) || !a) return false;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, ext, filter_.get(), &b, pb)) || !b) return false;
    std::vector<dtPolyRef> path(kMaxPath);
    int n = 0;
    query_->findPath(a, b, pa, pb, filter_.get(), path.data(), &n, kMaxPath);
    if (n <= 0) return false;
    float end[3] = {pb[0], pb[1], pb[2]};
    // When the goal cannot be reached, or the path fills its 512 polygons first, the search ends
    // on another polygon. The end point is then moved onto that one, so the corners stay on the
    // path found.
    if (path[static_cast<size_t>(n - 1)] != b)
        query_->closestPointOnPoly(path[static_cast<size_t>(n - 1)], pb, end, nullptr);
    else if (complete)
        *complete = true;
    std::vector<float> pts(kMaxCorners * 3);
    int count = 0;
    query_->findStraightPath(pa, end, path.data(), n, pts.data(), nullptr, nullptr, &count, kMaxCorners);
    for (int i = 0; i < count; ++i) corners.emplace_back(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]);
    return count > 0;
}

} // namespace eng
