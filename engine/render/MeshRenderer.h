#pragma once
// Draws a mesh with a list of materials, one per sub-mesh (a sub-mesh past the end
// of the list uses the last material; no material draws plain white). Switching the
// component off hides the mesh.
//
//   { "type": "MeshRenderer", "mesh": "Cube", "materials": [ { "color": [1, 0, 0] } ] }
#include <cstdint>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
public:
    MeshRef mesh;
    bool castShadows = true;
    bool receiveShadows = true;

    ~MeshRenderer() override;

    // The first material as this renderer's own copy (made on first use), so changes
    // reach this renderer only; nullptr when the list is empty.
    Material* material();
    // The first material as authored, possibly shared with other renderers.
    const MaterialRef& sharedMaterial() const;
    // The list itself; assigning a changed copy back swaps materials.
    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    std::vector<MaterialRef> getMaterials() const { return materials_; }
    void setMaterials(std::vector<MaterialRef> list);
    // Slot `index` only; false (and nothing changes) when there is no such slot.
    bool setMaterial(size_t index, MaterialRef m);
    void setSharedMaterial(MaterialRef m);

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<MeshRenderer>& r) {
        r.field("mesh", &MeshRenderer::mesh)
            .field("materials", &MeshRenderer::materials_)
            .field("castShadows", &MeshRenderer::castShadows)
            .field("receiveShadows", &MeshRenderer::receiveShadows)
            .op<bool>("SetEnabled", &MeshRenderer::setEnabled);
    }

private:
    friend class LiveList<MeshRenderer>;
    std::vector<MaterialRef> materials_;
    bool ownsFirst_ = false; // materials_[0] is this renderer's own copy
    int32_t liveIndex_ = -1;
    static LiveList<MeshRenderer>& live();
};

// The renderer of an animated character's body. It draws like a mesh renderer (the
// pose the model was made in); the animation service moves its bones' objects.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void reflect(Reflect<SkinnedMeshRenderer>& r) { r.base<MeshRenderer>(); }
};

} // namespace eng
