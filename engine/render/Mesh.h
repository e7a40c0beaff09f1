#pragma once
// Triangle meshes: the built-in shapes and glTF 2.0 models, as CPU data. The renderer
// keeps the GPU copies; a mesh itself never touches GL, so headless runs load and
// check the same files.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the
// surface (seen from outside, the corners run clockwise in this left-handed world).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h" // FieldCodec.h needs it complete
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace eng {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0}; // (0, 0) is the bottom-left of a texture
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// An axis-aligned box as centre and half sizes.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes; // at least one after finish()
    Bounds bounds;

    // A process-unique number: the renderer's key for the GPU copy.
    uint64_t id() const { return id_; }

    // Bounds from the vertices, one sub-mesh over everything when there is none, and a
    // check that every index and range is in bounds. False, with the reason, otherwise.
    bool finish(std::string* why = nullptr);

private:
    uint64_t id_;
};

using MeshRef = std::shared_ptr<const Mesh>;

// Built-in shapes, sized like the usual editor primitives: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across, a 10 x 10 ground plane
// facing up, and a unit quad facing -Z (towards a camera that looks along +Z).
namespace shapes {
Mesh box();
Mesh sphere(int segments = 20, int rings = 12);
Mesh capsule(int segments = 20, int ringsPerCap = 5);
Mesh cylinder(int segments = 20);
Mesh plane(int cells = 10);
Mesh quad();
} // namespace shapes

// "Cube" (or "Box"), "Sphere", "Capsule", "Cylinder", "Plane", "Quad"; nullptr for any
// other name. Each is made once and shared.
MeshRef builtinMesh(std::string_view name);

// A glTF 2.0 file (.gltf or .glb): every triangle primitive of the default scene (or of
// every mesh when it has none), with node transforms applied, one sub-mesh per
// primitive, converted to this left-handed world (X mirrored). False, with the reason,
// when the file cannot be read or holds no usable triangles. Every count, offset and
// index in the file is checked before anything is allocated or read; a damaged one is
// an error naming the accessor, buffer view or node.
bool loadGltf(const std::string& path, Mesh& out, std::string& error);
// The same from bytes in memory (a .glb or a .gltf text), with no buffer files beside it.
bool loadGltfData(const unsigned char* data, size_t size, Mesh& out, std::string& error);

// A mesh named by scene data: a built-in name, or a file in assets/models/ (cached).
// nullptr, with the reason, when it cannot be had.
MeshRef loadMesh(std::string_view name, std::string& error);

// Scene data names a mesh by its built-in name or model file: "mesh": "Cube",
// "mesh": "bench.glb". A missing or unusable file is a load error.
template <>
struct FieldCodec<MeshRef> {
    static void read(const nlohmann::json& j, MeshRef& v, LoadContext& ctx);
    static nlohmann::json write(const MeshRef& v);
};

} // namespace eng
