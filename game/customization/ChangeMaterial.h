#pragma once
// Swaps one material slot of this object's mesh renderer for another material.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class ChangeMaterial : public eng::Component {
public:
    std::vector<eng::MaterialRef> material;
    int MaterialOIndex = 0; // the slot that is replaced

    // This object's renderer, found when the component is made.
    eng::Handle<eng::MeshRenderer> render;

    void onCreate() override { render = object().getComponent<eng::MeshRenderer>(); }

    // material[index] into slot MaterialOIndex; a missing renderer, material or slot
    // changes nothing.
    void MaterialOutfit(int index);

    static void reflect(eng::Reflect<ChangeMaterial>& r) {
        r.field("material", &ChangeMaterial::material)
            .field("MaterialOIndex", &ChangeMaterial::MaterialOIndex)
            .op<int>("MaterialOutfit", &ChangeMaterial::MaterialOutfit);
    }
};

} // namespace game
