/*
 * Adds seven water park component types to the engine's registry. Each is given a string equal to
 * its class name, but the two are written separately, so renaming a class leaves its registered
 * name as it was.
 */
#include "game/waterpark/RegisterWaterpark.h"

#include "game/waterpark/MiniCarSelection.h"
#include "game/waterpark/PlayerSlide.h"
#include "game/waterpark/SlideEnd.h"
#include "game/waterpark/SlideRing.h"
#include "game/waterpark/SlideRingsAndBoatSelection.h"
#include "game/waterpark/TubeController.h"
#include "game/waterpark/WaterFlow.h"

namespace game {

void registerWaterpark(eng::Registry& r) {
    r.add<PlayerSlide>("PlayerSlide");
    r.add<TubeController>("TubeController");
    r.add<SlideEnd>("SlideEnd");
    r.add<SlideRing>("SlideRing");
    r.add<WaterFlow>("WaterFlow");
    r.add<SlideRingsAndBoatSelection>("SlideRingsAndBoatSelection");
    r.add<MiniCarSelection>("MiniCarSelection");
}

} // namespace game
