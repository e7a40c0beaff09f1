#pragma once
// The same shop under its other name, for scenes that place it as such: the fields,
// keys and timings are SlideRingsAndBoatSelection's own.
#include "game/waterpark/SlideRingsAndBoatSelection.h"

namespace game {

class MiniCarSelection : public SlideRingsAndBoatSelection {
public:
    static void reflect(eng::Reflect<MiniCarSelection>& r) { reflectShop(r); }
};

} // namespace game
