#pragma once
// A built navigation mesh (Detour tiles over the walkable area) and the settings it
// was built for. The Detour types stay inside engine/nav.
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"

class dtNavMesh;

namespace eng {

// The agent the mesh is made for and the voxel grid it is made on.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;  // highest step walked up
    float maxSlope = 45.0f; // degrees
    float cellSize = 0.25f; // across
    float cellHeight = 0.2f;
    int tileSize = 64; // cells along a tile's side

    // Every value finite and in the range a build can work with.
    bool usable() const;
    // Joins another surface's wishes into these: the finer cells, the more cautious
    // agent (larger radius and height, lower climb and slope), the smaller tiles.
    void tighten(const NavBuildSettings& other);
    bool operator==(const NavBuildSettings&) const = default;
};

class NavMesh {
public:
    NavMesh(dtNavMesh* mesh, NavBuildSettings settings, int tiles, int polys);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh* detour() const { return mesh_; }
    const NavBuildSettings& settings() const { return settings_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polys_; }
    void setCounts(int tiles, int polys) {
        tiles_ = tiles;
        polys_ = polys;
    }

private:
    dtNavMesh* mesh_;
    NavBuildSettings settings_;
    int tiles_, polys_;
};

// Builds the mesh with Recast; null with `error` set when nothing walkable remains.
std::shared_ptr<NavMesh> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                      std::string& error);

} // namespace eng
