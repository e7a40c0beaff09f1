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
#include <vector>

#include "engine/core/Registry.h"
#include "engine/nav/NavGeometry.h"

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

    // Adds this surface's world-space triangles.
    void gather(NavGeometry& out) const;

    static void reflect(Reflect<NavSurface>& r) {
        r.field("walkable", &NavSurface::walkable)
            .field("includeChildren", &NavSurface::includeChildren)
            .field("useColliders", &NavSurface::useColliders)
            .field("size", &NavSurface::size)
            .field("center", &NavSurface::center)
            .field("vertices", &NavSurface::vertices)
            .field("triangles", &NavSurface::triangles);
    }

    void onEnable() override;
};

} // namespace eng
