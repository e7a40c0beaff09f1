#pragma once
// The CPU half of a frame: which mesh renderers a view sees (frustum and layer
// culling), in which order they draw (opaque grouped by texture and mesh, transparent
// from far to near), and the per-instance data of each batch. No GL here: the
// renderer uploads the plan and draws one instanced call per batch.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

class MeshRenderer;

// What one drawn copy of a mesh needs: where it is and how it is coloured.
struct InstanceData {
    glm::mat4 model{1.0f};
    Vec4 color{1, 1, 1, 1};
    Vec4 uvTransform{0, 0, 1, 1}; // texture offset (xy) and scale (zw)
};

// One instanced draw: instances [firstInstance, firstInstance + instanceCount) of the
// plan, all with the same mesh part, texture and switches.
struct MeshBatch {
    MeshRef mesh;
    uint32_t subMesh = 0;
    TextureRef texture; // nullptr: plain colour
    bool transparent = false;
    bool lit = true;
    bool receiveShadows = true;
    bool mirrored = false; // a negative scale turns the winding over
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    float distance = 0; // from the eye, for transparent ones
};

struct ViewInfo {
    glm::mat4 viewProjection{1.0f};
    Vec3 eye{0, 0, 0};
    int cullingMask = -1;
    bool shadowPass = false; // casters only, no transparent ones
};

struct FramePlan {
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    int visible = 0; // renderer parts that passed culling
    int culled = 0;

    void clear();
};

// The world box of local bounds under a transform.
Bounds transformBounds(const Bounds& local, const glm::mat4& m);
// True when the box is at least partly inside the clip volume of viewProjection.
bool boxInFrustum(const Bounds& world, const glm::mat4& viewProjection);

// Fills `plan` (cleared first) for the renderers seen by `view`.
void buildFrame(const std::vector<MeshRenderer*>& renderers, const ViewInfo& view, FramePlan& plan);

} // namespace eng
