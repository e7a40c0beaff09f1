#pragma once
// Swaps one material slot of a character's skinned body renderer for an outfit's
// material. With `Status` on, every enable puts outfit 1 back on, so a kid switched
// off and on again keeps its change of clothes.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class ChangeClothes : public eng::Component {
public:
    std::vector<eng::MaterialRef> material; // the outfits' materials
    bool Status = false;
    int MaterialOIndex = 0; // the slot that is replaced

    // The body renderer of this object, found when the component is made (its enable
    // comes before any start).
    eng::Handle<eng::SkinnedMeshRenderer> render;

    void onCreate() override;
    void onEnable() override;
    void start() override;

    // Outfit `index` into slot MaterialOIndex; the other slots keep theirs. A missing
    // renderer, outfit or slot changes nothing.
    void MaterialOutfit(int index);
    void boolset(bool mat) { Status = mat; }

    static void reflect(eng::Reflect<ChangeClothes>& r) {
        r.field("material", &ChangeClothes::material)
            .field("Status", &ChangeClothes::Status)
            .field("MaterialOIndex", &ChangeClothes::MaterialOIndex)
            .op<int>("MaterialOutfit", &ChangeClothes::MaterialOutfit)
            .op<bool>("boolset", &ChangeClothes::boolset);
    }
};

// Puts material[index] into `slot` of `renderer`; false when any of them is missing.
bool swapMaterialSlot(eng::MeshRenderer* renderer, const std::vector<eng::MaterialRef>& material, int index, int slot);

} // namespace game
