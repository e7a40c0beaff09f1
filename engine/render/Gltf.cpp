// glTF 2.0 models through tinygltf. Every accessor is checked against its buffer
// before it is read: model files come from outside the code.
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/render/Mesh.h"

namespace eng {

namespace {

// A model far beyond anything a phone draws: past this, a file is refused rather than
// letting a few bytes of counts and node links ask for gigabytes.
constexpr size_t kMaxVertices = size_t(1) << 22;
// Both limits fit a uint32_t with room to spare (this one is 16777216), so the casts of vertex and
// index positions in Builder cannot cut a value short.
constexpr size_t kMaxIndices = size_t(1) << 24;
// Buffers kept in files next to a .gltf.
constexpr uintmax_t kMaxBufferFileBytes = uintmax_t(256) << 20;

// Where an accessor's elements sit, once checked.
struct View {
    // Points at the accessor's first element, inside bytes the tinygltf Model owns, so a View is
    // good only while that Model lives and its buffers stay as they are.
    const unsigned char* data = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    bool normalized = false;
};

// Zero stands for a kind that is not handled, and view() then leaves the accessor out instead of
// failing the file.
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

// Sizes read from a file are added and multiplied only through these: false when the
// result does not fit.
bool addSize(size_t a, size_t b, size_t& out) { return !__builtin_add_overflow(a, b, &out); }
bool mulSize(size_t a, size_t b, size_t& out) { return !__builtin_mul_overflow(a, b, &out); }

// Nothing is checked again here: the caller keeps i below v.count and c below the component count
// of the type it asked view() for. Whole-number kinds are mapped to 0..1, so a byte of 51 reads as
// 51 / 255 = 0.2; kinds without a case read as 0.
float readComponent(const View& v, size_t i, size_t c) {
    const unsigned char* p = v.data + v.stride * i;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied byte by byte because offsets and strides from the file need not put the value on
        // a 4-byte boundary.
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
    // addMesh refuses this value as past the vertices, so an index accessor of another kind, such
    // as float, stops the load.
    default: return UINT32_MAX;
    }
}

glm::mat4 nodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m(1.0f);
        // glTF stores the matrix by columns, as glm does: values 12, 13 and 14 land in m[3][0],
        // m[3][1] and m[3][2], the translation.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
        return m;
    }
    // A part that is absent or has the wrong length stays the identity.
    glm::mat4 t(1.0f), r(1.0f), s(1.0f);
    if (n.translation.size() == 3)
        t = glm::translate(glm::mat4(1.0f), Vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF gives a rotation as x, y, z, w, while this glm constructor takes w first.
    if (n.rotation.size() == 4)
        r = glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                     static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) s = glm::scale(glm::mat4(1.0f), Vec3(n.scale[0], n.scale[1], n.scale[2]));
    // Applied from right to left: with a scale of 2 and a translation of 5 along x, a point at 1
    // goes to 1 * 2 + 5 = 7. Translating first would give 12.
    return t * r * s;
}

// Walks nodes and bakes their triangles, already in world space, into one Mesh. After the first
// failure the later calls build nothing, but what was appended before it stays in the Mesh, so
// read error() before using the result. The Model and the Mesh are held by reference and must
// outlive the Builder.
class Builder {
public:
    Builder(const tinygltf::Model& model, Mesh& out) : model_(model), out_(out) {}

    // Empty while the file is sound; otherwise what is wrong with it, and nothing more is built.
    const std::string& error() const { return error_; }

