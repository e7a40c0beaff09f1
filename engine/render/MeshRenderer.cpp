/*
 * Keeps the list of enabled mesh renderers and manages their material slots. material() replaces
 * slot 0 with a private copy on first use, and ownsFirst_ records that until a setter puts another
 * material there.
 */
#include "engine/render/MeshRenderer.h"

namespace eng {

LiveList<MeshRenderer>& MeshRenderer::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<MeshRenderer>();
    return *list;
}

MeshRenderer::~MeshRenderer() { live().remove(*this); }
void MeshRenderer::onEnable() { live().add(*this); }
void MeshRenderer::onDisable() { live().remove(*this); }
const std::vector<MeshRenderer*>& MeshRenderer::all() { return live().items(); }

Material* MeshRenderer::material() {
    if (materials_.empty()) return nullptr;
    // An empty slot 0 gets a fresh default material, so the result is null only when the list has
    // no slots.
    if (!ownsFirst_) {
        materials_[0] = materials_[0] ? std::make_shared<Material>(*materials_[0]) : std::make_shared<Material>();
        ownsFirst_ = true;
    }
    return materials_[0].get();
}

const MaterialRef& MeshRenderer::sharedMaterial() const {
    static const MaterialRef none;
    return materials_.empty() ? none : materials_[0];
}

void MeshRenderer::setMaterials(std::vector<MaterialRef> list) {
    // Handing back a list whose slot 0 is unchanged keeps the private copy, so material() does not
    // copy it again.
    if (list.empty() || materials_.empty() || list[0] != materials_[0]) ownsFirst_ = false;
    materials_ = std::move(list);
}

bool MeshRenderer::setMaterial(size_t index, MaterialRef m) {
    if (index >= materials_.size()) return false;
    if (index == 0) ownsFirst_ = false;
    materials_[index] = std::move(m);
    return true;
}

// Unlike setMaterial(), this creates slot 0 when the list is empty.
void MeshRenderer::setSharedMaterial(MaterialRef m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    ownsFirst_ = false;
}

} // namespace eng
