/*
 * Shows one list and then hides the other, so an object in both ends hidden.
 */
#include "game/customization/Clothes.h"

namespace game {

void Clothes::ClothesActiveFalse() {
    for (const auto& o : ClothesActive) eng::setActive(o, true);
    for (const auto& o : ClothesFalse) eng::setActive(o, false);
}

} // namespace game
