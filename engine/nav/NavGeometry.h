#pragma once
// World-space triangles the navigation mesh is built from, each either walkable floor
// or an obstacle (solid, never walked on, but it blocks what lies under and around
// it). Triangles count from both sides: the winding does not matter.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;    // three vertex indices each
    std::vector<uint8_t> walkable; // one per triangle

    size_t triangleCount() const { return walkable.size(); }
    bool hasWalkable() const;

    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable);
    // A box `size` long on its local axes around `center`, placed by `toWorld`.
    void addBox(const glm::mat4& toWorld, const Vec3& center, const Vec3& size, bool isWalkable);
    // An indexed mesh placed by `toWorld`; triangles with an index out of range are
    // left out and counted in the return value.
    int addMesh(const glm::mat4& toWorld, const std::vector<Vec3>& verts, const std::vector<int>& tris,
                bool isWalkable);

    // Changes whenever a vertex, a triangle or a flag changes: the key of the build cache.
    uint64_t hash() const;
};

} // namespace eng
