/*
 * Builds the built-in shapes as vertex and index lists, checks meshes before use, and turns mesh
 * names from scene data into shared meshes and back. A generator writes positions and normals
 * without caring about corner order; finished() then fixes the winding and calls finish() for the
 * checks and bounds. loadMesh() tries the built-in shapes first, then a cache keyed by file path,
 * and only then the glTF loader. The built-in shapes and the cache live as long as the process.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Assets.h"

namespace eng {

namespace {
std::atomic<uint64_t> s_nextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// Puts every triangle's corners in the engine's order: the winding normal agrees
// with the vertex normals (all built-in shapes are convex pieces with true normals).
void orientTriangles(Mesh& m) {
    // Reads vertices through the indices before finish() has checked them, so the caller must
    // supply indices that are in range.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the winding. The quad's first triangle has edges (1, 0, 0)
        // and (1, 1, 0), whose cross product is (0, 0, 1); against three normals of (0, 0, -1) the
        // dot is -3, so 0, 1, 2 becomes 0, 2, 1.
        if (glm::dot(n, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// The corners must follow the outline, in either direction, because the quad is split along a-c.
// Corners 0, 1, 2, 3 give triangles 0, 1, 2 and 0, 2, 3.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

Mesh finished(Mesh m, const char* name) {
    m.name = name;
    orientTriangles(m);
    m.finish();
    return m;
}
} // namespace

// The implicit copy and move keep the id, so a shape moved through finished() into a shared
// pointer still has the number it was first given.
Mesh::Mesh() : id_(s_nextMeshId++) {}

// Stops at the first problem. A failure leaves bounds as they were, though the default sub-mesh
// may already have been added.
bool Mesh::finish(std::string* why) {
    auto fail = [&](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    if (vertices.empty() || indices.size() < 3) return fail("no triangles");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= vertices.size()) return fail("an index points past the vertices");
    // Ranges that the loader has already filled in are kept; only an empty list gets the single
    // range.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    // The sum is widened to 64 bits because it could wrap in 32: 4294967295 + 3 would become 2 and
    // pass the check.
    for (const SubMesh& s : subMeshes)
        if (static_cast<uint64_t>(s.firstIndex) + s.indexCount > indices.size())
            return fail("a sub-mesh reaches past the indices");
    // Starting inside out lets the first vertex set both corners. The list is known not to be
    // empty here, so the infinities cannot survive.
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (const Vertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
            return fail("a vertex position is not finite");
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // A span from -1 to 3 on one axis gives centre 1 and half size 2.
    bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    return true;
}

namespace shapes {

// Each face has four vertices of its own, since a shared corner could not carry three different
// normals. That makes 24 vertices and 36 indices.
Mesh box() {
    Mesh m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
        // For n = (0, 0, 1) this gives u = (1, 0, 0) and v = (0, 1, 0). The Y faces take X as u
        // because crossing the up axis with them gives zero, which cannot be normalized.
        Vec3 v = glm::cross(n, u);
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Corner (1, -1) of the +Z face lands at (0.5, -0.5, 0.5) with uv (1, 0).
        for (const Vec2& c : corners)
            m.vertices.push_back({n * 0.5f + u * (0.5f * c.x) + v * (0.5f * c.y), n, (c + 1.0f) * 0.5f});
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return finished(std::move(m), "Cube");
}

// Rows of vertices run from the top pole to the bottom one. The minimum of two rings keeps the top
// and bottom bands apart, as each is built differently.
Mesh sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's position but has u = 1 instead of 0, so the
        // texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            m.vertices.push_back({n * 0.5f, n,
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   1 - static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Vertex s of row r sits at r * row + s: with 20 segments, row 2 and column 3 is 2 *
            // 21 + 3 = 45.
            uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            // A pole row is a single point in space, so half of each quad touching it would have
            // no area. These bands get one triangle per segment.
            if (r == 0)
                m.indices.insert(m.indices.end(), {a, a + row, a + row + 1});
            else if (r == rings - 1)
                m.indices.insert(m.indices.end(), {a, a + row, a + 1});
            else
                addQuad(m, a, a + row, a + row + 1, a + 1);
        }
    return finished(std::move(m), "Sphere");
}

Mesh capsule(int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    Mesh m;
    // Top cap rings from the pole to the equator, then the bottom cap from its
    // equator to the pole; the band between the two equators is the straight side.
    const int rings = 2 * ringsPerCap + 1;
    for (int r = 0; r <= rings; ++r) {
        bool top = r <= ringsPerCap;
        // t runs from 0 to 1 over the top cap and from 1 to 2 over the bottom. With 5 rings per
        // cap, rows 5 and 6 both have t = 1: the same equator, once at y = 0.5 and once at -0.5.
        float t = top ? static_cast<float>(r) / static_cast<float>(ringsPerCap)
                      : 1 + static_cast<float>(r - ringsPerCap - 1) / static_cast<float>(ringsPerCap);
        float theta = kPi * 0.5f * t;
        float yOffset = top ? 0.5f : -0.5f;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vec3 p = n * 0.5f + Vec3(0, yOffset, 0);
            // v follows the height, which spans -1 to 1, so the top equator at 0.5 gets v = 0.75.
            m.vertices.push_back({p, n, {static_cast<float>(s) / static_cast<float>(segments), (p.y + 1) * 0.5f}});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            if (r == 0)
                m.indices.insert(m.indices.end(), {a, a + row, a + row + 1});
            else if (r == rings - 1)
                m.indices.insert(m.indices.end(), {a, a + row, a + 1});
            else
                addQuad(m, a, a + row, a + row + 1, a + 1);
        }
    return finished(std::move(m), "Capsule");
}

// The side and the caps do not share rim vertices, because their normals differ there.
Mesh cylinder(int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    // The side.
    for (int s = 0; s <= segments; ++s) {
        float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec3 n(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({n * 0.5f + Vec3(0, -1, 0), n, {u, 0}});
        m.vertices.push_back({n * 0.5f + Vec3(0, 1, 0), n, {u, 1}});
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices come in bottom and top pairs, so column 3 starts at 6 and its quad goes
        // round as 6, 7, 9, 8.
        uint32_t a = static_cast<uint32_t>(2 * s);
        addQuad(m, a, a + 1, a + 3, a + 2);
    }
    // The two caps, each a fan around its centre.
    for (float y : {1.0f, -1.0f}) {
        Vec3 n(0, y, 0);
        // The rim vertices follow straight after the centre, so triangle s uses centre + 1 + s and
        // centre + 2 + s. Both caps use this same order, and orientTriangles() turns the one that
        // faces the wrong way.
        uint32_t centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({Vec3(0, y, 0), n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 d(std::cos(phi), 0, std::sin(phi));
            m.vertices.push_back({d * 0.5f + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f}});
        }
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<uint32_t>(s),
                                               centre + 2 + static_cast<uint32_t>(s)});
    }
    return finished(std::move(m), "Cylinder");
}

// The size stays 10 x 10 whatever the cell count; more cells only divide it more finely. The
// default has 11 x 11 = 121 vertices.
Mesh plane(int cells) {
    cells = std::max(cells, 1);
    Mesh m;
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            m.vertices.push_back({Vec3(u * 10 - 5, 0, v * 10 - 5), Vec3(0, 1, 0), {u, v}});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            uint32_t a = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
            addQuad(m, a, a + 1, a + row + 1, a + row);
        }
    return finished(std::move(m), "Plane");
}

Mesh quad() {
    Mesh m;
    const Vec3 n(0, 0, -1);
    m.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                  {{0.5f, -0.5f, 0}, n, {1, 0}},
                  {{0.5f, 0.5f, 0}, n, {1, 1}},
                  {{-0.5f, 0.5f, 0}, n, {0, 1}}};
    addQuad(m, 0, 1, 2, 3);
    return finished(std::move(m), "Quad");
}

} // namespace shapes

// The first call builds all six shapes, whichever name is asked for. "Box" returns the mesh named
// "Cube", so write() saves it under that name.
MeshRef builtinMesh(std::string_view name) {
    static const MeshRef box = std::make_shared<const Mesh>(shapes::box());
    static const MeshRef sphere = std::make_shared<const Mesh>(shapes::sphere());
    static const MeshRef capsule = std::make_shared<const Mesh>(shapes::capsule());
    static const MeshRef cylinder = std::make_shared<const Mesh>(shapes::cylinder());
    static const MeshRef plane = std::make_shared<const Mesh>(shapes::plane());
    static const MeshRef quad = std::make_shared<const Mesh>(shapes::quad());
    if (name == "Cube" || name == "Box") return box;
    if (name == "Sphere") return sphere;
    if (name == "Capsule") return capsule;
    if (name == "Cylinder") return cylinder;
    if (name == "Plane") return plane;
    if (name == "Quad") return quad;
    return nullptr;
}

MeshRef loadMesh(std::string_view name, std::string& error) {
    if (MeshRef b = builtinMesh(name)) return b;
    // The name goes into a file path next, so it has to be checked first.
    if (!isSafeAssetName(name)) {
        error = "bad mesh name '" + std::string(name) + "'";
        return nullptr;
    }
    std::string path;
    if (!findAsset("models", name, {".glb", ".gltf"}, path)) {
        error = "cannot read the mesh file '" + path + "'";
        return nullptr;
    }
    // Keyed by the path found, so different names that lead to one file share a mesh. Failures are
    // not stored, and a later call tries the file again.
    static std::map<std::string, MeshRef> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    if (!loadGltf(path, *mesh, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    // This is the name write() puts into scene data. It is set when the file is first loaded, and
    // later cache hits leave it alone.
    mesh->name = std::string(name);
    cache[path] = mesh;
    return mesh;
}

// null is valid and means no mesh; write() gives null back for an empty reference.
void FieldCodec<MeshRef>::read(const nlohmann::json& j, MeshRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a mesh name");
    std::string error;
    MeshRef m = loadMesh(j.get<std::string>(), error);
    if (!m) ctx.fail(error);
    v = std::move(m);
}

nlohmann::json FieldCodec<MeshRef>::write(const MeshRef& v) {
    if (!v) return nullptr;
    return v->name;
}

} // namespace eng
