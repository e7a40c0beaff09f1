#pragma once
// Marks level geometry for the navigation mesh: the static solid colliders on this
// object (and, with `includeChildren`, on its children, down to any child that has a
// NavSurface of its own) are floor agents walk on when `walkable`, obstacles that
// block them otherwise. A surface may also carry its own shape for geometry that has
// no collider: a box (`size` above zero, around `center`) or a triangle mesh
// (`vertices`, `triangles` three indices each), in the object's local space.
//
//   { "name": "Level", "components": [ { "type": "NavSurface" } ], "children": [ ...ground, kerbs, walls... ] }
//   { "name": "Fountain", "components": [ { "type": "NavSurface", "walkable": false, "size": [3, 1, 3] } ] }
//
// Colliders that move with a rigid body (dynamic or kinematic) and triggers are left
// out. The mesh is built when a scene finishes loading, from the surfaces active then.
//
// The build settings say what the mesh is made for: the agent (`agentRadius` kept
// clear of walls, `agentHeight` of headroom, steps up to `agentClimb`, slopes up to
// `agentSlope` degrees) and the voxel grid it is made on (`cellSize` across,
// `cellHeight` up). Larger cells build much faster (the work goes with the number of
// cells) but follow edges less closely and close gaps that were just wide enough. The
// radius is rounded up to whole cells and the climb down to whole cell heights, so
// pick cells that divide them (0.25 or 0.5 across and 0.2 up for the default agent).
// One mesh serves the whole scene, so when its surfaces disagree the build takes the
// finest cells and the most cautious agent among them (the largest radius and height,
// the lowest climb and slope). A surface whose settings cannot be built with is
// reported and left out of that choice.
//
//   { "type": "NavSurface", "cellSize": 0.5, "cellHeight": 0.2 }
#include <vector>

#include "engine/core/Registry.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavSurface : public Component {
public:
    bool walkable = true;
    bool includeChildren = true;
    bool useColliders = true;
    Vec3 size{0, 0, 0};
    Vec3 center{0, 0, 0};
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    float cellSize = NavBuildSettings().cellSize;
    float cellHeight = NavBuildSettings().cellHeight;
    float agentRadius = NavBuildSettings().agentRadius;
    float agentHeight = NavBuildSettings().agentHeight;
    float agentClimb = NavBuildSettings().maxClimb;
    float agentSlope = NavBuildSettings().maxSlope;

    // Adds this surface's world-space triangles.
    void gather(NavGeometry& out) const;
    // The settings this surface asks for (the tile size is the default's).
    NavBuildSettings buildSettings() const;

    static void reflect(Reflect<NavSurface>& r) {
        r.field("walkable", &NavSurface::walkable)
            .field("includeChildren", &NavSurface::includeChildren)
            .field("useColliders", &NavSurface::useColliders)
            .field("size", &NavSurface::size)
            .field("center", &NavSurface::center)
            .field("vertices", &NavSurface::vertices)
            .field("triangles", &NavSurface::triangles)
            .field("cellSize", &NavSurface::cellSize)
            .field("cellHeight", &NavSurface::cellHeight)
            .field("agentRadius", &NavSurface::agentRadius)
            .field("agentHeight", &NavSurface::agentHeight)
            .field("agentClimb", &NavSurface::agentClimb)
            .field("agentSlope", &NavSurface::agentSlope);
    }

    void onEnable() override;
};

} // namespace eng
