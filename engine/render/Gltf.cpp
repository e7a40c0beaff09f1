// glTF 2.0 models through tinygltf. Every accessor is checked against its buffer
// before it is read: model files come from outside the code.
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>

#include "engine/render/Mesh.h"

namespace eng {

namespace {

// Where an accessor's elements sit, once checked.
struct View {
    const unsigned char* data = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    bool normalized = false;
};

size_t componentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

bool viewOf(const tinygltf::Model& model, int accessorIndex, int wantType, View& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(accessorIndex)];
    if (a.type != wantType || a.sparse.isSparse) return false;
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const tinygltf::BufferView& bv = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(model.buffers.size())) return false;
    const tinygltf::Buffer& buf = model.buffers[static_cast<size_t>(bv.buffer)];
    const size_t comps = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
    const size_t csize = componentSize(a.componentType);
    if (comps == 0 || csize == 0) return false;
    const size_t elem = comps * csize;
    const size_t stride = bv.byteStride ? bv.byteStride : elem;
    if (stride < elem) return false;
    const size_t start = bv.byteOffset + a.byteOffset;
    if (a.count == 0) return false;
    const size_t last = start + stride * (a.count - 1) + elem;
    if (start > buf.data.size() || last > buf.data.size() || last > bv.byteOffset + bv.byteLength) return false;
    out = {buf.data.data() + start, stride, a.count, a.componentType, a.normalized};
    return true;
}

float readComponent(const View& v, size_t i, size_t c) {
    const unsigned char* p = v.data + v.stride * i;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p + 4 * c, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c] / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return s / 65535.0f;
    }
    default: return 0;
    }
}

uint32_t readIndex(const View& v, size_t i) {
    const unsigned char* p = v.data + v.stride * i;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, p, 2);
        return s;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t u;
        std::memcpy(&u, p, 4);
        return u;
    }
    default: return UINT32_MAX;
    }
}

glm::mat4 nodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m(1.0f);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
        return m;
    }
    glm::mat4 t(1.0f), r(1.0f), s(1.0f);
    if (n.translation.size() == 3)
        t = glm::translate(glm::mat4(1.0f), Vec3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4)
        r = glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                     static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) s = glm::scale(glm::mat4(1.0f), Vec3(n.scale[0], n.scale[1], n.scale[2]));
    return t * r * s;
}

class Builder {
public:
    Builder(const tinygltf::Model& model, Mesh& out) : model_(model), out_(out) {}

    void addMesh(int meshIndex, const glm::mat4& world) {
        if (meshIndex < 0 || meshIndex >= static_cast<int>(model_.meshes.size())) return;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        for (const tinygltf::Primitive& prim : model_.meshes[static_cast<size_t>(meshIndex)].primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) continue;
            View p;
            if (!viewOf(model_, pos->second, TINYGLTF_TYPE_VEC3, p) ||
                p.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
                continue;
            View n, t;
            auto na = prim.attributes.find("NORMAL");
            bool hasNormals = na != prim.attributes.end() && viewOf(model_, na->second, TINYGLTF_TYPE_VEC3, n) &&
                              n.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT && n.count == p.count;
            auto ta = prim.attributes.find("TEXCOORD_0");
            bool hasUv = ta != prim.attributes.end() && viewOf(model_, ta->second, TINYGLTF_TYPE_VEC2, t) &&
                         t.count == p.count;

            std::vector<uint32_t> local;
            if (prim.indices >= 0) {
                View iv;
                if (!viewOf(model_, prim.indices, TINYGLTF_TYPE_SCALAR, iv)) continue;
                local.reserve(iv.count);
                bool ok = true;
                for (size_t i = 0; i < iv.count && ok; ++i) {
                    uint32_t idx = readIndex(iv, i);
                    ok = idx < p.count;
                    local.push_back(idx);
                }
                if (!ok) continue;
            } else {
                for (size_t i = 0; i < p.count; ++i) local.push_back(static_cast<uint32_t>(i));
            }
            local.resize(local.size() / 3 * 3);
            if (local.empty()) continue;

            const uint32_t base = static_cast<uint32_t>(out_.vertices.size());
            for (size_t i = 0; i < p.count; ++i) {
                Vertex v;
                Vec3 lp(readComponent(p, i, 0), readComponent(p, i, 1), readComponent(p, i, 2));
                Vec3 wp = Vec3(world * glm::vec4(lp, 1));
                v.position = Vec3(-wp.x, wp.y, wp.z); // glTF is right-handed: mirror X
                if (hasNormals) {
                    Vec3 ln(readComponent(n, i, 0), readComponent(n, i, 1), readComponent(n, i, 2));
                    Vec3 wn = normalMatrix * ln;
                    float len = glm::length(wn);
                    v.normal = len > 1e-8f ? Vec3(-wn.x, wn.y, wn.z) / len : Vec3(0, 1, 0);
                }
                if (hasUv) v.uv = Vec2(readComponent(t, i, 0), 1 - readComponent(t, i, 1));
                out_.vertices.push_back(v);
            }
            SubMesh sm{static_cast<uint32_t>(out_.indices.size()), static_cast<uint32_t>(local.size())};
            for (size_t i = 0; i < local.size(); i += 3) {
                // The mirror turns the winding over; swap two corners to keep it outward.
                out_.indices.push_back(base + local[i]);
                out_.indices.push_back(base + local[i + 2]);
                out_.indices.push_back(base + local[i + 1]);
            }
            if (!hasNormals) smoothNormals(base, sm);
            out_.subMeshes.push_back(sm);
        }
    }

