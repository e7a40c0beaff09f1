/*
 * Gathers triangles from single triangles, boxes and indexed meshes into one soup, with box and
 * mesh points moved to world space first. The three arrays grow in step: three indices and one
 * walkable flag per triangle, with indices offset by the vertex count at the time of the call.
 * Input that is not finite never reaches the triangle list. The hash then covers the raw bytes of
 * all three arrays.
 */
#include "engine/nav/NavGeometry.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Folds bytes into the running value `h`, so successive calls chain and both the content and the
// order of the data count.
void mix(uint64_t& h, const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
} // namespace

bool NavGeometry::hasWalkable() const {
    for (uint8_t w : walkable)
        if (w) return true;
    return false;
}

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable) {
    if (!finite(a) || !finite(b) || !finite(c)) return;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.push_back(base);
    triangles.push_back(base + 1);
    triangles.push_back(base + 2);
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavGeometry::addBox(const glm::mat4& toWorld, const Vec3& center, const Vec3& size, bool isWalkable) {
    const Vec3 h = glm::abs(size) * 0.5f;
    Vec3 p[8];
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of `i` picks the x side, bit 1 y and bit 2 z: corner 5 (binary 101) is +x, -y, +z.
        Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        p[i] = Vec3(toWorld * glm::vec4(local, 1));
        // Leaves before anything is stored, so a bad transform adds no partial box.
        if (!finite(p[i])) return;
    }
    // Corners by bits (x, y, z); two triangles per face.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    const int base = static_cast<int>(vertices.size());
    for (const Vec3& v : p) vertices.push_back(v);
    for (const auto& f : kFaces) {
        const int tri[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& t : tri) {
            for (int k : t) triangles.push_back(base + k);
            walkable.push_back(isWalkable ? 1 : 0);
        }
    }
}

int NavGeometry::addMesh(const glm::mat4& toWorld, const std::vector<Vec3>& verts, const std::vector<int>& tris,
                         bool isWalkable) {
    int dropped = 0;
    const int base = static_cast<int>(vertices.size());
    // Stores even unusable vertices, so that `base + index` holds for the whole mesh.
    for (const Vec3& v : verts) vertices.push_back(Vec3(toWorld * glm::vec4(v, 1)));
    const int n = static_cast<int>(verts.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k) ok = ok && tris[i + k] >= 0 && tris[i + k] < n;
        // Runs only once the indices are known to be in range, since it looks the vertices up.
        for (size_t k = 0; ok && k < 3; ++k) ok = finite(vertices[static_cast<size_t>(base + tris[i + k])]);
        if (!ok) {
            ++dropped;
            continue;
        }
        for (size_t k = 0; k < 3; ++k) triangles.push_back(base + tris[i + k]);
        walkable.push_back(isWalkable ? 1 : 0);
    }
    // One or two leftover indices count as one dropped triangle: 7 indices give two triangles and
    // one dropped.
    if (tris.size() % 3 != 0) ++dropped;
    return dropped;
}

// The array lengths are not mixed in; NavWorld::build compares the counts beside the hash.
uint64_t NavGeometry::hash() const {
    uint64_t h = 1469598103934665603ull;
    if (!vertices.empty()) mix(h, vertices.data(), vertices.size() * sizeof(Vec3));
    if (!triangles.empty()) mix(h, triangles.data(), triangles.size() * sizeof(int));
    if (!walkable.empty()) mix(h, walkable.data(), walkable.size());
    return h;
}

} // namespace eng
