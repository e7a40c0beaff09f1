#pragma once
// Marks a wall the wall climb may lift the player up (WallClimbScript's aim finds it).
// `climb` is kept for the level data; the lift does not read it.
#include "engine/core/Registry.h"

namespace game {

class Target : public eng::Component {
public:
    float climb = 2;

    static void reflect(eng::Reflect<Target>& r) { r.field("climb", &Target::climb); }
};

} // namespace game
