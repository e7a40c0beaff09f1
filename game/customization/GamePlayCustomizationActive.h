#pragma once
// Dresses a kid of the gameplay scene in what the dressing screen stored: each row
// whose worn item counts (chosen, and in the row) shows that item alone; a row with
// nothing chosen keeps the outfit the kid was made with.
#include "engine/core/Registry.h"
#include "game/customization/OutfitRows.h"

namespace game {

class GamePlayCustomizationActive : public eng::Component {
public:
    ObjectRow Hairs, Glasses, Eyes, Diapers; // indexed like the dressing screen's rows

    void start() override { StartCheck(); }
    void StartCheck();

    static void reflect(eng::Reflect<GamePlayCustomizationActive>& r) {
        using C = GamePlayCustomizationActive;
        r.field("Hairs", &C::Hairs)
            .field("Glasses", &C::Glasses)
            .field("Eyes", &C::Eyes)
            .field("Diapers", &C::Diapers)
            .op("StartCheck", &C::StartCheck);
    }
};

} // namespace game