    // Appends a fresh copy of the mesh's triangles on each call, so two nodes that share a mesh
    // yield two sets of vertices, each under its own transform.
    void addMesh(int meshIndex, const glm::mat4& world) {
        if (!error_.empty()) return;
        if (meshIndex < 0 || static_cast<size_t>(meshIndex) >= model_.meshes.size()) {
            fail("a node names mesh " + std::to_string(meshIndex) + " of " + std::to_string(model_.meshes.size()));
            return;
        }
        // Normals need the inverse transpose to stay at right angles to a stretched surface: under
        // a scale of (2, 1, 1) the normal (1, 1, 0) must become (0.5, 1, 0), not (2, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        for (const tinygltf::Primitive& prim : model_.meshes[static_cast<size_t>(meshIndex)].primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) continue;
            View p;
            // view() says false both for an attribute to leave out and for a damaged file. The
            // error text tells them apart: the first skips this primitive, the second ends the
            // build.
            if (!view(pos->second, TINYGLTF_TYPE_VEC3, "POSITION", p) ||
                p.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
                if (!error_.empty()) return;
                continue;
            }
            View n, t;
            auto na = prim.attributes.find("NORMAL");
            // The counts must match because normals are read with the position's index i. Normals
            // that cannot be used are treated as absent, and smoothNormals computes them instead.
            bool hasNormals = na != prim.attributes.end() && view(na->second, TINYGLTF_TYPE_VEC3, "NORMAL", n) &&
                              n.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT && n.count == p.count;
            auto ta = prim.attributes.find("TEXCOORD_0");
            bool hasUv = ta != prim.attributes.end() && view(ta->second, TINYGLTF_TYPE_VEC2, "TEXCOORD_0", t) &&
                         t.count == p.count;
            if (!error_.empty()) return;

            std::vector<uint32_t> local;
            if (prim.indices >= 0) {
                View iv;
                if (!view(prim.indices, TINYGLTF_TYPE_SCALAR, "indices", iv)) {
                    if (!error_.empty()) return;
                    continue;
                }
                // Asked before the reserve, so a count over the limit is refused without
                // allocating for it.
                if (!room(0, iv.count)) return;
                local.reserve(iv.count);
                for (size_t i = 0; i < iv.count; ++i) {
                    const uint32_t idx = readIndex(iv, i);
                    if (idx >= p.count) {
                        fail("accessor " + std::to_string(prim.indices) + " (indices): index " + std::to_string(idx) +
                             " is past the " + std::to_string(p.count) + " vertices");
                        return;
                    }
                    local.push_back(idx);
                }
            } else {
                if (!room(0, p.count)) return;
                local.reserve(p.count);
                // Without indices the vertices are taken in file order, three to a triangle.
                for (size_t i = 0; i < p.count; ++i) local.push_back(static_cast<uint32_t>(i));
            }
            // Drops a part triangle at the end: 8 indices become 8 / 3 * 3 = 6. The loop that
            // emits triangles reads local[i + 2] and relies on this.
            local.resize(local.size() / 3 * 3);
            if (local.empty()) continue;
            // The vertices are counted only now, when the primitive is known to hold a triangle.
            // This must come before the first push_back, since room() expects the totals to be
            // within the limits.
            if (!room(p.count, local.size())) return;

            // Indices in the file start at 0 for each primitive, while the Mesh has one shared
            // vertex list. With 100 vertices already there, local index 2 becomes 102, so base
            // must be taken before this primitive's vertices are added.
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
                    // A normal too short to give a direction becomes straight up, which avoids
                    // dividing by zero.
                    v.normal = len > 1e-8f ? Vec3(-wn.x, wn.y, wn.z) / len : Vec3(0, 1, 0);
                }
                // glTF counts v downward from the top of the picture, so it is turned over: 0.25
                // becomes 0.75.
                if (hasUv) v.uv = Vec2(readComponent(t, i, 0), 1 - readComponent(t, i, 1));
                out_.vertices.push_back(v);
            }
            SubMesh sm{static_cast<uint32_t>(out_.indices.size()), static_cast<uint32_t>(local.size())};
            for (size_t i = 0; i < local.size(); i += 3) {
                // The mirror turns the winding over; swap two corners to keep it outward.
                out_.indices.push_back(base + local[i]);
                // For example, corners (0,0,0), (1,0,0), (0,1,0) face +Z. Mirrored, the second is
                // (-1,0,0), and taken in the order 0, 2, 1 the cross product of the edges is again
                // (0,0,1).
                out_.indices.push_back(base + local[i + 2]);
                out_.indices.push_back(base + local[i + 1]);
            }
            // Must follow the loop above, as it reads this primitive's triangles back from the
            // Mesh.
            if (!hasNormals) smoothNormals(base, sm);
            out_.subMeshes.push_back(sm);
        }
    }

    // `parent` is the parent's world matrix and roots start at depth 0. Nodes more than 64 levels
    // below a root are left out without an error, which bounds the recursion.
    void addNode(int nodeIndex, const glm::mat4& parent, int depth) {
        if (!error_.empty() || depth > 64) return;
        if (nodeIndex < 0 || static_cast<size_t>(nodeIndex) >= model_.nodes.size()) {
            fail("node " + std::to_string(nodeIndex) + " is named, but the file has " +
                 std::to_string(model_.nodes.size()));
            return;
        }
        // The nodes must form a tree: reaching one twice would draw it twice, and a few
        // shared links can make the walk grow without bound.
        visited_.resize(model_.nodes.size());
        if (visited_[static_cast<size_t>(nodeIndex)]) {
            fail("node " + std::to_string(nodeIndex) + " is reached twice (the nodes must form a tree)");
            return;
        }
        // Marked before the children are walked, so a node that names one of its own ancestors is
        // caught on the second visit instead of recursing.
        visited_[static_cast<size_t>(nodeIndex)] = true;
        const tinygltf::Node& node = model_.nodes[static_cast<size_t>(nodeIndex)];
        glm::mat4 world = parent * nodeMatrix(node);
        if (node.mesh >= 0) addMesh(node.mesh, world);
        for (int c : node.children) addNode(c, world, depth + 1);
    }

