#pragma once
// A change of clothes by objects: one call puts one set on and takes the other off.
#include <vector>

#include "engine/core/Registry.h"

namespace game {

class Clothes : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> ClothesActive; // put on
    std::vector<eng::Handle<eng::SceneObject>> ClothesFalse;  // taken off

    void ClothesActiveFalse();

    static void reflect(eng::Reflect<Clothes>& r) {
        r.field("ClothesActive", &Clothes::ClothesActive)
            .field("ClothesFalse", &Clothes::ClothesFalse)
            .op("ClothesActiveFalse", &Clothes::ClothesActiveFalse);
    }
};

} // namespace game
