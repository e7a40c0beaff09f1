#pragma once
#include "engine/core/Registry.h"

namespace game {

// SpiderController, SpiderProceduralAnimation, SpiderMover.
void registerSpider(eng::Registry& r);

} // namespace game