private:
    // Keeps the first message, the one nearest the cause. The result is false in each case, so
    // view() and room() can return the call directly.
    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    // Checks an accessor against its buffer view and buffer. False to leave the attribute
    // out (a kind the game does not draw); false with error() set when the file is damaged.
    bool view(int accessorIndex, int wantType, const char* role, View& out) {
        const std::string name = "accessor " + std::to_string(accessorIndex) + " (" + role + ")";
        if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= model_.accessors.size())
            return fail(name + " is not in the file, which has " + std::to_string(model_.accessors.size()));
        const tinygltf::Accessor& a = model_.accessors[static_cast<size_t>(accessorIndex)];
        // Sparse accessors and those without a buffer view are valid glTF, so they are left out
        // with no error set.
        if (a.type != wantType || a.sparse.isSparse || a.bufferView < 0) return false;
        if (static_cast<size_t>(a.bufferView) >= model_.bufferViews.size())
            return fail(name + " names buffer view " + std::to_string(a.bufferView) + " of " +
                        std::to_string(model_.bufferViews.size()));
        const tinygltf::BufferView& bv = model_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= model_.buffers.size())
            return fail(name + ": its buffer view names buffer " + std::to_string(bv.buffer) + " of " +
                        std::to_string(model_.buffers.size()));
        const tinygltf::Buffer& buf = model_.buffers[static_cast<size_t>(bv.buffer)];
        const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const size_t csize = componentSize(a.componentType);
        if (comps <= 0 || csize == 0) return false;
        const size_t elem = static_cast<size_t>(comps) * csize;
        // A byteStride of 0 means the elements are packed with no gap between them.
        const size_t stride = bv.byteStride ? bv.byteStride : elem;
        if (stride < elem)
            return fail(name + ": a stride of " + std::to_string(stride) + " bytes is less than its " +
                        std::to_string(elem) + "-byte elements");
        // This also keeps a.count - 1 below from wrapping round to a huge number.
        if (a.count == 0) return false;

        // The view must lie in its buffer, and every element in the view.
        size_t viewEnd = 0, start = 0, span = 0, end = 0;
        if (!addSize(bv.byteOffset, bv.byteLength, viewEnd) || viewEnd > buf.data.size())
            return fail(name + ": buffer view " + std::to_string(a.bufferView) + " runs past the end of its " +
                        std::to_string(buf.data.size()) + "-byte buffer");
        // The last element needs its own bytes, not a whole stride: 4 elements of 12 bytes at a
        // stride of 32 take 32 * 3 + 12 = 108 bytes, not 128. The chain stops at the first sum or
        // product that overflows, leaving fits false.
        const bool fits = addSize(bv.byteOffset, a.byteOffset, start) && mulSize(stride, a.count - 1, span) &&
                          addSize(start, span, end) && addSize(end, elem, end) && end <= viewEnd;
        if (!fits)
            return fail(name + ": a count of " + std::to_string(a.count) + " elements of " + std::to_string(stride) +
                        " bytes does not fit in its " + std::to_string(bv.byteLength) + "-byte buffer view");
        out = {buf.data.data() + start, stride, a.count, a.componentType, a.normalized};
        return true;
    }

    // Room for this many more vertices and indices.
    bool room(size_t vertices, size_t indices) {
        // Subtracting from the limit cannot overflow, as adding a large count to the size could.
        // It relies on the totals being within the limits, which holds because addMesh asks here
        // before it appends.
        if (vertices > kMaxVertices - out_.vertices.size())
            return fail("the model has more than " + std::to_string(kMaxVertices) + " vertices");
        if (indices > kMaxIndices - out_.indices.size())
            return fail("the model has more than " + std::to_string(kMaxIndices) + " indices");
        return true;
    }

    // Gives each vertex the mean direction of the triangles that share it. The cross product is
    // left at its full length, twice the triangle's area, so larger triangles weigh more. The
    // vertices from base to the end of the list must be those of this primitive.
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
    std::string error_;
    // One flag per node, kept across the scene's roots, so a node reached from two roots is
    // refused as well.
    std::vector<bool> visited_;
};

