/*
 * Adds each customization component to the registry under a string name.
 */
#include "game/customization/RegisterCustomization.h"

#include "game/customization/AvatarSelection.h"
#include "game/customization/ChangeClothes.h"
#include "game/customization/ChangeMaterial.h"
#include "game/customization/CharacterCustomization.h"
#include "game/customization/CharacterSelection.h"
#include "game/customization/Clothes.h"
#include "game/customization/GamePlayCustomizationActive.h"
#include "game/customization/MiniCarSelection1.h"

namespace game {

void registerCustomization(eng::Registry& r) {
    // The strings are the names scene data gives as "type", as in the MiniCarSelection1 example,
    // so they have to stay the same even if a class is renamed. A new component needs its own line
    // here before a scene can name it.
    r.add<CharacterSelection>("CharacterSelection");
    r.add<CharacterCustomization>("CharacterCustomization");
    r.add<GamePlayCustomizationActive>("GamePlayCustomizationActive");
    r.add<ChangeClothes>("ChangeClothes");
    r.add<ChangeMaterial>("ChangeMaterial");
    r.add<Clothes>("Clothes");
    r.add<AvatarSelection>("AvatarSelection");
    r.add<MiniCarSelection1>("MiniCarSelection1");
}

} // namespace game
