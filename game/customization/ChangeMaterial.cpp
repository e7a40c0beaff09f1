/*
 * Applies a chosen material through the swap and checks shared with ChangeClothes.
 */
#include "game/customization/ChangeMaterial.h"

#include "game/customization/ChangeClothes.h"

namespace game {

void ChangeMaterial::MaterialOutfit(int index) { swapMaterialSlot(render.get(), material, index, MaterialOIndex); }

} // namespace game