// Pictures inside the file are not used: materials come from the scene.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // tinygltf takes false as a failure to load the picture, so skipping has to report success.
    return true;
}

// A .gltf may keep its buffers in files beside it, named plainly (no folders, no way
// out of the model's own folder); a model read from memory may keep none.
struct BufferFiles {
    std::string folder; // empty: no files at all
};

bool besideModel(const std::string& file, void* user) {
    const auto* files = static_cast<const BufferFiles*>(user);
    if (!files || files->folder.empty()) return false;
    const std::filesystem::path p(file);
    // The paths are compared as written, without resolving them, so a name with a folder or a ".."
    // in it has a different parent and is refused.
    if (p.parent_path() != std::filesystem::path(files->folder)) return false;
    const std::string name = p.filename().string();
    if (name.empty() || name[0] == '.' || name.find('\\') != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

bool bufferFileExists(const std::string& file, void* user) { return besideModel(file, user); }

// Leaves the path unexpanded, so the name besideModel checks is the name that gets opened.
std::string keepPath(const std::string& file, void*) { return file; }

bool readBufferFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    std::error_code ec;
    // On failure file_size sets ec and returns the largest value, so a file that cannot be
    // measured is refused too.
    if (!besideModel(file, user) || std::filesystem::file_size(file, ec) > kMaxBufferFileBytes || ec) {
        if (err) *err += "buffer file '" + std::filesystem::path(file).filename().string() + "' cannot be used\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Parses the bytes, builds into a Mesh of its own and moves the result to `out` at the very end,
// so a failed load leaves `out` as it was.
bool build(const unsigned char* data, size_t size, const std::string& folder, Mesh& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    BufferFiles files{folder};
    // The callbacks receive the address of `files`, which must therefore live until the load call
    // below has returned.
    loader.SetFsCallbacks({bufferFileExists, keepPath, readBufferFile, refuseWrite, &files});
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    // tinygltf takes the length as an unsigned int, so a larger size would be cut by the casts
    // below.
    if (size > UINT32_MAX) {
        error = "the file is larger than 4 GB";
        return false;
    }
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, static_cast<unsigned>(size), folder)
                           : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(data),
                                                        static_cast<unsigned>(size), folder);
    if (!ok) {
        error = "not a readable glTF file" + (err.empty() ? std::string() : " (" + err + ")");
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return false;
    }
    Mesh built;
    Builder b(model, built);
    // Without a default scene the first one is used. With no scene, or an index outside the list,
    // each mesh is added once, untransformed.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : (model.scenes.empty() ? -1 : 0);
    if (sceneIndex >= 0 && sceneIndex < static_cast<int>(model.scenes.size())) {
        for (int n : model.scenes[static_cast<size_t>(sceneIndex)].nodes) b.addNode(n, glm::mat4(1.0f), 0);
    } else {
        for (size_t m = 0; m < model.meshes.size(); ++m) b.addMesh(static_cast<int>(m), glm::mat4(1.0f));
    }
    if (!b.error().empty()) {
        error = b.error();
        return false;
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

} // namespace

bool loadGltf(const std::string& path, Mesh& out, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, since its length comes straight from this size.
    if (ec || size > UINT32_MAX) {
        error = ec ? "not a readable glTF file (" + ec.message() + ")" : "the file is larger than 4 GB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "not a readable glTF file";
        return false;
    }
    // Made absolute because a bare name such as "a.gltf" has an empty parent path, and an empty
    // folder means that no buffer files may be read.
    std::string folder = std::filesystem::absolute(std::filesystem::path(path), ec).parent_path().string();
    return build(bytes.data(), bytes.size(), folder, out, error);
}

bool loadGltfData(const unsigned char* data, size_t size, Mesh& out, std::string& error) {
    // The empty folder makes besideModel refuse each file name, so the data must carry its own
    // buffers.
    return build(data, size, std::string(), out, error);
}

} // namespace eng
