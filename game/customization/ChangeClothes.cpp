/*
 * Replaces one entry in a renderer's material list. The free function does the checking and the
 * swap for any mesh renderer, and the component calls it with its own outfits and slot, from
 * outside or on enable.
 */
#include "game/customization/ChangeClothes.h"

namespace game {

bool swapMaterialSlot(eng::MeshRenderer* renderer, const std::vector<eng::MaterialRef>& material, int index, int slot) {
    // The bounds are tested before the element is read, so the order of these conditions matters.
    if (!renderer || index < 0 || static_cast<size_t>(index) >= material.size() ||
        !material[static_cast<size_t>(index)])
        return false;
    // Works on a local list, so nothing shows on the renderer until setMaterials hands the whole
    // list back.
    std::vector<eng::MaterialRef> list = renderer->getMaterials();
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return false;
    list[static_cast<size_t>(slot)] = material[static_cast<size_t>(index)];
    renderer->setMaterials(std::move(list));
    return true;
}

void ChangeClothes::onCreate() { render = object().getComponent<eng::SkinnedMeshRenderer>(); }

void ChangeClothes::onEnable() {
    // Index 1 is the second material; with fewer than two in the list the swap does nothing.
    if (Status) MaterialOutfit(1);
}

void ChangeClothes::start() {
    // A second lookup for when onCreate found no renderer; it puts no outfit on.
    if (!render) render = object().getComponent<eng::SkinnedMeshRenderer>();
}

void ChangeClothes::MaterialOutfit(int index) { swapMaterialSlot(render.get(), material, index, MaterialOIndex); }

} // namespace game
