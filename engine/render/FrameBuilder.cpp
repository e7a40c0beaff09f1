/*
 * Reduces a list of mesh renderers to the instanced draws one view needs. buildFrame drops
 * renderers by layer, shadow casting and frustum, then splits the rest into one Item per submesh,
 * opaque or transparent. Each list is sorted through indices, and runs of matching neighbours
 * become batches over the shared instance array. Sorting must come before batching, since only
 * adjacent items are merged.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

// One renderer part that passed culling, before sorting.
struct Item {
    const Mesh* mesh;
    // Points at the renderer's own reference, which startBatch copies into the batch so that the
    // plan holds a MeshRef of its own.
    const MeshRef* meshRef;
    uint32_t subMesh;
    const Material* material; // may be null: plain white
    bool receiveShadows;
    bool mirrored;
    float distance;
    glm::mat4 model;
};

// A missing material counts as untextured, opaque and lit in these three helpers.
uint64_t textureId(const Material* m) { return m && m->mainTexture ? m->mainTexture->id() : 0; }
bool isTransparent(const Material* m) { return m && m->transparent(); }
bool isLit(const Material* m) { return !m || m->lit; }

// Opaque parts sharing all of these draw in one call.
bool sameBatch(const Item& a, const Item& b) {
    // Colour and texture offset are left out because they travel per instance, so differently
    // tinted copies still share a call.
    return a.mesh == b.mesh && a.subMesh == b.subMesh && textureId(a.material) == textureId(b.material) &&
           isLit(a.material) == isLit(b.material) && a.receiveShadows == b.receiveShadows &&
           a.mirrored == b.mirrored;
}

// Compares each property sameBatch tests before it looks at distance; otherwise matching parts
// would be scattered and split into more draws.
bool opaqueOrder(const Item& a, const Item& b) {
    uint64_t ta = textureId(a.material), tb = textureId(b.material);
    if (ta != tb) return ta < tb;
    if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    if (isLit(a.material) != isLit(b.material)) return isLit(a.material);
    if (a.receiveShadows != b.receiveShadows) return a.receiveShadows;
    if (a.mirrored != b.mirrored) return !a.mirrored;
    return a.distance < b.distance; // near first: hidden pixels are skipped sooner
}

// Without a material the InstanceData defaults stand: white, no offset, scale 1.
void emit(const Item& it, FramePlan& plan) {
    InstanceData d;
    d.model = it.model;
    if (it.material) {
        d.color = it.material->color;
        d.uvTransform = Vec4(it.material->mainTextureOffset, it.material->mainTextureScale);
    }
    plan.instances.push_back(d);
}

MeshBatch startBatch(const Item& it, uint32_t first) {
    MeshBatch b;
    b.mesh = *it.meshRef;
    b.subMesh = it.subMesh;
    if (it.material) b.texture = it.material->mainTexture;
    b.transparent = isTransparent(it.material);
    b.lit = isLit(it.material);
    b.receiveShadows = it.receiveShadows;
    b.mirrored = it.mirrored;
    b.firstInstance = first;
    b.instanceCount = 0;
    // The distance of the first item in the batch: the nearest one for opaque batches, the
    // farthest for transparent ones.
    b.distance = it.distance;
    return b;
}

} // namespace

void FramePlan::clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    visible = culled = 0;
}

Bounds transformBounds(const Bounds& local, const glm::mat4& m) {
    Bounds out;
    out.center = Vec3(m * glm::vec4(local.center, 1));
    // Absolute values make the box grow to enclose the rotated one. Extents (1, 2, 3) turned 90
    // degrees about y become (3, 2, 1).
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::fabs(m[0][row]) * local.extents.x + std::fabs(m[1][row]) * local.extents.y +
                           std::fabs(m[2][row]) * local.extents.z;
    return out;
}

// Builds each clip plane from the matrix's fourth row plus or minus the x, y or z row, and rejects
// the box once it lies wholly behind one. A box near a frustum corner can pass while still
// outside, which costs a draw but loses nothing visible.
bool boxInFrustum(const Bounds& b, const glm::mat4& vp) {
    for (int p = 0; p < 6; ++p) {
        const int axis = p / 2;
        const float sign = (p % 2 == 0) ? 1.0f : -1.0f;
        glm::vec4 plane;
        for (int c = 0; c < 4; ++c) plane[c] = vp[c][3] + sign * vp[c][axis];
        Vec3 n(plane);
        float s = glm::dot(n, b.center) + plane.w;
        float r = glm::dot(b.extents, glm::abs(n));
        // The planes need no normalizing since only the sign matters. With an identity matrix and
        // the plane 1 - x, a box at x = 1.5 with extent 0.25 gives -0.5 + 0.25 < 0 and is culled;
        // extent 0.6 gives 0.1 and is kept.
        if (s + r < 0) return false;
    }
    return true;
}

void buildFrame(const std::vector<MeshRenderer*>& renderers, const ViewInfo& view, FramePlan& plan) {
    plan.clear();
    static thread_local std::vector<Item> opaque, transparent;
    opaque.clear();
    transparent.clear();

    // Siblings usually follow one another: their parent's matrix is worked out once.
    const SceneObject* lastParent = nullptr;
    glm::mat4 parentWorld(1.0f);
    for (MeshRenderer* r : renderers) {
        if (!r || !r->mesh) continue;
        if (view.shadowPass && !r->castShadows) continue;
        const SceneObject& o = r->object();
        // Bit n stands for layer n: a mask of 5 passes layers 0 and 2. The cast keeps the shift
        // unsigned for negative masks.
        if (view.cullingMask != -1 && !((static_cast<uint32_t>(view.cullingMask) >> o.layer()) & 1u)) continue;
        const Mesh& mesh = *r->mesh;
        const SceneObject* parent = o.parent();
        // A renderer without a parent leaves the cached pair alone, so parentWorld still belongs
        // to lastParent afterwards.
        if (parent && parent != lastParent) {
            parentWorld = parent->localToWorld();
            lastParent = parent;
        }
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                                glm::scale(glm::mat4(1.0f), o.localScale());
        const glm::mat4 model = parent ? parentWorld * local : local;
        const Bounds world = transformBounds(mesh.bounds, model);
        if (!boxInFrustum(world, view.viewProjection)) {
            // Counted once per renderer, whereas visible goes up once per submesh.
            ++plan.culled;
            continue;
        }
        // One negative scale axis makes the determinant negative; two cancel out and keep the
        // winding.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        const float distance = glm::length(world.center - view.eye);
        const auto& mats = r->sharedMaterials();
        for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) {
            // A part past the end of the list takes the last material.
            const Material* m = mats.empty() ? nullptr : mats[std::min<size_t>(s, mats.size() - 1)].get();
            if (view.shadowPass && isTransparent(m)) continue;
            Item it{&mesh, &r->mesh, s, m, r->receiveShadows, mirrored, distance, model};
            (isTransparent(m) ? transparent : opaque).push_back(it);
            ++plan.visible;
        }
    }

    // Sorted by index: the items themselves are large.
    static thread_local std::vector<uint32_t> order;
    auto sorted = [](const std::vector<Item>& items, auto less) {
        order.resize(items.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return less(items[a], items[b]); });
        return order;
    };
    plan.instances.reserve(opaque.size() + transparent.size());
    // Items A, A, B give batches (first 0, count 2) and (first 2, count 1). Transparent batches
    // continue in the same array, so the next one would start at 3.
    auto batchUp = [&](const std::vector<Item>& items, const std::vector<uint32_t>& idx, std::vector<MeshBatch>& out) {
        for (size_t k = 0; k < idx.size(); ++k) {
            const Item& it = items[idx[k]];
            if (k == 0 || !sameBatch(items[idx[k - 1]], it))
                out.push_back(startBatch(it, static_cast<uint32_t>(plan.instances.size())));
            emit(it, plan);
            ++out.back().instanceCount;
        }
    };
    batchUp(opaque, sorted(opaque, opaqueOrder), plan.opaque);
    // Far to near; neighbours that match still share a call.
    batchUp(transparent, sorted(transparent, [](const Item& a, const Item& b) { return a.distance > b.distance; }),
            plan.transparent);
}

} // namespace eng
