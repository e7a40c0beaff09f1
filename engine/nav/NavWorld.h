#pragma once
// The navigation service of one runtime: the mesh of the active scene, queries on it,
// and the agents walking it.
//
// When a scene finishes loading and has navigation surfaces or agents, the mesh is
// built from its surfaces (see NavSurface), or taken from the cache when the same
// geometry was built before in this run (a reloaded scene). A scene whose surfaces
// leave nothing walkable gets one error line; its agents stand still and report no
// path. Agents advance at the start of each frame, before the fixed steps, towards the
// destinations set during the frame before (see NavAgent).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavAgent;

class NavWorld : public Service {
public:
    NavWorld();
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The current runtime's, added on first use; null with no runtime.
    static NavWorld* get();
    // The current runtime's if it has one; never adds it.
    static NavWorld* existing();

    // Used when build() is given no settings of its own; a scene's surfaces bring theirs.
    NavBuildSettings& settings() { return settings_; }

    // Builds (or takes from the cache) the mesh for `geometry` and makes it current.
    // False with `error` set when nothing walkable remains; the world then has no mesh.
    bool build(const NavGeometry& geometry, std::string& error) { return build(geometry, settings_, error); }
    bool build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error);
    // The triangles of `scene`'s active surfaces; with `settings`, joins each surface's
    // build settings into it (see NavSurface), from the first surface's on.
    static NavGeometry gather(const Scene& scene, NavBuildSettings* settings = nullptr);
    // Gathers the active scene's surfaces and builds again.
    bool rebuild(std::string& error);
    // The mesh in use, or null.
    const NavMesh* mesh() const { return mesh_.get(); }
    // Bumped whenever the mesh in use changes; agents re-place themselves on it.
    uint32_t meshGeneration() const { return generation_; }
    // Builds that ran Recast (cache hits do not count).
    int buildCount() const { return builds_; }
    // The last few meshes built, kept for scenes loaded again with the same geometry
    // and settings (a restart, the next activity).
    static constexpr size_t kCacheSize = 4;
    size_t cachedCount() const { return cache_.size(); }
    void clearCache() { cache_.clear(); }

    // The nearest point of the mesh within `maxDistance` of `p`.
    bool samplePosition(const Vec3& p, float maxDistance, Vec3* out) const;
    // The corners of the shortest path; false when either end is off the mesh. When
    // `to` cannot be reached the path ends at about the nearest reachable point
    // (`complete` tells which).
    bool calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool* complete = nullptr) const;

    // Moves every agent by `dt` (what the frame does).
    void step(float dt);
    size_t agentCount() const { return agents_.size(); }

    // ---- used by agents ----
    dtNavMeshQuery* query() const { return mesh_ ? query_ : nullptr; }
    const dtQueryFilter& filter() const { return *filter_; }
    void add(NavAgent& a);
    void remove(NavAgent& a);

    void sceneChanged(Scene& scene) override;
    void beginFrame() override;

private:
    void use(std::shared_ptr<NavMesh> mesh);

    NavBuildSettings settings_;
    std::shared_ptr<NavMesh> mesh_;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    uint32_t generation_ = 1;
    int builds_ = 0;
    struct Cached {
        uint64_t geometryHash;
        size_t vertices, triangles;
        NavBuildSettings settings;
        std::shared_ptr<NavMesh> mesh;
    };
    std::vector<Cached> cache_; // newest last, a few entries
    std::vector<Handle<NavAgent>> agents_;
};

} // namespace eng
