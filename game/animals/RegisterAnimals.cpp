/*
 * Binds the animal-care component classes to the type names scene data uses for them, in one call
 * on the registry passed in.
 */
#include "game/animals/RegisterAnimals.h"

#include "game/animals/AnimaHurtTrigger.h"
#include "game/animals/AnimalHurtTreatment.h"
#include "game/animals/AnimalPrefManager.h"
#include "game/animals/CleaningAnimalsHouses.h"
#include "game/animals/CottonDragDrop.h"
#include "game/animals/FeedingAnimals.h"
#include "game/animals/FeedingHorsePanda.h"
#include "game/animals/RectAtWorldPoint.h"

namespace game {

// The string is what a "type" entry names, as in "type": "RectAtWorldPoint", so a class can be
// renamed in C++ as long as its string here stays.
void registerAnimals(eng::Registry& r) {
    r.add<FeedingAnimals>("FeedingAnimals");
    r.add<FeedingHorsePanda>("FeedingHorsePanda");
    r.add<CleaningAnimalsHouses>("CleaningAnimalsHouses");
    r.add<CottonDragDrop>("CottonDragDrop");
    r.add<AnimalHurtTreatment>("AnimalHurtTreatment");
    r.add<AnimaHurtTrigger>("AnimaHurtTrigger");
    r.add<AnimalPrefManager>("AnimalPrefManager");
    r.add<RectAtWorldPoint>("RectAtWorldPoint");
}

} // namespace game
