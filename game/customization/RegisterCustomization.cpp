#include "game/customization/RegisterCustomization.h"

#include "game/customization/MiniCarSelection1.h"

namespace game {

void registerCustomization(eng::Registry& r) { r.add<MiniCarSelection1>("MiniCarSelection1"); }

} // namespace game
