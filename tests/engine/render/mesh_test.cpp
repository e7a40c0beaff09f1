// The built-in shapes: closed, outward-wound, unit normals, the sizes scene data
// expects; and glTF models turned into this left-handed world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "render_test_support.h"

namespace {

using eng::Mesh;
using eng::Vec3;

struct ShapeCase {
    const char* name;
    Vec3 extents;
    bool closed; // a solid around its centre
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreWoundOutwardWithUnitNormalsAndTheirUsualSize) {
    eng::MeshRef m = eng::builtinMesh(GetParam().name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->subMeshes.size(), 1u);
    EXPECT_EQ(m->subMeshes[0].indexCount, m->indices.size());
    for (const eng::Vertex& v : m->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
    }
    // Every triangle's winding normal points the way its corners' normals do, and
    // away from the centre for the solid shapes.
    int degenerate = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const auto& a = m->vertices[m->indices[t]];
        const auto& b = m->vertices[m->indices[t + 1]];
        const auto& c = m->vertices[m->indices[t + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-9f) {
            ++degenerate;
            continue;
        }
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << GetParam().name << " triangle " << t / 3;
        Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        if (GetParam().closed) {
            EXPECT_GT(glm::dot(n, centroid), 0) << GetParam().name;
        }
    }
    EXPECT_EQ(degenerate, 0) << GetParam().name;
    EXPECT_NEAR(m->bounds.center.x, 0, 1e-4f);
    EXPECT_NEAR(m->bounds.center.y, 0, 1e-4f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m->bounds.extents[i], GetParam().extents[i], 1e-3f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Builtin, Shapes,
                         ::testing::Values(ShapeCase{"Cube", {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{"Sphere", {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{"Capsule", {0.5f, 1.0f, 0.5f}, true},
                                           ShapeCase{"Cylinder", {0.5f, 1.0f, 0.5f}, true},
                                           ShapeCase{"Plane", {5.0f, 0.0f, 5.0f}, false},
                                           ShapeCase{"Quad", {0.5f, 0.5f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, TheQuadAndThePlaneFaceWhereSpritesAndGroundsAreSeenFrom) {
    // A camera looking along +Z sees a quad's front; the plane faces up.
    EXPECT_EQ(eng::builtinMesh("Quad")->vertices[0].normal, Vec3(0, 0, -1));
    EXPECT_EQ(eng::builtinMesh("Plane")->vertices[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(eng::builtinMesh("Box"), eng::builtinMesh("Cube"));
    EXPECT_EQ(eng::builtinMesh("Teapot"), nullptr);
}

TEST(Mesh, FinishRefusesIndicesAndRangesOutsideTheData) {
    Mesh m;
    m.vertices.resize(3);
    m.indices = {0, 1, 3};
    std::string why;
    EXPECT_FALSE(m.finish(&why));
    EXPECT_NE(why.find("index"), std::string::npos);
    m.indices = {0, 1, 2};
    m.subMeshes = {{0, 6}};
    EXPECT_FALSE(m.finish(&why));
    m.subMeshes.clear();
    EXPECT_TRUE(m.finish(&why)) << why;
}

// One triangle with its corners counter-clockwise seen from +Z, in glTF's
// right-handed frame, translated by a node.
const char* const kTriangleGltf = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [1, 0, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "buffers": [{"byteLength": 42,
    "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";

TEST(Gltf, ModelsAreMirroredIntoTheLeftHandedWorldKeepingTheirFrontOutward) {
    render_test::AssetDir dir("gltf");
    dir.write("tri.gltf", kTriangleGltf);
    Mesh m;
    std::string error;
    ASSERT_TRUE(eng::loadGltf((dir.root / "tri.gltf").string(), m, error)) << error;
    ASSERT_EQ(m.vertices.size(), 3u);
    // glTF x = 1 + {0, 1, 0} lands at -x.
    EXPECT_FLOAT_EQ(m.vertices[0].position.x, -1);
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, -2);
    // The triangle faced +Z there (towards a viewer at +Z); mirrored, its winding
    // normal still points to +Z, and the computed normals agree.
    const Vec3 n = glm::cross(m.vertices[m.indices[1]].position - m.vertices[m.indices[0]].position,
                              m.vertices[m.indices[2]].position - m.vertices[m.indices[0]].position);
    EXPECT_GT(n.z, 0);
    EXPECT_GT(m.vertices[0].normal.z, 0.99f);
}

} // namespace
