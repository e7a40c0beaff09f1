#include "game/customization/Clothes.h"

#include "game/customization/OutfitRows.h"

namespace game {

void Clothes::ClothesActiveFalse() {
    for (const auto& o : ClothesActive) setShown(o, true);
    for (const auto& o : ClothesFalse) setShown(o, false);
}

} // namespace game