    void addNode(int nodeIndex, const glm::mat4& parent, int depth) {
        if (depth > 64 || nodeIndex < 0 || nodeIndex >= static_cast<int>(model_.nodes.size())) return;
        const tinygltf::Node& node = model_.nodes[static_cast<size_t>(nodeIndex)];
        glm::mat4 world = parent * nodeMatrix(node);
        if (node.mesh >= 0) addMesh(node.mesh, world);
        for (int c : node.children) addNode(c, world, depth + 1);
    }

private:
    void smoothNormals(uint32_t base, const SubMesh& sm) {
        for (size_t v = base; v < out_.vertices.size(); ++v) out_.vertices[v].normal = Vec3(0);
        for (uint32_t i = sm.firstIndex; i + 2 < sm.firstIndex + sm.indexCount; i += 3) {
            Vertex& a = out_.vertices[out_.indices[i]];
            Vertex& b = out_.vertices[out_.indices[i + 1]];
            Vertex& c = out_.vertices[out_.indices[i + 2]];
            Vec3 fn = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += fn;
            b.normal += fn;
            c.normal += fn;
        }
        for (size_t v = base; v < out_.vertices.size(); ++v) {
            float len = glm::length(out_.vertices[v].normal);
            out_.vertices[v].normal = len > 1e-12f ? out_.vertices[v].normal / len : Vec3(0, 1, 0);
        }
    }

    const tinygltf::Model& model_;
    Mesh& out_;
};

// Pictures inside the file are not used: materials come from the scene.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

} // namespace

bool loadGltf(const std::string& path, Mesh& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    std::string ext = std::filesystem::path(path).extension().string();
    bool ok = ext == ".glb" ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                            : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) {
        error = "not a readable glTF file" + (err.empty() ? std::string() : " (" + err + ")");
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return false;
    }
    Mesh built;
    Builder b(model, built);
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : (model.scenes.empty() ? -1 : 0);
    if (sceneIndex >= 0 && sceneIndex < static_cast<int>(model.scenes.size())) {
        for (int n : model.scenes[static_cast<size_t>(sceneIndex)].nodes) b.addNode(n, glm::mat4(1.0f), 0);
    } else {
        for (size_t m = 0; m < model.meshes.size(); ++m) b.addMesh(static_cast<int>(m), glm::mat4(1.0f));
    }
    std::string why;
    if (built.indices.empty() || !built.finish(&why)) {
        error = "the glTF file holds no usable mesh" + (why.empty() ? std::string() : " (" + why + ")");
        return false;
    }
    built.name = out.name;
    // Keep the id of `out`: move the data only.
    out.vertices = std::move(built.vertices);
    out.indices = std::move(built.indices);
    out.subMeshes = std::move(built.subMeshes);
    out.bounds = built.bounds;
    return true;
}

} // namespace eng
