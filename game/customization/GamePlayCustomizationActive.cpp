/*
 * Applies the stored outfit, one row at a time, when the component starts.
 */
#include "game/customization/GamePlayCustomizationActive.h"

namespace game {

void GamePlayCustomizationActive::StartCheck() {
    // The order must match the OutfitRow values, because the position here picks the stored keys.
    const ObjectRow* rows[kOutfitRows] = {&Hairs, &Glasses, &Eyes, &Diapers};
    for (int row = 0; row < kOutfitRows; ++row)
        if (std::optional<int> p = restoredItem(row, rows[row]->size())) showAlone(*rows[row], static_cast<size_t>(*p));
}

} // namespace game
